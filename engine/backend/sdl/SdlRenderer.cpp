// SDL drawing: textures, quads, text and screenshots.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/render/RasterCache.h"

namespace engine {
namespace {

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h, std::string name, bool opaque)
        : Texture(w, h, std::move(name)), tex(t), opaque(opaque) {
        SetOpaque(opaque);
    }
    ~SdlTexture() override { SDL_DestroyTexture(tex); }
    SDL_Texture* tex;
    // No see-through pixel. Drawn whole it must be a plain copy: SDL blends a source without an alpha channel
    // through its slowest per-pixel path when it is asked to blend, even though every pixel covers.
    bool opaque;
    mutable SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
};

bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

bool ReadWhole(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[16384];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Another SDL_image may draw other pixels from the same file: its version is part of a cached raster's key.
uint32_t RasteriserVersion() {
    const SDL_version* v = IMG_Linked_Version();
    return (uint32_t(v->major) << 24) | (uint32_t(v->minor) << 16) | (uint32_t(v->patch) << 8) | 1u;
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255)); }

// Whether every pixel of a 32-bit surface is fully opaque.
bool Opaque(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (f->BytesPerPixel != 4 || f->Amask == 0) return false;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch);
        Uint32 all = f->Amask;
        for (int x = 0; x < s->w; ++x) all &= row[x];
        if (all != f->Amask) return false;
    }
    return true;
}

std::unique_ptr<Texture> FromSurface(SDL_Renderer* r, SDL_Surface* s, const std::string& name) {
    if (!s) return nullptr;
    const bool opaque = Opaque(s);
    if (opaque) {
        // A picture with no see-through pixel is kept without its alpha channel: drawn whole it is a plain copy,
        // faded it blends by the one fade alpha.
        if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0)) {
            SDL_FreeSurface(s);
            s = rgb;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!t) {
        Log::Error("texture could not be made for " + name + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_unique<SdlTexture>(t, w, h, name, opaque);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        Log::Error(std::string("text drawing is not available: ") + TTF_GetError());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        white_ = FromSurface(renderer_, s, "fill");
    }
}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

int SdlRenderer::OutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::OutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

std::unique_ptr<Texture> SdlRenderer::LoadPicture(const PictureRequest& r) {
    SDL_Surface* s = nullptr;
    // Outlives the surface: a cached picture's surface lies over its pixels until the texture is made.
    RasterImage cached;
    if (EndsWith(r.path, ".svg")) {
        s = RasteriseSvg(r, cached);
    } else {
        s = IMG_Load(r.path.c_str());
    }
    if (!s) {
        Log::Error("picture could not be decoded: " + r.path + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(renderer_, s, r.path);
}

SDL_Surface* SdlRenderer::RasteriseSvg(const PictureRequest& r, RasterImage& image) {
    std::string bytes;
    if (!ReadWhole(r.path, bytes)) {
        IMG_SetError("the file cannot be read");
        return nullptr;
    }
    RasterCache& cache = RasterCache::Instance();
    const RasterKey key{RasterCache::Hash(bytes.data(), bytes.size()), bytes.size(), r.width, r.height,
                        RasteriserVersion()};
    if (cache.Load(key, image)) {
        // The stored rows have no padding: the surface lies over them as they are (the texture copies them).
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                                image.width * 4, image.format))
            return s;
        image = RasterImage{};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, r.width, r.height);
    SDL_RWclose(rw);  // the SVG loader leaves the stream open
    if (!s || !cache.Enabled() || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return s;
    image.width = s->w;
    image.height = s->h;
    image.format = s->format->format;
    const size_t row = size_t(s->w) * 4;
    image.pixels.resize(row * s->h);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(image.pixels.data() + y * row, static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch, row);
    cache.Store(key, image);
    image = RasterImage{};  // the copy for the disk is not kept while the texture is made
    return s;
}

TTF_Font* SdlRenderer::FontAt(const std::string& path, int px) {
    auto key = std::make_pair(path, px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
        Log::Error("font could not be opened: " + path + ": " + TTF_GetError());
        return nullptr;
    }
#ifdef TTF_HINTING_LIGHT_SUBPIXEL
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT_SUBPIXEL);
#else
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
#endif
    fonts_[key] = f;
    return f;
}

std::unique_ptr<Texture> SdlRenderer::RenderText(const TextRequest& r) {
    TTF_Font* f = FontAt(r.fontPath, r.pixelSize);
    if (!f) return nullptr;
    SDL_Color c{Channel(r.color.r), Channel(r.color.g), Channel(r.color.b), 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.text.c_str(), c);
    if (!s) {
        Log::Error(std::string("text could not be drawn: ") + TTF_GetError());
        return nullptr;
    }
    return FromSurface(renderer_, s, r.text);
}

void SdlRenderer::BeginFrame(Color clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::Draw(const DrawItem& item) {
    if (item.clip) {
        SDL_Rect c{int(std::floor(item.clipRect.x)), int(std::floor(item.clipRect.y)), int(std::ceil(item.clipRect.w)),
                   int(std::ceil(item.clipRect.h))};
        SDL_RenderSetClipRect(renderer_, &c);
        clipOn_ = true;
    } else if (clipOn_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
    }
    const auto* st = static_cast<const SdlTexture*>(item.texture ? item.texture : white_.get());
    if (!st) return;
    SDL_Texture* tex = st->tex;
    Uint8 r = Channel(item.color.r), g = Channel(item.color.g), b = Channel(item.color.b), a = Channel(item.color.a);
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_FRect dst{item.center.x - item.size.x / 2, item.center.y - item.size.y / 2, item.size.x, item.size.y};
    if (item.kind == DrawKind::Text && item.rotation == 0 && item.texture &&
        std::fabs(dst.w - item.texture->Width()) < 0.01f && std::fabs(dst.h - item.texture->Height()) < 0.01f) {
        // Text drawn one to one lands on whole pixels: filtered between pixels it would go soft.
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    SDL_Rect src;
    const SDL_Rect* srcp = nullptr;
    if (item.texture && item.source.w > 0 && item.source.h > 0) {
        src = {int(std::lround(item.source.x)), int(std::lround(item.source.y)), int(std::lround(item.source.w)),
               int(std::lround(item.source.h))};
        srcp = &src;
    }
    int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    // Turned or mirrored, the picture no longer covers its whole box: the corners must blend.
    const bool upright = item.rotation == 0 && flip == 0;
    const SDL_BlendMode mode = st->opaque && a == 255 && upright ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (mode != st->mode) {
        SDL_SetTextureBlendMode(tex, mode);
        st->mode = mode;
    }
    if (upright)
        SDL_RenderCopyF(renderer_, tex, srcp, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex, srcp, &dst, -item.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    int w = OutputWidth(), h = OutputHeight();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (!ok) Log::Error(std::string("screenshot: the frame could not be read: ") + SDL_GetError());
    if (ok) {
        // Through our own stream: a write that fails on flush or close (a full disk, /dev/full) must fail the
        // screenshot, not leave an empty file reported as saved.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::string why;
        if (!f) {
            why = std::strerror(errno);
        } else {
            SDL_RWops* rw = SDL_RWFromFP(f, SDL_FALSE);
            if (!rw || IMG_SavePNG_RW(s, rw, 0) != 0) why = IMG_GetError();
            if (rw) SDL_RWclose(rw);
            if (why.empty() && (std::ferror(f) || std::fflush(f) != 0)) why = std::strerror(errno);
            if (std::fclose(f) != 0 && why.empty()) why = std::strerror(errno);
        }
        if (!why.empty()) {
            Log::Error("screenshot could not be written to " + path + ": " + why);
            ok = false;
        }
    }
    SDL_FreeSurface(s);
    return ok;
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
    if (++presents_ == 1) {
        // On the system's monotonic clock, so that a script that started the program can tell how long it took.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[96];
        std::snprintf(line, sizeof line, "first frame presented (monotonic clock %.3f ms)",
                      double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6);
        Log::Info(line);
    }
}

}  // namespace engine
