// World sprites: sorted by order, culled to the view, placed through the main camera.
#include "engine/world/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/world/Camera.h"

namespace engine {
namespace {
// Enabled sprites register in a shared list, and CollectAll, called by the render layer, turns it
// into draw items. It copies the list into the buffer returned here, which keeps its capacity
// between calls, and sorts it by order and then by enabling. Each sprite's world matrix is then
// joined with the main camera's view, and sprites that are invisible or out of view are dropped.
// What is left goes to the draw list from back to front.
std::vector<SpriteRenderer*>& Sorted() {
    static std::vector<SpriteRenderer*> v;
    return v;
}
}  // namespace

void SpriteRenderer::InstallLayer() {
    // Once per engine: the layer belongs to the render system it was added to.
    static unsigned installedFor = 0;
    if (installedFor == Engine::Current().Id()) return;
    installedFor = Engine::Current().Id();
    RenderSystem::Instance().AddLayer(0, [](DrawList& out) { CollectAll(out); });
}

void SpriteRenderer::SetPicture(std::string_view path) { sprite_ = path.empty() ? Sprite() : Sprite::Load(path); }

void SpriteRenderer::OnEnable() {
    serial_ = nextSerial_++;
    all_.push_back(this);
    InstallLayer();
}

void SpriteRenderer::OnDisable() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

Vec2 SpriteRenderer::WorldSizeLocal() const {
    // Both sides must be positive for the explicit size to count: (3, 0) gives the picture's own
    // size, not a width of 3.
    if (size.x > 0 && size.y > 0) return size;
    return sprite_.WorldSize();
}

Rect SpriteRenderer::Bounds() const {
    Affine m = GetTransform().WorldMatrix();
    Vec2 s = WorldSizeLocal();
    Vec2 c[4] = {m.Apply({-s.x / 2, -s.y / 2}), m.Apply({s.x / 2, -s.y / 2}), m.Apply({s.x / 2, s.y / 2}),
                 m.Apply({-s.x / 2, s.y / 2})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // All four corners are needed because rotation can make any of them the extreme one. A 1 by 1
    // box turned by 45 degrees gets bounds about 1.41 wide and high.
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::CollectAll(DrawList& out) {
    Camera* cam = Camera::Main();
    if (!cam) return;
    RenderSystem::Instance().SetClearColor(cam->background);
    auto& sorted = Sorted();
    sorted.assign(all_.begin(), all_.end());
    std::sort(sorted.begin(), sorted.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial_ < b->serial_;
    });
    float k = cam->PixelsPerUnit();
    Vec2 camPos = cam->Position();
    float W = static_cast<float>(Screen::Width()), H = static_cast<float>(Screen::Height());
    // World → window pixels with y up.
    Affine toPixels{k, 0, 0, k, W / 2 - camPos.x * k, H / 2 - camPos.y * k};
    // What is on screen first, so that the pictures drawn for the first time are asked for together.
    static std::vector<std::pair<SpriteRenderer*, DrawItem>> visible;
    visible.clear();
    for (SpriteRenderer* s : sorted) {
        if (!s->sprite_.Valid() || s->color.a <= 0.002f) continue;
        Vec2 sz = s->WorldSizeLocal();
        if (sz.x <= 0 || sz.y <= 0) continue;
        Affine m = toPixels * s->GetTransform().WorldMatrix();
        if (s->flipX || s->flipY) m = m * Affine::TRS({0, 0}, 0, {s->flipX ? -1.0f : 1.0f, s->flipY ? -1.0f : 1.0f});
        DrawItem item;
        PlaceQuad(m, {-sz.x / 2, -sz.y / 2, sz.x, sz.y}, H, item);
        // Off screen: nothing to draw (the map is much wider than the view).
        float reach = 0.5f * (item.size.x + item.size.y);
        if (item.center.x + reach < 0 || item.center.x - reach > W || item.center.y + reach < 0 ||
            item.center.y - reach > H)
            continue;
        visible.emplace_back(s, item);
    }
    for (auto& [s, item] : visible) s->cached_.Ahead(*s->sprite_.Info(), item.size.x, item.size.y);
    // Under a screen that covers the window (a level loading behind its loading screen) a picture still being
    // rasterised is not waited for: it is drawn once it is ready, long before the screen leaves.
    AssetCache& cache = AssetCache::Instance();
    cache.SetWaitForWarming(!RenderSystem::Instance().LayerHiddenLastFrame());
    for (auto& [s, item] : visible) {
        const Texture* tex = s->cached_.Get(*s->sprite_.Info(), item.size.x, item.size.y);
        if (!tex) continue;
        item.texture = tex;
        item.color = s->color;
        out.Add(item);
    }
    cache.SetWaitForWarming(true);
}

}  // namespace engine
