// Drawing an image: stretched, fitted with its proportions, or 9-sliced; a flat rectangle without a picture.
#include "engine/ui/Image.h"

#include <algorithm>
#include "engine/core/BitCast.h"
#include <cmath>
#include <cstdint>

#include "engine/render/AssetCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Bit for bit, so that a signed zero or a NaN never passes for the value drawn last.
inline bool Same(float a, float b) { return FloatBits(a) == FloatBits(b); }
inline bool Same(const Rect& a, const Rect& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.w, b.w) && Same(a.h, b.h);
}
inline bool Same(const Color& a, const Color& b) {
    return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a);
}
inline bool Same(const Affine& a, const Affine& b) {
    return Same(a.a, b.a) && Same(a.b, b.b) && Same(a.c, b.c) && Same(a.d, b.d) && Same(a.tx, b.tx) && Same(a.ty, b.ty);
}
}  // namespace

bool Image::SameAsMemo(Color c, const UiDrawContext& ctx) const {
    const UiDrawContext& m = memo_.ctx;
    return memo_.valid && memo_.info == sprite_.Info() && memo_.preserveAspect == preserveAspect && !slice.Any() &&
           Same(memo_.color, c) && Same(m.matrix, ctx.matrix) && Same(m.rect, ctx.rect) &&
           Same(m.pixelScale, ctx.pixelScale) && Same(m.screenHeight, ctx.screenHeight) && m.clip == ctx.clip &&
           Same(m.clipRect, ctx.clipRect) && cached_.steady && cached_.info == memo_.info &&
           cached_.epoch == AssetCache::Instance().Epoch();
}

void Image::SetPicture(std::string_view path) { SetSprite(path.empty() ? Sprite() : Sprite::Load(path)); }

void Image::SetSprite(const Sprite& s) {
    const bool same = s.Info() == sprite_.Info() && s.Valid() == sprite_.Valid();
    sprite_ = s;
    if (!same) MarkLook();
}

bool Image::MoreFieldsChanged() {
    const SliceBorders& a = slice;
    const SliceBorders& b = seenSlice_;
    const uint32_t diff = Diff(a.left, b.left) | Diff(a.right, b.right) | Diff(a.top, b.top) |
                          Diff(a.bottom, b.bottom) | uint32_t(preserveAspect != seenPreserveAspect_);
    if (diff == 0) return false;
    seenPreserveAspect_ = preserveAspect;
    seenSlice_ = slice;
    return true;
}

void Image::Collect(const UiDrawContext& ctx, DrawList& out) {
    // Until a picture's texture has settled at its drawn size, the same request may give another texture.
    steady_ = true;
    Color c = Mul(color_, tint);
    c.a *= ctx.alpha;
    if (c.a <= 0.002f) return;
    if (memoPause_ > 0) {
        --memoPause_;
    } else if (SameAsMemo(c, ctx)) {
        // What the picture lookup would do for the same request: mark the texture used.
        AssetCache::Instance().Touch(cached_.texture);
        out.Add(memo_.item);
        return;
    } else if (memo_.valid) {
        // It changed: while it moves, remembering it every frame would only cost; try again in a while.
        memoPause_ = kMemoPause;
    }
    memo_.valid = false;
    Rect r = ctx.rect;
    if (r.w == 0 || r.h == 0) return;
    DrawItem item;
    item.color = c;
    if (!sprite_.Valid()) {
        // A picture that could not be read (logged when it was looked up) shows nothing rather than a blank box.
        if (sprite_.Info()) return;
        item.kind = DrawKind::Fill;
        ctx.Place(r, item);
        out.Add(item);
        return;
    }
    const PictureInfo& info = *sprite_.Info();
    Vec2 nat = info.pixelSize;
    if (slice.Any()) {
        // Corners at one canvas unit per picture pixel, shrunk together when the rectangle is too small.
        const Texture* tex = cached_.Get(info, nat.x * ctx.pixelScale, nat.y * ctx.pixelScale);
        // A texture not there yet (a backend loading it) is asked for again on the next frame.
        steady_ = tex && cached_.steady && tex == cached_.texture;
        if (!tex) return;
        float kx = tex->Width() / nat.x, ky = tex->Height() / nat.y;
        float l = slice.left, rt = slice.right, b = slice.bottom, t = slice.top;
        float fx = (l + rt) > std::fabs(r.w) ? std::fabs(r.w) / (l + rt) : 1.0f;
        float fy = (b + t) > std::fabs(r.h) ? std::fabs(r.h) / (b + t) : 1.0f;
        float dx[4] = {r.x, r.x + l * fx, r.x + r.w - rt * fx, r.x + r.w};
        float dy[4] = {r.y, r.y + b * fy, r.y + r.h - t * fy, r.y + r.h};  // y up
        float sx[4] = {0, l * kx, tex->Width() - rt * kx, float(tex->Width())};
        float sy[4] = {float(tex->Height()), tex->Height() - b * ky, t * ky, 0};  // texture rows run down
        item.texture = tex;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                float w = dx[i + 1] - dx[i], h = dy[j + 1] - dy[j];
                if (w <= 0.01f || h <= 0.01f) continue;
                item.source = {sx[i], sy[j + 1], sx[i + 1] - sx[i], sy[j] - sy[j + 1]};
                if (item.source.w <= 0 || item.source.h <= 0) continue;
                ctx.Place({dx[i], dy[j], w, h}, item);
                out.Add(item);
            }
        return;
    }
    if (preserveAspect && nat.x > 0 && nat.y > 0) {
        float ratio = nat.y / nat.x;
        float w = r.w, h = r.w * ratio;
        if (std::fabs(h) > std::fabs(r.h)) {
            h = r.h;
            w = r.h / ratio;
        }
        r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
    const float pixelW = r.w * ctx.pixelScale, pixelH = r.h * ctx.pixelScale;
    const Texture* tex = cached_.Get(info, pixelW, pixelH);
    steady_ = tex && cached_.steady && tex == cached_.texture;
    if (!tex) return;
    item.texture = tex;
    ctx.Place(r, item);
    out.Add(item);
    // Kept only when the same request would be answered at once by the picture lookup.
    if (memoPause_ == 0 && cached_.steady && tex == cached_.texture && cached_.info == &info && pixelW == pixelW &&
        pixelH == pixelH) {
        memo_.valid = true;
        memo_.color = c;
        memo_.info = &info;
        memo_.preserveAspect = preserveAspect;
        memo_.ctx = ctx;
        memo_.item = item;
    }
}

}  // namespace engine
