// The picture and text cache. SVG pictures are rasterised at the size they are drawn: exactly that size for a
// picture that keeps its size, a size bucket above it while it grows or shrinks, again when drawn much larger;
// text lines are cached by text, font, size and colour.
// The sizes a picture passed through are let go once it settles at its own, text lines not drawn for a while,
// pictures off screen for a second whose raster is kept on disk (read back quickly when they show again), and the
// least recently used textures when over the budget. (Without rasters on disk, hidden screens keep theirs: they
// are rasterised ahead, so that a screen coming in does not rasterise them all in one frame.) Loading goes through the
// Renderer, so a backend that loads asynchronously can answer "not yet" (null) and the frame is drawn again
// when the texture arrives.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A holder's memory of the picture texture it drew last, so that an unchanged picture costs no lookup. An SVG
// is rasterised at exactly the size it is first drawn, and again when it keeps a new size for a moment (no
// resampling: the crispest picture, and the software renderer copies it without scaling); while its size
// changes (a pop or a pulse) it is drawn from the size buckets, so a tween does not rasterise every frame.
struct CachedTexture {
    static constexpr int kSettleFrames = 20;
    const Texture* texture = nullptr;
    const PictureInfo* info = nullptr;
    uint64_t epoch = 0;
    int settleSize = 0;    // long side (pixels, rounded up) it was last drawn at
    int settleFrames = 0;  // frames drawn at that size in a row
    // The last request, and whether asking again for the same gives the same texture with nothing else to do
    // (settled at the size of its raster): then the next identical request is answered at once.
    float lastW = 0, lastH = 0;
    bool steady = false;
    const Texture* Get(const PictureInfo& info, float pixelW, float pixelH);
};

class AssetCache {
public:
    static AssetCache& Instance();

    // Where relative asset paths start: Paths::AssetPath (setting it sets that).
    static const std::string& AssetRoot();
    static void SetAssetRoot(const std::string& dir);
    // Back to the default root (tests that pointed it elsewhere).
    static void ResetAssetRoot();
    static std::string FullPath(std::string_view relative);

    void SetRenderer(Renderer* renderer);
    Renderer* GetRenderer() const { return renderer_; }

    // The picture's info, read once per path.
    std::shared_ptr<const PictureInfo> Picture(std::string_view path);

    // A texture of the picture for drawing at pixelW × pixelH; null when there is no renderer or it failed.
    const Texture* PictureTexture(const PictureInfo& info, float pixelW, float pixelH);
    // An SVG rasterised with exactly this long side (proportions kept); null as above, or for other pictures.
    const Texture* PictureTextureExact(const PictureInfo& info, int longSide);
    const Texture* TextTexture(const TextRequest& request);
    // Whether the picture's raster of exactly this long side is held now.
    bool HoldsExact(const PictureInfo& info, int longSide) const;

    // Work ahead for a picture not on screen yet: its raster of this long side is made ready for later. With
    // rasters kept on disk it is drawn there (when it is not yet) and nothing is held in memory; otherwise the
    // texture is made and held, as for PictureTextureExact.
    // Ready: held already, or it cannot be made (nothing was done); OnDisk: found on disk; Drawn: drawn now and
    // kept only on disk; Queued: handed to the backend, which makes it ready on disk on a thread of its own;
    // Made: made now and held in memory.
    enum class Ahead : uint8_t { Ready, OnDisk, Drawn, Queued, Made };
    Ahead PrepareAhead(const PictureInfo& info, int longSide);
    // Pictures were prepared ahead in the last frame: a frame loop that sleeps while nothing changes keeps
    // stepping at its pace until that work is done, so that it ends in seconds rather than a picture a wake-up.
    bool WorkingAhead() const { return frame_ - aheadFrame_ <= 1; }

    // Marks a texture handed out earlier as drawn this frame (holders that keep the pointer call this).
    void Touch(const Texture* t) const {
        if (t) t->lastUsed_ = frame_;
    }
    long long Frame() const { return frame_; }

    // The longer side a picture drawn at `pixels` is rasterised at.
    static int SizeBucket(float pixels);

    // Called once a frame by the render system: ages entries and trims to the budget.
    void EndFrame();
    void SetBudgetPixels(size_t pixels) { budgetPixels_ = pixels; }
    size_t PixelsHeld() const { return pixelsHeld_; }
    size_t TextureCount() const { return entries_.size(); }
    // What is held now, for the automation protocol's `rasters` answer: one line per texture.
    struct HeldTexture {
        std::string path;  // the picture's path, or the text line for text
        bool text = false;
        int width = 0, height = 0;
        long long lastUsed = 0;  // frame it was last drawn in
    };
    std::vector<HeldTexture> Held() const;
    // Rises whenever a texture is dropped, so that holders of texture pointers know to ask again.
    uint64_t Epoch() const { return epoch_; }
    // Drops every texture (a new renderer, or tests).
    void Clear();
    // Drops the rasters and the header info of every picture whose path is not in `keep` (a level that went
    // away); text lines stay. Returns how many rasters were dropped.
    size_t ReleasePicturesExcept(const std::unordered_set<std::string>& keep);

private:
    friend class Engine;
    AssetCache() = default;
    struct Entry {
        std::unique_ptr<Texture> texture;
        int bucket = 0;  // -1: a text line
        // Made from the size buckets while a picture's size changed; exact ones (settled, rasterised ahead) are not.
        bool passing = false;
    };
    const Texture* Use(Entry& e);
    const Texture* Rasterise(const PictureInfo& info, int longSide, bool passing = false);
    void DropOtherSizes(const std::string& path, int keep);
    Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, std::shared_ptr<const PictureInfo>> pictures_;
    std::unordered_map<std::string, Entry> entries_;  // key: picture path + bucket, or text key
    std::unordered_map<std::string, bool> failed_;
    size_t pixelsHeld_ = 0;
    size_t budgetPixels_ = 48u * 1024u * 1024u / 4u;  // about 48 MB of RGBA
    // A picture kept on disk and not drawn for this long is let go (it is read back when it shows again).
    static constexpr long long kPictureIdleFrames = 60;
    long long frame_ = 0;
    long long aheadFrame_ = -10;  // the frame of the last PrepareAhead that did anything
    uint64_t epoch_ = 1;
};

// Through the current engine; inline, as it is asked for on every frame's hot paths.
inline AssetCache& AssetCache::Instance() { return Engine::Current().Assets(); }

}  // namespace engine
