// The drawing interface the backends implement: textures made from pictures and text, textured quads with
// rotation, colour and alpha modulation and a clip rectangle, and the frame's begin and present.
// Everything here is in window pixels, origin top-left, y down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// A picture or a line of text made ready for drawing. Owned by the asset cache; the backend subclasses it.
class Texture {
public:
    virtual ~Texture() = default;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // What it shows: the picture's path or the text; for the recording backend and for logs.
    const std::string& Name() const { return name_; }
    // Unique for the process, so that a new texture at an old address is never taken for the old one.
    uint64_t Id() const { return id_; }
    // Every pixel covers what lies below (known to backends that have the pixels; false otherwise).
    bool Opaque() const { return opaque_; }
    // Its pixels are also kept on disk, so letting it go costs only a quick read when it is drawn again.
    bool OnDisk() const { return onDisk_; }

protected:
    Texture(int width, int height, std::string name);
    void SetOpaque(bool opaque) { opaque_ = opaque; }
    void SetOnDisk(bool onDisk) { onDisk_ = onDisk; }

private:
    friend class AssetCache;
    mutable long long lastUsed_ = 0;  // frame of the asset cache
    int width_, height_;
    std::string name_;
    uint64_t id_;
    bool opaque_ = false;
    bool onDisk_ = false;
};

// What a draw shows, so that recorders can tell pictures, text and flat fills apart.
enum class DrawKind : uint8_t { Picture, Text, Fill };

// One textured (or flat, when texture is null) rectangle.
struct DrawItem {
    const Texture* texture = nullptr;
    Rect source{};                 // part of the texture in texture pixels; w = 0 means the whole texture
    Vec2 center;                   // of the destination rectangle, window pixels
    Vec2 size;                     // destination width and height before rotation, window pixels
    float rotation = 0;            // degrees, counter-clockwise as the player sees it
    Color color = Color::White();  // multiplies the texture; alpha 0..1
    bool clip = false;
    Rect clipRect{};  // window pixels; applied when clip is set
    DrawKind kind = DrawKind::Picture;
    bool flipX = false, flipY = false;  // mirrored (negative scale)
    bool operator==(const DrawItem& o) const;
};

// A picture to rasterise: SVG at a given size, other formats at their own size (then width/height are 0).
struct PictureRequest {
    std::string path;  // full file path
    int width = 0;
    int height = 0;
};

enum class FontStyle : uint8_t { Regular, Bold };

// One line of text to turn into a texture; the colour is baked in (modulating colour is slow on the
// software renderer), alpha is applied when drawing.
struct TextRequest {
    std::string text;  // UTF-8, one line
    std::string fontPath;
    FontStyle style = FontStyle::Regular;
    int pixelSize = 16;  // em size in window pixels
    Color color = Color::Black();
};

struct RenderStats {
    long long frames = 0;         // frames drawn and presented
    long long skippedFrames = 0;  // frames where nothing changed, so nothing was drawn
    long long drawCalls = 0;      // in the last drawn frame
    long long texturesCreated = 0;
    long long picturesFromDisk = 0;  // textures made from a raster kept on disk (no rasterising)
    long long partialFrames = 0;     // frames drawn and presented only where they changed
    long long pixelsDrawn = 0;       // in the last drawn frame: the pixels cleared and drawn again
};

// A rectangle of whole window pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    long long Area() const { return Empty() ? 0 : (long long)w * h; }
    bool operator==(const PixelRect&) const = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of what is drawn on, in pixels.
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;

    // Null when the file cannot be read or decoded (the caller logs it).
    virtual std::unique_ptr<Texture> LoadPicture(const PictureRequest& request) = 0;
    // Makes sure the picture's raster is kept on disk (drawing it there when it is not), so that loading it later
    // is only a read; no texture is made. Missing when the backend keeps no rasters on disk (then the caller
    // keeps the texture instead); Drawn when it had to be rasterised now; Queued when that is done on a thread of
    // the backend's own (a picture loaded meanwhile waits for it).
    enum class Warmed : uint8_t { Missing, AlreadyOnDisk, Drawn, Queued };
    virtual Warmed WarmPicture(const PictureRequest& request) {
        (void)request;
        return Warmed::Missing;
    }
    virtual std::unique_ptr<Texture> RenderText(const TextRequest& request) = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const DrawItem& item) = 0;
    // Saves what has been drawn since BeginFrame as a PNG; false (and a log line) when that fails.
    virtual bool SaveScreenshot(const std::string& path) {
        (void)path;
        return false;
    }
    virtual void Present() = 0;

    // Partial frames, for a backend whose drawing stays on screen between frames (SDL's software renderer): the
    // frame last presented is mended area by area (each cleared and drawn again from the items over it) and only
    // those areas are shown. Backends that redraw every frame whole keep these defaults.
    virtual bool DrawsPartly() const { return false; }
    // Clears `area` (within the output) and confines what is drawn until EndArea to it.
    virtual void BeginArea(Color clear, const PixelRect& area) {
        (void)clear;
        (void)area;
    }
    virtual void EndArea() {}
    // Shows the areas drawn since the last present.
    virtual void PresentAreas(const PixelRect* areas, size_t count) {
        (void)areas;
        (void)count;
        Present();
    }
    // Whether the item looks the same, pixel for pixel, where an area cuts it as where it is drawn whole (false:
    // the area is grown to hold the whole item).
    virtual bool SameWhenCut(const DrawItem& item) const {
        (void)item;
        return true;
    }

    RenderStats& Stats() { return stats_; }

private:
    RenderStats stats_;
};

}  // namespace engine
