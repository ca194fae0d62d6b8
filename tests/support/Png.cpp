// Reading a PNG in a test.
#include "tests/support/Png.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace testsupport {

// Loads a PNG in the pixel format the caller names, null when loading or converting fails, and
// measures how far two pictures differ within a rectangle.
SDL_Surface* NacitajPng(const std::string& path, Uint32 format) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, format, 0);
    SDL_FreeSurface(loaded);
    return s;
}

// Mean difference per channel over the first three bytes of each pixel. The rectangle is clipped
// to this picture only, so `o` must cover the same area. Two pixels differing by 30 in one channel
// give 30 / 6 = 5; an empty area gives 0.
double Png::Rozdiel(const Png& o, int x0, int y0, int w, int h) const {
    double sum = 0;
    long n = 0;
    for (int y = std::max(0, y0); y < std::min(s->h, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(s->w, x0 + w); ++x) {
            const Uint8* a = At(x, y);
            const Uint8* b = o.At(x, y);
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a[c]) - int(b[c]));
            n += 3;
        }
    return n ? sum / n : 0;
}

}  // namespace testsupport
