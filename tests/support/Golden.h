// Comparing a screenshot with its golden picture: both kept at half size (each pixel the mean of four), so a
// wrong flight, fitting or layout shows while the rasteriser's last bit does not. At most one pixel in 400 may
// differ by more than 8 levels. BINFALL_UPDATE_GOLDEN=1, or a missing golden, writes the golden instead (and
// fails, so that someone looks at it before committing).
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

inline Uint32 GoldenPixel(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// The PNG at half its size, each pixel the mean of four.
inline SDL_Surface* HalfSize(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* full = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!full) return nullptr;
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, full->w / 2, full->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; half && y < half->h; ++y)
        for (int x = 0; x < half->w; ++x) {
            Uint32 sum[4] = {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Uint32 p = GoldenPixel(full, 2 * x + dx, 2 * y + dy);
                    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 255;
                }
            Uint32 mean = 0;
            for (int c = 0; c < 4; ++c) mean |= ((sum[c] + 2) / 4) << (8 * c);
            static_cast<Uint32*>(half->pixels)[y * (half->pitch / 4) + x] = mean;
        }
    SDL_FreeSurface(full);
    return half;
}

// `shot` against the golden of the same file name in `goldenDir`.
inline void ExpectLooksAsGolden(const std::string& shot, const std::string& goldenDir) {
    const std::string goldenName = std::filesystem::path(shot).filename().string();
    const std::string golden = goldenDir + "/" + goldenName;
    SDL_Surface* half = HalfSize(shot);
    ASSERT_NE(half, nullptr) << shot;
    const char* update = std::getenv("BINFALL_UPDATE_GOLDEN");
    if ((update && *update == '1') || !std::filesystem::exists(golden)) {
        std::filesystem::create_directories(goldenDir);
        IMG_SavePNG(half, golden.c_str());
        SDL_FreeSurface(half);
        ADD_FAILURE() << "golden picture written to " << golden << ": look at it, then run again";
        return;
    }
    SDL_Surface* want = IMG_Load(golden.c_str());
    SDL_Surface* wantArgb = want ? SDL_ConvertSurfaceFormat(want, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(want);
    ASSERT_NE(wantArgb, nullptr) << golden;
    EXPECT_EQ(wantArgb->w, half->w);
    EXPECT_EQ(wantArgb->h, half->h);
    size_t off = 0, all = 0;
    int worst = 0;
    if (wantArgb->w == half->w && wantArgb->h == half->h) {
        for (int y = 0; y < half->h; ++y)
            for (int x = 0; x < half->w; ++x) {
                const Uint32 a = GoldenPixel(half, x, y), b = GoldenPixel(wantArgb, x, y);
                int d = 0;
                for (int c = 0; c < 32; c += 8) d = std::max(d, std::abs(int((a >> c) & 255) - int((b >> c) & 255)));
                worst = std::max(worst, d);
                off += d > 8;
                ++all;
            }
    }
    SDL_FreeSurface(wantArgb);
    if (off > all / 400) {
        const std::string kept = "/tmp/binfall_actual_" + goldenName;
        IMG_SavePNG(half, kept.c_str());
        ADD_FAILURE() << shot << ": " << off << " of " << all << " pixels differ from " << golden
                      << " by more than 8 levels (worst " << worst << "); this run's picture: " << kept;
    }
    SDL_FreeSurface(half);
}

}  // namespace testsupport
