// Drawing an image: stretched, fitted with its proportions, or 9-sliced; a flat rectangle without a picture.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AssetCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void Image::SetPicture(std::string_view path) { sprite_ = path.empty() ? Sprite() : Sprite::Load(path); }

void Image::Collect(const UiDrawContext& ctx, DrawList& out) {
    Color c = Mul(color_, tint);
    c.a *= ctx.alpha;
    if (c.a <= 0.002f) return;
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
    const Texture* tex = cached_.Get(info, r.w * ctx.pixelScale, r.h * ctx.pixelScale);
    if (!tex) return;
    item.texture = tex;
    ctx.Place(r, item);
    out.Add(item);
}

}  // namespace engine
