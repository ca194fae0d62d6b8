// A picture in a screen rectangle, tinted by its colour. Without a picture it is a flat rectangle of its
// colour; a picture that cannot be read shows nothing. Optional 9-slice borders (in picture pixels) keep the corners of
// a panel unstretched.
#pragma once

#include <string_view>

#include "engine/render/AssetCache.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

struct SliceBorders {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Image : public Graphic {
public:
    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(const Sprite& s);
    // A picture by asset path ("svg/ui/cube.svg"); an empty path clears it.
    void SetPicture(std::string_view path);

    // Fit the picture inside the rectangle keeping its proportions (centred), instead of stretching it.
    bool preserveAspect = false;
    // 9-slice borders in the picture's pixels; drawn at one canvas unit per picture pixel.
    SliceBorders slice;

    void Collect(const UiDrawContext& ctx, DrawList& out) override;
    bool Steady() const override { return steady_; }

protected:
    bool MoreFieldsChanged() override;

private:
    // The last plain picture drawn and what it was drawn from: an element that has not changed (the same
    // colours, context and picture, its texture settled) gives the same draw item again without working it out.
    struct Memo {
        bool valid = false;
        Color color;
        const PictureInfo* info = nullptr;
        bool preserveAspect = false;
        UiDrawContext ctx;
        DrawItem item;
    };
    bool SameAsMemo(Color c, const UiDrawContext& ctx) const;
    static constexpr int kMemoPause = 8;  // frames without the memo after a moving element missed it

    Sprite sprite_;
    bool seenPreserveAspect_ = false;
    SliceBorders seenSlice_;
    bool steady_ = false;
    CachedTexture cached_;
    Memo memo_;
    int memoPause_ = 0;
};

}  // namespace engine
