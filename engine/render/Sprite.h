// A picture as the game refers to it: an asset path with its natural pixel size, known from the file's
// header without drawing it (SVG width/height/viewBox, PNG header). Cheap to copy; equal pictures share info.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct PictureInfo {
    std::string path;      // as given, relative to the asset folder ("svg/ui/cube.svg")
    std::string fullPath;  // on disk
    Vec2 pixelSize;        // natural size in pixels
    bool vector = false;   // SVG: rasterised at the size it is drawn
    bool found = false;    // the file exists and its size could be read
};

class Sprite {
public:
    Sprite() = default;
    // Looks the picture up once per path (relative to the asset folder, or absolute). A missing or unreadable
    // file logs an error once and gives a sprite that is not Valid().
    static Sprite Load(std::string_view path);

    bool Valid() const { return info_ && info_->found; }
    explicit operator bool() const { return Valid(); }
    const std::string& Path() const;
    const PictureInfo* Info() const { return info_.get(); }

    // Natural size in pixels, from the file's header; (0, 0) for none.
    Vec2 PixelSize() const { return info_ ? info_->pixelSize : Vec2{}; }
    float Width() const { return PixelSize().x; }
    float Height() const { return PixelSize().y; }
    // World units: pixels / pixels per unit.
    static constexpr float kPixelsPerUnit = 100.0f;
    Vec2 WorldSize() const { return PixelSize() / kPixelsPerUnit; }

    bool operator==(const Sprite& o) const { return info_ == o.info_; }

private:
    std::shared_ptr<const PictureInfo> info_;
};

// Reads the natural size from an SVG root element (width/height, else the viewBox) or a PNG header.
// Returns false when neither can be found. Exposed for the content validator and tests.
bool ReadPictureSize(const std::string& fullPath, Vec2& size, bool& isVector);
bool ParseSvgSize(std::string_view svgText, Vec2& size);

}  // namespace engine
