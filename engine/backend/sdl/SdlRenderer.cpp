// SDL drawing: textures, quads, text and screenshots.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Memory.h"
#include "engine/render/RasterCache.h"

namespace engine {
namespace {

// Ways one texture is drawn at once (a picture shown turned several ways) that each get their copy.
constexpr size_t kCopiesPerTexture = 8;

// What a copy of a texture was made for: the part of the texture, the size drawn (SDL's software renderer
// draws at whole pixels, cut towards zero; a turn keeps the exact size, which places the centre it turns
// about), the turn in SDL's degrees and the mirroring.
struct CopyKey {
    int sx = 0, sy = 0, sw = 0, sh = 0;
    float w = 0, h = 0;
    double angle = 0;
    int flip = 0;
    bool operator==(const CopyKey&) const = default;
};

// A texture resampled, turned or mirrored once, for drawing one to one as long as it is drawn so.
struct DrawCopy {
    CopyKey key;
    SDL_Texture* tex = nullptr;
    SDL_Rect part{};     // the pixels of `tex` that show
    int dx = 0, dy = 0;  // where `part` goes from the whole-pixel corner of the box drawn
    long long used = 0;  // frame last drawn
    size_t bytes = 0;
};

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h, std::string name, bool opaque)
        : Texture(w, h, std::move(name)), tex(t), opaque(opaque) {
        SetOpaque(opaque);
    }
    ~SdlTexture() override;
    void MarkOnDisk() { SetOnDisk(true); }
    SDL_Texture* tex;
    // No see-through pixel. Drawn whole it must be a plain copy: SDL blends a source without an alpha channel
    // through its slowest per-pixel path when it is asked to blend, even though every pixel covers.
    bool opaque;
    mutable SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // The software renderer's copies of this texture, and the last ways it was drawn that had none (a way seen
    // twice in two frames in a row gets its copy).
    mutable std::vector<DrawCopy> copies;
    struct Seen {
        CopyKey key;
        long long frame = -10;
    };
    mutable std::array<Seen, kCopiesPerTexture> seen{};
    mutable SdlDrawCopies* holder = nullptr;  // set while `copies` is not empty
};

}  // namespace

// The software renderer's copies: which textures hold some, their bytes, and the scratch textures that a picture
// whose size changes from frame to frame is resampled into (one per pixel format, grown as needed).
struct SdlDrawCopies {
    // Copies are for pictures of the size of pieces and panels: a screen-sized one would cost as much memory
    // as its picture again (and SDL's own path frees what it makes at once), so those are left to SDL.
    static constexpr size_t kBudget = 6u << 20;
    static constexpr size_t kLargest = 512u << 10;
    // In a partial frame a larger picture that SDL would resample itself is drawn from a copy too (SDL resamples
    // a picture the clip cuts otherwise than the whole), up to this size, and kept (from a budget of their own)
    // when it is drawn so in two frames in a row: a screen's background under a pulsing button is then not
    // resampled whole in every frame.
    static constexpr size_t kLargestInArea = 8u << 20;
    static constexpr size_t kAreaBudget = 8u << 20;
    static constexpr int kKeepFrames = 120;  // a copy not drawn for this long is let go
    long long frame = 0;
    size_t bytes = 0;
    std::vector<const SdlTexture*> holders;
    struct Scratch {
        Uint32 format = 0;
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        long long used = 0;
    };
    std::vector<Scratch> scratch;

    void Drop(const SdlTexture& t, size_t i) {
        SDL_DestroyTexture(t.copies[i].tex);
        bytes -= t.copies[i].bytes;
        t.copies.erase(t.copies.begin() + long(i));
    }
    void Forget(const SdlTexture& t) {
        while (!t.copies.empty()) Drop(t, t.copies.size() - 1);
        holders.erase(std::remove(holders.begin(), holders.end(), &t), holders.end());
        t.holder = nullptr;
    }
    // Copies and scratch textures not drawn for a while.
    void Age() {
        for (size_t h = holders.size(); h-- > 0;) {
            const SdlTexture& t = *holders[h];
            for (size_t i = t.copies.size(); i-- > 0;)
                if (t.copies[i].used < frame - kKeepFrames) Drop(t, i);
            if (t.copies.empty()) Forget(t);
        }
        for (Scratch& s : scratch)
            if (s.tex && s.used < frame - kKeepFrames) {
                SDL_DestroyTexture(s.tex);
                s = Scratch{s.format};
            }
    }
    ~SdlDrawCopies() {
        while (!holders.empty()) Forget(*holders.back());
        for (Scratch& s : scratch) SDL_DestroyTexture(s.tex);
    }
};

namespace {

SdlTexture::~SdlTexture() {
    if (holder) holder->Forget(*this);
    SDL_DestroyTexture(tex);
}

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

// Finite and of a size SDL's whole-pixel rectangles hold: anything else is left to SDL's own paths.
bool Placeable(const SDL_FRect& d) {
    return std::fabs(d.x) < 1e7f && std::fabs(d.y) < 1e7f && d.w >= 0 && d.h >= 0 && d.w < 1e5f && d.h < 1e5f;
}

// Draws into `target` from the texture's own pixels (no blending, no tint); `copy` issues the draw.
template <class F>
bool RenderInto(SDL_Renderer* r, const SdlTexture& st, SDL_Texture* target, F copy) {
    if (SDL_SetRenderTarget(r, target) != 0) return false;
    SDL_SetTextureBlendMode(st.tex, SDL_BLENDMODE_NONE);
    st.mode = SDL_BLENDMODE_NONE;
    SDL_SetTextureColorMod(st.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(st.tex, 255);
    const bool ok = copy();
    return SDL_SetRenderTarget(r, nullptr) == 0 && ok;
}

// A copy drawn one to one where SDL would have put the box (its corner cut to whole pixels towards zero).
void DrawCopyAt(SDL_Renderer* r, const DrawCopy& c, const SDL_FRect& dst, const SDL_Color& mod, SDL_BlendMode mode) {
    if (c.part.w <= 0 || c.part.h <= 0) return;
    SDL_SetTextureBlendMode(c.tex, mode);
    SDL_SetTextureColorMod(c.tex, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(c.tex, mod.a);
    const SDL_FRect at{float(int(dst.x) + c.dx), float(int(dst.y) + c.dy), float(c.part.w), float(c.part.h)};
    SDL_RenderCopyF(r, c.tex, &c.part, &at);
}

DrawCopy* FindCopy(const SdlTexture& st, const CopyKey& k) {
    for (DrawCopy& c : st.copies)
        if (c.key == k) return &c;
    return nullptr;
}

// Whether the texture was drawn this way in this frame or the one before; remembered otherwise.
bool SeenLately(const SdlTexture& st, const CopyKey& k, long long frame) {
    SdlTexture::Seen* oldest = &st.seen[0];
    for (SdlTexture::Seen& s : st.seen) {
        if (s.key == k && s.frame >= frame - 1) {
            s.frame = frame;
            return true;
        }
        if (s.frame < oldest->frame) oldest = &s;
    }
    *oldest = {k, frame};
    return false;
}

DrawCopy& KeepCopy(SdlDrawCopies& all, const SdlTexture& st, DrawCopy c) {
    if (st.copies.size() >= kCopiesPerTexture) {
        size_t lru = 0;
        for (size_t i = 1; i < st.copies.size(); ++i)
            if (st.copies[i].used < st.copies[lru].used) lru = i;
        all.Drop(st, lru);
    }
    if (!st.holder) {
        st.holder = &all;
        all.holders.push_back(&st);
    }
    all.bytes += c.bytes;
    st.copies.push_back(c);
    return st.copies.back();
}

Uint32 FormatOf(SDL_Texture* t) {
    Uint32 f = 0;
    SDL_QueryTexture(t, &f, nullptr, nullptr, nullptr);
    return f;
}

// The part resampled to w × h as SDL's software renderer resamples it before blending (linear, in the texture's
// own format), into a new texture or into the scratch texture of that format.
// `large`: in a partial frame, where a copy may be larger (and kept from the budget for those).
bool Resample(SDL_Renderer* r, SdlDrawCopies& all, const SdlTexture& st, const CopyKey& k, bool keep, DrawCopy& out,
              bool large = false) {
    const int w = int(k.w), h = int(k.h);
    const Uint32 format = FormatOf(st.tex);
    const size_t bytes = size_t(w) * size_t(h) * 4;
    if (bytes > (large ? SdlDrawCopies::kLargestInArea : SdlDrawCopies::kLargest)) return false;
    SDL_Texture* target = nullptr;
    if (keep) {
        const size_t budget = SdlDrawCopies::kBudget + (large ? SdlDrawCopies::kAreaBudget : 0);
        if (all.bytes + bytes > budget) return false;
        target = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
    } else {
        auto s = std::find_if(all.scratch.begin(), all.scratch.end(),
                              [format](const SdlDrawCopies::Scratch& x) { return x.format == format; });
        if (s == all.scratch.end()) s = all.scratch.insert(all.scratch.end(), SdlDrawCopies::Scratch{format});
        if (!s->tex || s->w < w || s->h < h) {
            SDL_DestroyTexture(s->tex);
            // Grown to hold both shapes, unless that would make it much larger than either.
            const int gw = std::max(w, s->w), gh = std::max(h, s->h);
            const bool both = size_t(gw) * size_t(gh) * 4 <= 2 * SdlDrawCopies::kLargest;
            *s = {format, nullptr, both ? gw : w, both ? gh : h};
            s->tex = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, s->w, s->h);
            if (!s->tex) *s = SdlDrawCopies::Scratch{format};
        }
        s->used = all.frame;
        target = s->tex;
    }
    if (!target) return false;
    const SDL_Rect part{k.sx, k.sy, k.sw, k.sh}, to{0, 0, w, h};
    if (!RenderInto(r, st, target, [&] { return SDL_RenderCopy(r, st.tex, &part, &to) == 0; })) {
        if (keep) SDL_DestroyTexture(target);
        return false;
    }
    out = DrawCopy{k, target, to, 0, 0, all.frame, keep ? bytes : 0};
    if (keep) KeepCopy(all, st, out);
    return true;
}

// The part turned and mirrored as SDL's software renderer turns it before blending, kept with the pixels it
// covers. Drawn without blending onto a clear target, SDL's own turn leaves exactly the turned pixels there.
DrawCopy* Turn(SDL_Renderer* r, SdlDrawCopies& all, const SdlTexture& st, const CopyKey& k) {
    const int w = int(k.w), h = int(k.h);
    if (w <= 0 || h <= 0) return nullptr;
    const int side = int(std::ceil(std::hypot(double(k.w), double(k.h)))) + 4;
    const size_t bytes = size_t(side) * size_t(side) * 4;
    if (bytes > SdlDrawCopies::kLargest || all.bytes + bytes > SdlDrawCopies::kBudget) return nullptr;
    // SDL turns a whole picture of four 8-bit channels with alpha, drawn at its own size, in its own format;
    // anything else it first copies into ARGB8888. The copy keeps the format SDL blends from.
    const Uint32 own = FormatOf(st.tex);
    const bool asIs = SDL_BITSPERPIXEL(own) == 32 && SDL_PIXELLAYOUT(own) == SDL_PACKEDLAYOUT_8888 &&
                      SDL_ISPIXELFORMAT_ALPHA(own) && k.sx == 0 && k.sy == 0 && k.sw == st.Width() &&
                      k.sh == st.Height() && w == k.sw && h == k.sh;
    const Uint32 format = asIs ? own : Uint32(SDL_PIXELFORMAT_ARGB8888);
    int bpp = 0;
    Uint32 rm = 0, gm = 0, bm = 0, am = 0;
    if (!SDL_PixelFormatEnumToMasks(format, &bpp, &rm, &gm, &bm, &am) || am == 0) return nullptr;
    SDL_Texture* target = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, side, side);
    if (!target) return nullptr;
    const int ox = (side - w) / 2, oy = (side - h) / 2;
    const SDL_Rect part{k.sx, k.sy, k.sw, k.sh};
    const SDL_FRect at{float(ox), float(oy), k.w, k.h};
    std::vector<Uint32> pixels(size_t(side) * size_t(side));
    const bool ok = RenderInto(r, st, target, [&] {
        return SDL_RenderCopyExF(r, st.tex, &part, &at, k.angle, nullptr, static_cast<SDL_RendererFlip>(k.flip)) == 0 &&
               SDL_RenderReadPixels(r, nullptr, format, pixels.data(), side * 4) == 0;
    });
    if (!ok) {
        SDL_DestroyTexture(target);
        return nullptr;
    }
    int x0 = side, y0 = side, x1 = -1, y1 = -1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (pixels[size_t(y) * size_t(side) + size_t(x)] & am) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    DrawCopy c{k, target, {0, 0, 0, 0}, 0, 0, all.frame, bytes};
    if (x1 >= 0) {
        c.part = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        c.dx = x0 - ox;
        c.dy = y0 - oy;
    }
    return &KeepCopy(all, st, c);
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
    SDL_RendererInfo info;
    UseDrawCopies(SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0);
}

void SdlRenderer::UseDrawCopies(bool on) {
    software_ = on;
    if (!on)
        copies_.reset();
    else if (!copies_)
        copies_ = std::make_unique<SdlDrawCopies>();
}

size_t SdlRenderer::DrawCopyBytes() const { return copies_ ? copies_->bytes : 0; }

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
    bool onDisk = false;
    // Outlives the surface: a cached picture's surface lies over its pixels until the texture is made.
    RasterImage cached;
    if (EndsWith(r.path, ".svg")) {
        s = RasteriseSvg(r, cached, onDisk);
    } else {
        s = IMG_Load(r.path.c_str());
    }
    if (!s) {
        Log::Error("picture could not be decoded: " + r.path + ": " + IMG_GetError());
        return nullptr;
    }
    auto t = FromSurface(renderer_, s, r.path);
    if (t && onDisk) static_cast<SdlTexture&>(*t).MarkOnDisk();
    return t;
}

namespace {
RasterKey KeyOf(const std::string& bytes, const PictureRequest& r) {
    return {RasterCache::Hash(bytes.data(), bytes.size()), bytes.size(), r.width, r.height, RasteriserVersion()};
}

// Rasterises and, when the cache is on, stores the raster; `stored` tells whether it now is on disk.
SDL_Surface* DrawSvg(const std::string& bytes, const RasterKey& key, const PictureRequest& r, bool& stored) {
    stored = false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, r.width, r.height);
    SDL_RWclose(rw);  // the SVG loader leaves the stream open
    RasterCache& cache = RasterCache::Instance();
    if (!s || !cache.Enabled() || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return s;
    const size_t row = size_t(s->w) * 4;
    if (size_t(s->pitch) == row) {
        // Rows without padding (as SDL lays out 32-bit pixels): written straight from the surface.
        stored = cache.Store(key, s->w, s->h, s->format->format, static_cast<const uint8_t*>(s->pixels));
        return s;
    }
    RasterImage image;
    image.width = s->w;
    image.height = s->h;
    image.format = s->format->format;
    image.pixels.resize(row * s->h);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(image.pixels.data() + y * row, static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch, row);
    stored = cache.Store(key, image);
    return s;  // the copy for the disk goes here, before the texture is made
}

// Makes sure the raster of an SVG is on disk, drawing it when it is not.
Renderer::Warmed WarmNow(const PictureRequest& r) {
    RasterCache& cache = RasterCache::Instance();
    std::string bytes;
    if (!ReadWhole(r.path, bytes)) return Renderer::Warmed::Missing;
    const RasterKey key = KeyOf(bytes, r);
    // Only its presence is looked at here: a damaged entry is found out (and drawn again) when it is loaded.
    if (cache.Has(key)) return Renderer::Warmed::AlreadyOnDisk;
    bool stored = false;
    SDL_Surface* s = DrawSvg(bytes, key, r, stored);
    if (s) SDL_FreeSurface(s);
    return stored ? Renderer::Warmed::Drawn : Renderer::Warmed::Missing;
}

[[maybe_unused]] bool SameRequest(const PictureRequest& a, const PictureRequest& b) {
    return a.width == b.width && a.height == b.height && a.path == b.path;
}
}  // namespace

// Without threads (a browser build without them) pictures are made ready on disk in the frame that asks.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define BINFALL_WARM_ON_THREAD 0
#else
#define BINFALL_WARM_ON_THREAD 1
#endif

#if BINFALL_WARM_ON_THREAD
// The thread that makes pictures ready on disk ahead of need, one after another in the order asked. While a run
// of them lasts, freed blocks stay with the allocator for the next picture (each picture's passing buffers would
// otherwise be mapped afresh and fault in page by page); a second after the last one they go back.
class SdlWarmer {
public:
    ~SdlWarmer() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    void Queue(const PictureRequest& r) {
        {
            std::lock_guard<std::mutex> lock(m_);
            if (busy_ && SameRequest(current_, r)) return;
            for (const PictureRequest& q : queue_)
                if (SameRequest(q, r)) return;
            queue_.push_back(r);
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }
    // The picture is about to be loaded: taken off the queue (the loader draws it itself), or waited for when
    // it is being drawn now.
    void Settle(const PictureRequest& r) {
        std::unique_lock<std::mutex> lock(m_);
        queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const auto& q) { return SameRequest(q, r); }),
                     queue_.end());
        done_.wait(lock, [&] { return !busy_ || !SameRequest(current_, r); });
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(m_);
        bool reusing = false;
        while (true) {
            if (queue_.empty() && reusing &&
                !wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_ || !queue_.empty(); })) {
                KeepFreedMemoryForReuse(false);
                reusing = false;
            }
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) break;
            current_ = queue_.front();
            queue_.pop_front();
            busy_ = true;
            if (!reusing) {
                KeepFreedMemoryForReuse(true);
                reusing = true;
            }
            lock.unlock();
            WarmNow(current_);
            lock.lock();
            busy_ = false;
            done_.notify_all();
        }
        if (reusing) KeepFreedMemoryForReuse(false);
    }

    std::mutex m_;
    std::condition_variable wake_, done_;
    std::deque<PictureRequest> queue_;
    PictureRequest current_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};
#else
class SdlWarmer {
public:
    void Settle(const PictureRequest&) {}
};
#endif

SdlRenderer::~SdlRenderer() {
    warmer_.reset();  // its thread ends before what it draws with goes
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

Renderer::Warmed SdlRenderer::WarmPicture(const PictureRequest& r) {
    RasterCache& cache = RasterCache::Instance();
    if (!cache.Enabled() || !EndsWith(r.path, ".svg")) return Warmed::Missing;
#if BINFALL_WARM_ON_THREAD
    if (!warmer_) warmer_ = std::make_unique<SdlWarmer>();
    warmer_->Queue(r);
    return Warmed::Queued;
#else
    return WarmNow(r);
#endif
}

SDL_Surface* SdlRenderer::RasteriseSvg(const PictureRequest& r, RasterImage& image, bool& onDisk) {
    onDisk = false;
    if (warmer_) warmer_->Settle(r);
    std::string bytes;
    if (!ReadWhole(r.path, bytes)) {
        IMG_SetError("the file cannot be read");
        return nullptr;
    }
    RasterCache& cache = RasterCache::Instance();
    const RasterKey key = KeyOf(bytes, r);
    if (cache.Load(key, image)) {
        // The stored rows have no padding: the surface lies over them as they are (the texture copies them).
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                                image.width * 4, image.format)) {
            onDisk = true;
            Stats().picturesFromDisk++;
            return s;
        }
        image = RasterImage{};
    }
    return DrawSvg(bytes, key, r, onDisk);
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
    if (copies_ && ++copies_->frame % 60 == 0) copies_->Age();
}

bool SdlRenderer::FillFlat(const DrawItem& item) {
    const SDL_FRect box{item.center.x - item.size.x / 2, item.center.y - item.size.y / 2, item.size.x, item.size.y};
    if (!Placeable(box)) return false;
    // The whole pixels SDL would have stretched a flat picture over; none, under a pixel wide or high.
    const SDL_FRect px{float(int(box.x)), float(int(box.y)), float(int(box.w)), float(int(box.h))};
    const Uint8 a = Channel(item.color.a);
    if (px.w < 1 || px.h < 1 || a == 0) return true;
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b), a);
    SDL_RenderFillRectF(renderer_, &px);
    return true;
}

bool SdlRenderer::SetClip(const int* own) {
    if (!areaOn_) {
        if (!own) return SDL_RenderSetClipRect(renderer_, nullptr), true;
        const SDL_Rect c{own[0], own[1], own[2], own[3]};
        SDL_RenderSetClipRect(renderer_, &c);
        return true;
    }
    const SDL_Rect area{area_[0], area_[1], area_[2], area_[3]};
    SDL_Rect c = area;
    if (own) {
        const SDL_Rect o{own[0], own[1], own[2], own[3]};
        if (!SDL_IntersectRect(&o, &area, &c)) return false;
    }
    SDL_RenderSetClipRect(renderer_, &c);
    return true;
}

void SdlRenderer::Draw(const DrawItem& item) {
    if (item.clip) {
        clip_[0] = int(std::floor(item.clipRect.x)), clip_[1] = int(std::floor(item.clipRect.y));
        clip_[2] = int(std::ceil(item.clipRect.w)), clip_[3] = int(std::ceil(item.clipRect.h));
        clipOn_ = true;
        // Nothing of it is in the area: no draw (the next item sets its clip again).
        if (!SetClip(clip_)) return;
    } else if (clipOn_) {
        SetClip(nullptr);
        clipOn_ = false;
    }
    if (!item.texture && copies_ && item.rotation == 0 && FillFlat(item)) return;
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
    if (copies_ && Placeable(dst)) {
        // SDL's software renderer resamples, turns and mirrors into surfaces it makes and frees for each draw;
        // a copy made once for the way the texture is drawn (or, while its size changes, the scratch texture)
        // is blended from one to one instead, with the same pixels.
        SDL_Rect part{0, 0, st->Width(), st->Height()};
        if (srcp && !SDL_IntersectRect(srcp, &part, &part)) return;
        const SDL_Color mod{r, g, b, a};
        // A resampled box the clip rectangle cuts SDL resamples from the part of the picture left (slightly
        // otherwise than the whole): left to it, so that it looks the same.
        const SDL_Rect box{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
        const SDL_Rect clip{clip_[0], clip_[1], clip_[2], clip_[3]};
        SDL_Rect kept = box;
        const bool cut = clipOn_ && (!SDL_IntersectRect(&box, &clip, &kept) || kept.w != box.w || kept.h != box.h);
        if (upright && !cut && (box.w != part.w || box.h != part.h) && box.w > 0 && box.h > 0) {
            const CopyKey k{part.x, part.y, part.w, part.h, float(box.w), float(box.h), 0, 0};
            DrawCopy* c = FindCopy(*st, k);
            DrawCopy made;
            if (!c) {
                // Kept once it is drawn so again; the scratch texture while the size changes (or no room).
                const bool steady = SeenLately(*st, k, copies_->frame);
                if ((steady && Resample(renderer_, *copies_, *st, k, true, made, areaOn_)) ||
                    Resample(renderer_, *copies_, *st, k, false, made, areaOn_))
                    c = made.bytes ? FindCopy(*st, k) : &made;
            }
            if (c) {
                c->used = copies_->frame;
                DrawCopyAt(renderer_, *c, dst, mod, mode);
                return;
            }
        } else if (!upright) {
            const CopyKey k{part.x, part.y, part.w, part.h, dst.w, dst.h, -double(item.rotation), flip};
            DrawCopy* c = FindCopy(*st, k);
            if (!c && SeenLately(*st, k, copies_->frame)) c = Turn(renderer_, *copies_, *st, k);
            if (c) {
                c->used = copies_->frame;
                DrawCopyAt(renderer_, *c, dst, mod, SDL_BLENDMODE_BLEND);
                return;
            }
        }
        // Set again: a copy was drawn from it without blending or tint.
        SDL_SetTextureColorMod(tex, r, g, b);
        SDL_SetTextureAlphaMod(tex, a);
    }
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

bool SdlRenderer::DrawsPartly() const { return software_ && SDL_RenderGetWindow(renderer_) != nullptr; }

void SdlRenderer::BeginArea(Color clear, const PixelRect& area) {
    area_[0] = area.x, area_[1] = area.y, area_[2] = area.w, area_[3] = area.h;
    areaOn_ = true;
    clipOn_ = false;
    SetClip(nullptr);
    // SDL's clear ignores the clip rectangle: the area is filled instead.
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    SDL_RenderFillRect(renderer_, &r);
    if (copies_ && ++copies_->frame % 60 == 0) copies_->Age();
}

void SdlRenderer::EndArea() {
    areaOn_ = false;
    clipOn_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::PresentAreas(const PixelRect* areas, size_t count) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    std::vector<SDL_Rect> rects;
    rects.reserve(count);
    for (size_t i = 0; i < count; ++i) rects.push_back({areas[i].x, areas[i].y, areas[i].w, areas[i].h});
    // The drawing is done into the window's pixels; only the areas go to the screen.
    SDL_RenderFlush(renderer_);
    if (!window || (count > 0 && SDL_UpdateWindowSurfaceRects(window, rects.data(), int(count)) != 0)) {
        SDL_RenderPresent(renderer_);
    }
    Presented();
}

bool SdlRenderer::SameWhenCut(const DrawItem& item) const {
    // SDL resamples a picture cut by the clip rectangle from the part of it left, slightly otherwise than the
    // whole; everything else it draws is the same pixels cut or whole (one to one, turned into a surface first,
    // filled). A resampled picture is drawn one to one from a copy or the scratch texture, unless its own clip
    // cuts it (then SDL resamples it).
    if (item.rotation != 0 || item.flipX || item.flipY) return true;
    const SDL_FRect dst{item.center.x - item.size.x / 2, item.center.y - item.size.y / 2, item.size.x, item.size.y};
    if (!item.texture) return copies_ && Placeable(dst);
    int pw = item.texture->Width(), ph = item.texture->Height();
    if (item.source.w > 0 && item.source.h > 0) pw = int(std::lround(item.source.w)), ph = int(std::lround(item.source.h));
    const int bw = int(dst.w), bh = int(dst.h);
    if (bw == pw && bh == ph) return true;
    if (!copies_ || !Placeable(dst) || bw <= 0 || bh <= 0 ||
        size_t(bw) * size_t(bh) * 4 > SdlDrawCopies::kLargestInArea)
        return false;
    if (!item.clip) return true;
    const SDL_Rect box{int(dst.x), int(dst.y), bw, bh};
    const SDL_Rect clip{int(std::floor(item.clipRect.x)), int(std::floor(item.clipRect.y)),
                        int(std::ceil(item.clipRect.w)), int(std::ceil(item.clipRect.h))};
    SDL_Rect kept;
    return SDL_IntersectRect(&box, &clip, &kept) && kept.w == box.w && kept.h == box.h;
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
    Presented();
}

void SdlRenderer::Presented() {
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
