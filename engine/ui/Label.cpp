// Drawing a label: lay the text out in the rectangle (cached), then one texture per line, rasterised at the
// size it appears on screen and placed by the alignment.
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/render/AssetCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// Draws text through two caches: the layout, kept while the text, the box and the type settings
// stay the same, and the line textures, kept while that layout, the pixel size, the colour and the
// asset cache's epoch stay the same. LayoutFor raises layoutVersion_ at each new layout, which is
// how Collect learns that its textures are out of date. Moving or fading a label therefore needs
// neither a new layout nor new textures.
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// 0 left/top, 0.5 centre, 1 right/bottom.
float AlignX(TextAlign a) { return float(int(a) % 3) * 0.5f; }
// The alignments count row by row in threes: value 5 gives 5 % 3 = 2, so x = 1 (right), and 5 / 3
// = 1, so y = 0.5 (centre).
float AlignY(TextAlign a) { return float(int(a) / 3) * 0.5f; }
}  // namespace

Label::Label() {
    color_ = Color::Black();
    raycastTarget = false;  // text on a button must not hide the button from the pointer
}

void Label::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    MarkLook();
}

bool Label::MoreFieldsChanged() {
    const Fields n = Now();
    const uint32_t diff = Diff(n.fontSize, seen_.fontSize) | Diff(n.lineSpacing, seen_.lineSpacing) |
                          Diff(n.minSize, seen_.minSize) | Diff(n.maxSize, seen_.maxSize) |
                          uint32_t(n.font != seen_.font) | uint32_t(n.align != seen_.align) |
                          uint32_t(n.wrap != seen_.wrap) | uint32_t(n.shrinkToFit != seen_.shrinkToFit);
    if (diff == 0) return false;
    // The copy is taken only on a difference, so the next poll is quiet again.
    seen_ = n;
    return true;
}

const TextLayout& Label::Layout() const {
    RectTransform* rt = GetRectTransform();
    return LayoutFor(rt ? rt->Size() : Vec2{});
}

// The reference points at the one cached layout, which a later call with another size or changed
// settings overwrites.
const TextLayout& Label::LayoutFor(Vec2 size) const {
    // Each setting that LayOutText receives below must be in this key or compared beside it, as
    // the text is; otherwise changing it would leave the old layout in use. Alignment is absent
    // because only Collect applies it.
    float key[9] = {fontSize, size.x,  size.y,      wrap ? 1.f : 0.f, shrinkToFit ? 1.f : 0.f,
                    minSize,  maxSize, lineSpacing, float(int(font))};
    bool same = layoutValid_ && layoutText_ == text_;
    for (int i = 0; same && i < 9; ++i) same = key[i] == layoutKey_[i];
    if (same) return layout_;
    TextLayoutRequest r;
    r.text = text_;
    r.style = font;
    r.fontSize = fontSize;
    r.boxWidth = size.x;
    r.boxHeight = size.y;
    r.wrap = wrap;
    r.lineSpacing = lineSpacing;
    r.shrinkToFit = shrinkToFit;
    r.minSize = minSize;
    r.maxSize = maxSize;
    layout_ = LayOutText(r);
    layoutText_ = text_;
    for (int i = 0; i < 9; ++i) layoutKey_[i] = key[i];
    layoutValid_ = true;
    ++layoutVersion_;
    return layout_;
}

// Measures the text unwrapped and without the rectangle or the shrink limits, leaving the cached
// layout alone.
Vec2 Label::PreferredSize() const {
    TextLayoutRequest r;
    r.text = text_;
    r.style = font;
    r.fontSize = fontSize;
    r.wrap = false;
    r.lineSpacing = lineSpacing;
    TextLayout l = LayOutText(r);
    return {l.width, l.height};
}

void Label::Collect(const UiDrawContext& ctx, DrawList& out) {
    steady_ = true;
    if (text_.empty()) return;
    Color c = Mul(color_, tint);
    c.a *= ctx.alpha;
    if (c.a <= 0.002f) return;
    // The drawing pass knows the rectangle already: no walk up the parents to find it again.
    const TextLayout& L = LayoutFor({ctx.rect.w, ctx.rect.h});
    // The layout's size, not the field's, since shrinking may have lowered it. At 30 units and a
    // scale of 0.5 the text is rasterised at 15 pixels.
    int px = static_cast<int>(std::lround(L.fontSize * ctx.pixelScale));
    if (px < 1 || ctx.pixelScale <= 0) return;
    const Rect& r = ctx.rect;
    float ax = AlignX(align), ay = AlignY(align);
    // Top of the block, y up.
    float top = r.y + r.h - (r.h - L.height) * ay;
    // The colour goes into the texture at full opacity and the alpha into the draw item, so a fade
    // reuses the textures.
    Color rgb{c.r, c.g, c.b, 1};
    AssetCache& cache = AssetCache::Instance();
    bool fresh = texVersion_ == layoutVersion_ && texPixels_ == px && texColor_ == rgb && texEpoch_ == cache.Epoch() &&
                 lineTextures_.size() == L.lines.size();
    if (!fresh) {
        TextRequest req;
        req.fontPath = Fonts::Path(font);
        req.style = font;
        req.pixelSize = px;
        req.color = rgb;
        // Empty lines keep their null, so indices still match the layout's lines.
        lineTextures_.assign(L.lines.size(), nullptr);
        for (size_t i = 0; i < L.lines.size(); ++i) {
            if (L.lines[i].text.empty()) continue;
            req.text = L.lines[i].text;
            lineTextures_[i] = cache.TextTexture(req);
        }
        texVersion_ = layoutVersion_;
        texPixels_ = px;
        texColor_ = rgb;
        texEpoch_ = cache.Epoch();
    }
    DrawItem item;
    item.kind = DrawKind::Text;
    item.color = {1, 1, 1, c.a};
    for (size_t i = 0; i < L.lines.size(); ++i) {
        const Texture* tex = lineTextures_[i];
        if (!tex) {
            // A line with text but no texture makes the label unsteady, so its items are not
            // reused; an empty line does not count.
            steady_ = steady_ && L.lines[i].text.empty();
            continue;
        }
        // Kept textures skip the lookup, so their use is marked here.
        cache.Touch(tex);
        float lineTop = top - L.lineHeight * float(i);
        // Back from pixels to canvas units: 90 pixels at a scale of 0.5 are 180 units wide.
        float w = tex->Width() / ctx.pixelScale, h = tex->Height() / ctx.pixelScale;
        float left = r.x + (r.w - w) * ax;
        item.texture = tex;
        ctx.Place({left, lineTop - h, w, h}, item);
        out.Add(item);
    }
}

}  // namespace engine
