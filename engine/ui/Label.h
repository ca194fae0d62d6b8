// Text in a screen rectangle: UTF-8 (Slovak diacritics included), regular or bold, a size in canvas units,
// nine alignments, wrapping at the rectangle's width and shrinking to fit between a minimum and a maximum
// size. Upper-casing captions is the caller's business.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Label : public Graphic {
public:
    Label();

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);

    FontStyle font = FontStyle::Regular;
    float fontSize = 48;
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // With shrinkToFit the size is the largest in [minSize, maxSize] at which the text fits the rectangle.
    bool shrinkToFit = false;
    float minSize = 10, maxSize = 48;

    // The layout at the current rectangle (cached until text, font or rectangle change).
    const TextLayout& Layout() const;
    // The size the text would take unwrapped at fontSize, canvas units.
    Vec2 PreferredSize() const;

    void Collect(const UiDrawContext& ctx, DrawList& out) override;
    bool Steady() const override { return steady_; }

protected:
    bool MoreFieldsChanged() override;

private:
    // The public fields as last seen, in the order of the declarations above.
    struct Fields {
        FontStyle font;
        float fontSize;
        TextAlign align;
        bool wrap;
        float lineSpacing;
        bool shrinkToFit;
        float minSize, maxSize;
    };
    Fields Now() const { return {font, fontSize, align, wrap, lineSpacing, shrinkToFit, minSize, maxSize}; }
    Fields seen_ = Now();
    const TextLayout& LayoutFor(Vec2 size) const;
    std::string text_;
    mutable TextLayout layout_;
    mutable std::string layoutText_;
    mutable float layoutKey_[9] = {};
    mutable bool layoutValid_ = false;
    mutable unsigned layoutVersion_ = 0;
    // The line textures drawn last, and what they were made for.
    std::vector<const Texture*> lineTextures_;
    unsigned texVersion_ = ~0u;
    int texPixels_ = 0;
    Color texColor_;
    uint64_t texEpoch_ = 0;
    bool steady_ = true;  // every line that has text had its texture
};

}  // namespace engine
