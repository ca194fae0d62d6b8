// The SDL renderer behind engine::Renderer: textures from SVG (rasterised at the asked size by SDL_image) and
// PNG files, text lines through SDL_ttf, rotated and tinted quads, PNG screenshots.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct RasterImage;

class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    int OutputWidth() const override;
    int OutputHeight() const override;
    std::unique_ptr<Texture> LoadPicture(const PictureRequest& request) override;
    std::unique_ptr<Texture> RenderText(const TextRequest& request) override;
    void BeginFrame(Color clear) override;
    void Draw(const DrawItem& item) override;
    bool SaveScreenshot(const std::string& path) override;
    void Present() override;

    SDL_Renderer* Raw() const { return renderer_; }
    long long PresentCount() const { return presents_; }

private:
    TTF_Font* FontAt(const std::string& path, int pixelSize);
    // From the raster disk cache when it holds this file at this size, otherwise drawn (and stored there). A
    // picture from the cache is a surface over `cached`'s pixels (no copy): it must be used before `cached` goes.
    SDL_Surface* RasteriseSvg(const PictureRequest& request, RasterImage& cached);
    SDL_Renderer* renderer_;
    std::unique_ptr<Texture> white_;  // for flat fills, so they can rotate like pictures
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool clipOn_ = false;
    long long presents_ = 0;
};

}  // namespace engine
