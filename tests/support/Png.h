// Reading a PNG in a test: the one place where pictures on disk become pixels.
#pragma once

#include <SDL.h>

#include <array>
#include <string>

namespace testsupport {

// The picture at `path` in `format` (RGBA32 unless told), owned by the caller (SDL_FreeSurface); null when it
// cannot be read.
SDL_Surface* NacitajPng(const std::string& path, Uint32 format = SDL_PIXELFORMAT_RGBA32);

// A PNG held as RGBA, 8 bits a channel; `s` is null when it could not be read.
struct Png {
    SDL_Surface* s = nullptr;
    explicit Png(const std::string& path) : s(NacitajPng(path)) {}
    ~Png() { SDL_FreeSurface(s); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    // The pixel's red, green, blue and alpha.
    const Uint8* At(int x, int y) const { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; }
    // Its red, green and blue.
    std::array<int, 3> Pixel(int x, int y) const {
        const Uint8* p = At(x, y);
        return {p[0], p[1], p[2]};
    }
    // Mean absolute difference per channel (red, green, blue) over a rectangle, clipped to the picture.
    double Rozdiel(const Png& o, int x0, int y0, int w, int h) const;
};

}  // namespace testsupport
