// Contact-sheet tool for the game's SVG pictures: rasterises every SVG under a folder with SDL_image (the same
// rasteriser the game uses) into a grid of cells and writes one PNG, so the art can be judged at its drawn size.
// Not part of the CMake build. Build and run:
//   g++ -std=c++20 tools/svgsheet/svgsheet.cpp $(pkg-config --cflags --libs sdl2 SDL2_image) -o /tmp/svgsheet
//   SDL_VIDEODRIVER=offscreen /tmp/svgsheet assets/svg/materials 100 /tmp/materials.png
// Options:
//   --cols N            cells per row (default: about square)
//   --under FILE.svg    draw this picture under every cell first (e.g. the cube background)
//   --tint PREFIX=RRGGBB  colour-modulate the --under picture for files whose name starts with PREFIX (repeatable)
//   --inset F           with --under, fit the picture into F x cell (default 0.71, the cube's icon box)
//   --bg RRGGBB         sheet background (default a light checker)
// It prints one line per cell (index, file, rendered size) and exits with 1 when a file fails to load or renders
// without a visible pixel, which is how a rasteriser limitation shows up.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::filesystem::path folder;
    int cell = 100;
    std::filesystem::path output;
    int cols = 0;
    std::filesystem::path under;
    std::map<std::string, Uint32> tints;
    float inset = 0.71f;
    bool plainBg = false;
    Uint32 bg = 0;
};

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads a numeric attribute of the root <svg> element; the game takes the pixel size from there too.
float RootAttribute(const std::string& svg, const std::string& name) {
    size_t root = svg.find("<svg");
    if (root == std::string::npos) return 0.0f;
    size_t end = svg.find('>', root);
    std::string head = svg.substr(root, end - root);
    std::string key = " " + name + "=\"";
    size_t at = head.find(key);
    if (at == std::string::npos) return 0.0f;
    return std::strtof(head.c_str() + at + key.size(), nullptr);
}

SDL_Surface* Rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (rw == nullptr) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);  // IMG_LoadSizedSVG_RW leaves the stream open
    if (s == nullptr) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return conv;
}

// Fits a picture of the given header size into a box, keeping its proportions.
void FitSize(float w, float h, int box, int& outW, int& outH) {
    if (w <= 0 || h <= 0) {
        outW = outH = box;
        return;
    }
    float scale = std::min(box / w, box / h);
    outW = std::max(1, static_cast<int>(std::lround(w * scale)));
    outH = std::max(1, static_cast<int>(std::lround(h * scale)));
}

double VisibleShare(SDL_Surface* s) {
    SDL_LockSurface(s);
    long visible = 0;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) > 16) ++visible;
    }
    SDL_UnlockSurface(s);
    return static_cast<double>(visible) / (static_cast<double>(s->w) * s->h);
}

// A 3x5 digit font for the cell numbers, so a sheet can be matched to the printed index.
const char* kDigits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                           "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                           "111101111101111", "111101111001111"};

void DrawNumber(SDL_Surface* sheet, int x, int y, int n, int px) {
    std::string digits = std::to_string(n);
    SDL_Rect back{x - px, y - px, static_cast<int>(digits.size()) * 4 * px + px, 7 * px};
    SDL_FillRect(sheet, &back, SDL_MapRGB(sheet->format, 255, 255, 255));
    for (size_t i = 0; i < digits.size(); ++i) {
        const char* g = kDigits[digits[i] - '0'];
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (g[r * 3 + c] == '1') {
                    SDL_Rect dot{x + static_cast<int>(i) * 4 * px + c * px, y + r * px, px, px};
                    SDL_FillRect(sheet, &dot, SDL_MapRGB(sheet->format, 90, 58, 30));
                }
    }
}

bool ParseArgs(int argc, char** argv, Options& o) {
    std::vector<std::string> pos;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--cols") o.cols = std::atoi(next().c_str());
        else if (a == "--under") o.under = next();
        else if (a == "--inset") o.inset = std::strtof(next().c_str(), nullptr);
        else if (a == "--bg") {
            o.plainBg = true;
            o.bg = static_cast<Uint32>(std::strtoul(next().c_str(), nullptr, 16));
        } else if (a == "--tint") {
            std::string t = next();
            size_t eq = t.find('=');
            if (eq == std::string::npos) return false;
            o.tints[t.substr(0, eq)] = static_cast<Uint32>(std::strtoul(t.c_str() + eq + 1, nullptr, 16));
        } else pos.push_back(a);
    }
    if (pos.size() != 3) return false;
    o.folder = pos[0];
    o.cell = std::atoi(pos[1].c_str());
    o.output = pos[2];
    return o.cell > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: svgsheet FOLDER CELL OUT.png [--cols N] [--under FILE.svg] [--tint PREFIX=RRGGBB]... "
                     "[--inset F] [--bg RRGGBB]\n");
        return 2;
    }
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(o.folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "svgsheet: no SVG files under %s\n", o.folder.c_str());
        return 2;
    }
    std::sort(files.begin(), files.end());

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "svgsheet: SDL_Init: %s\n", SDL_GetError());
        return 2;
    }
    const int n = static_cast<int>(files.size());
    const int cols = o.cols > 0 ? o.cols : std::max(1, static_cast<int>(std::ceil(std::sqrt(n * 1.0))));
    const int rows = (n + cols - 1) / cols;
    const int pad = std::max(4, o.cell / 12);
    const int step = o.cell + pad;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * step + pad, rows * step + pad, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 200, 190, 175));

    std::string underSvg;
    if (!o.under.empty()) underSvg = ReadFile(o.under);

    int failures = 0;
    for (int i = 0; i < n; ++i) {
        const int cx = pad + (i % cols) * step;
        const int cy = pad + (i / cols) * step;
        // Cell background: a light checker shows what is transparent.
        const int sq = std::max(4, o.cell / 10);
        for (int y = 0; y < o.cell; y += sq)
            for (int x = 0; x < o.cell; x += sq) {
                bool dark = ((x / sq) + (y / sq)) % 2 == 1;
                SDL_Rect r{cx + x, cy + y, std::min(sq, o.cell - x), std::min(sq, o.cell - y)};
                Uint32 c = o.plainBg ? SDL_MapRGB(sheet->format, (o.bg >> 16) & 255, (o.bg >> 8) & 255, o.bg & 255)
                           : dark   ? SDL_MapRGB(sheet->format, 236, 230, 220)
                                    : SDL_MapRGB(sheet->format, 248, 245, 240);
                SDL_FillRect(sheet, &r, c);
            }
        std::string name = files[i].filename().string();
        int box = o.cell;
        if (!underSvg.empty()) {
            SDL_Surface* u = Rasterise(underSvg, o.cell, o.cell);
            if (u != nullptr) {
                for (const auto& [prefix, rgb] : o.tints)
                    if (name.rfind(prefix, 0) == 0)
                        SDL_SetSurfaceColorMod(u, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
                SDL_SetSurfaceBlendMode(u, SDL_BLENDMODE_BLEND);
                SDL_Rect d{cx, cy, u->w, u->h};
                SDL_BlitSurface(u, nullptr, sheet, &d);
                SDL_FreeSurface(u);
            }
            box = static_cast<int>(std::lround(o.cell * o.inset));
        }
        std::string svg = ReadFile(files[i]);
        float hw = RootAttribute(svg, "width"), hh = RootAttribute(svg, "height");
        int w = 0, h = 0;
        FitSize(hw, hh, box, w, h);
        SDL_Surface* s = Rasterise(svg, w, h);
        if (s == nullptr) {
            std::printf("%3d %s FAILED: %s\n", i, files[i].c_str(), IMG_GetError());
            ++failures;
            SDL_Rect r{cx, cy, o.cell, o.cell};
            SDL_FillRect(sheet, &r, SDL_MapRGB(sheet->format, 255, 0, 255));
            continue;
        }
        double share = VisibleShare(s);
        bool blank = share < 0.005;
        if (hw <= 0 || hh <= 0) std::printf("%3d %s has no width/height on its root\n", i, files[i].c_str());
        std::printf("%3d %s %gx%g -> %dx%d visible %.0f%%%s\n", i, files[i].c_str(), hw, hh, s->w, s->h,
                    share * 100.0, blank ? " BLANK" : "");
        if (blank) ++failures;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_Rect d{cx + (o.cell - s->w) / 2, cy + (o.cell - s->h) / 2, s->w, s->h};
        SDL_BlitSurface(s, nullptr, sheet, &d);
        SDL_FreeSurface(s);
        DrawNumber(sheet, cx + 2, cy + 2, i, std::max(1, o.cell / 80));
    }
    if (IMG_SavePNG(sheet, o.output.c_str()) != 0) {
        std::fprintf(stderr, "svgsheet: cannot write %s: %s\n", o.output.c_str(), IMG_GetError());
        failures = -1;
    }
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
