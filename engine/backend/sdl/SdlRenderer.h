// The SDL renderer behind engine::Renderer: textures from SVG (rasterised at the asked size by SDL_image) and
// PNG files, text lines through SDL_ttf, rotated and tinted quads, PNG screenshots.
// On SDL's software renderer a picture drawn at another size than its raster's, turned or mirrored is drawn
// from a copy made once for that size and turn (SDL would otherwise make and free temporary surfaces and
// resample or rotate in every frame), and flat fills are filled rather than stretched from a picture.
// Pictures made ready on disk ahead of need are rasterised on a thread of the renderer's own, so that the frame
// that asks for them only queues them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct RasterImage;
struct SdlDrawCopies;
class SdlWarmer;

class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    int OutputWidth() const override;
    int OutputHeight() const override;
    std::unique_ptr<Texture> LoadPicture(const PictureRequest& request) override;
    Warmed WarmPicture(const PictureRequest& request) override;
    std::unique_ptr<Texture> RenderText(const TextRequest& request) override;
    void BeginFrame(Color clear) override;
    void Draw(const DrawItem& item) override;
    bool SaveScreenshot(const std::string& path) override;
    void Present() override;
    // SDL's software renderer draws into the window's own pixels, which stay between frames: a frame can be
    // mended where it changed and only those parts shown.
    bool DrawsPartly() const override;
    void BeginArea(Color clear, const PixelRect& area) override;
    void EndArea() override;
    void PresentAreas(const PixelRect* areas, size_t count) override;
    bool SameWhenCut(const DrawItem& item) const override;

    SDL_Renderer* Raw() const { return renderer_; }
    // The software renderer's own draw paths (copies made once, flat fills filled); on by default there, and
    // off everywhere else. Off, everything goes through SDL's own paths (to compare the two).
    void UseDrawCopies(bool on);
    size_t DrawCopyBytes() const;
    long long PresentCount() const { return presents_; }

private:
    TTF_Font* FontAt(const std::string& path, int pixelSize);
    // From the raster disk cache when it holds this file at this size, otherwise drawn (and stored there). A
    // picture from the cache is a surface over `cached`'s pixels (no copy): it must be used before `cached` goes.
    // `onDisk` tells whether the raster is now kept in that cache.
    SDL_Surface* RasteriseSvg(const PictureRequest& request, RasterImage& cached, bool& onDisk);
    // The software renderer's draw paths; false when the item is left to SDL's own.
    bool FillFlat(const DrawItem& item);
    // The clip rectangle for what is drawn next: the item's own (when `own`) within the area being drawn.
    // False when nothing of it is left.
    bool SetClip(const int* own);
    void Presented();
    SDL_Renderer* renderer_;
    bool software_ = false;
    std::unique_ptr<SdlDrawCopies> copies_;  // software renderer only
    std::unique_ptr<SdlWarmer> warmer_;      // pictures rasterised ahead, on a thread of its own
    std::unique_ptr<Texture> white_;         // for flat fills, so they can rotate like pictures
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool clipOn_ = false;
    int clip_[4] = {0, 0, 0, 0};  // x, y, w, h of the item's clip rectangle while clipOn_
    bool areaOn_ = false;
    int area_[4] = {0, 0, 0, 0};  // the area being drawn, between BeginArea and EndArea
    long long presents_ = 0;
};

}  // namespace engine
