// Fonts: the metrics of the game's TTF files read by ourselves, so that every backend (and the recording one)
// lays text out the same; and the line breaking and size fitting of labels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Advance widths and vertical metrics of one TTF file, in font units.
class FontMetrics {
public:
    // False when the file is missing or not a TrueType font we can read.
    bool Load(const std::string& path);
    bool Loaded() const { return unitsPerEm_ > 0; }

    // At an em size in pixels (or any unit: the result is in the same unit).
    float Advance(uint32_t codepoint, float size) const;
    // Kerning between two code points (from the 'kern' table), same units. Not part of Measure: the lines are
    // drawn unkerned, and the layout measures what is drawn.
    float Kerning(uint32_t left, uint32_t right, float size) const;
    // The width of one line as drawn: the sum of the advances.
    float Measure(std::string_view utf8, float size) const;
    float Ascent(float size) const { return ascent_ * size / unitsPerEm_; }
    float Descent(float size) const { return -descent_ * size / unitsPerEm_; }  // positive, below the baseline
    float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size / unitsPerEm_; }
    bool HasGlyph(uint32_t codepoint) const;

private:
    uint16_t Glyph(uint32_t cp) const;
    int unitsPerEm_ = 0;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::vector<uint16_t> advances_;  // by glyph
    std::unordered_map<uint32_t, uint16_t> cmap_;
    std::unordered_map<uint32_t, int16_t> kern_;  // (left glyph << 16 | right glyph) → adjustment
};

// The two faces of the game, from assets/fonts/.
class Fonts {
public:
    static const FontMetrics& Metrics(FontStyle style);
    static const std::string& Path(FontStyle style);
};

// A 3 × 3 grid: the value % 3 is the column (left, centre, right), / 3 the row (top, middle, bottom).
// clang-format off
enum class TextAlign : uint8_t {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight,
};
// clang-format on

struct TextLine {
    std::string text;
    float width = 0;
};

// Text laid out in a box: the lines, the size chosen and the size of the block.
struct TextLayout {
    std::vector<TextLine> lines;
    float fontSize = 0;
    float lineHeight = 0;
    float ascent = 0;
    float width = 0, height = 0;  // of the whole block
    bool fits = true;             // the block fits the box (at the chosen size)
};

struct TextLayoutRequest {
    std::string_view text;
    FontStyle style = FontStyle::Regular;
    float fontSize = 40;
    float boxWidth = 0, boxHeight = 0;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Shrink to fit: the largest size in [minSize, maxSize] (whole units) at which the text fits the box.
    bool shrinkToFit = false;
    float minSize = 10, maxSize = 40;
};

TextLayout LayOutText(const TextLayoutRequest& request);

// UTF-8 helpers: the next code point (invalid bytes read as U+FFFD) and removal of the last code point.
uint32_t NextCodepoint(std::string_view s, size_t& i);
void PopLastCodepoint(std::string& s);
size_t CodepointCount(std::string_view s);

}  // namespace engine
