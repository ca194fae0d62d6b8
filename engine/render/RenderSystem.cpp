// Collects the layers into a draw list each frame and draws it only when it differs from the last one shown.
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/AssetCache.h"

namespace engine {

void PlaceQuad(const Affine& m, const Rect& local, float screenHeight, DrawItem& item) {
    constexpr float kDegrees = 180.0f / 3.14159265358979f;
    Vec2 ex{m.a * local.w, m.b * local.w};
    Vec2 ey{m.c * local.h, m.d * local.h};
    Vec2 c = m.Apply({local.x + local.w / 2, local.y + local.h / 2});
    item.center = {c.x, screenHeight - c.y};
    item.size = {ex.Length(), ey.Length()};
    // Most quads are upright: atan2 of (±0, positive) is ±0, which the snap below makes 0 anyway.
    item.rotation = ex.y == 0 && ex.x > 0 ? 0.0f : std::atan2(ex.y, ex.x) * kDegrees;
    if (std::fabs(item.rotation) < 1e-4f) item.rotation = 0;
    item.flipX = false;
    item.flipY = ex.x * ey.y - ex.y * ey.x < 0;
}

void RenderSystem::SetRenderer(Renderer* renderer) {
    renderer_ = renderer;
    AssetCache::Instance().SetRenderer(renderer);
    lists_[presented_].Clear();
    invalid_ = true;
}

int RenderSystem::AddLayer(int order, LayerFn collect) {
    Layer l{nextLayerId_++, order, std::move(collect)};
    auto at =
        std::upper_bound(layers_.begin(), layers_.end(), order, [](int o, const Layer& x) { return o < x.order; });
    layers_.insert(at, std::move(l));
    invalid_ = true;
    return l.id;
}

void RenderSystem::RemoveLayer(int id) {
    layers_.erase(std::remove_if(layers_.begin(), layers_.end(), [id](const Layer& l) { return l.id == id; }),
                  layers_.end());
    invalid_ = true;
}

void RenderSystem::Collect(DrawList& list) {
    list.Clear();
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i].fn(list);
}

namespace {

// Whether the item hides the whole output: an opaque picture, upright, unfaded, unclipped, over every pixel.
bool CoversOutput(const DrawItem& it, float w, float h) {
    if (!it.texture || !it.texture->Opaque() || it.color.a < 1.0f || it.rotation != 0 || it.flipX || it.flipY ||
        it.clip || it.source.w > 0)
        return false;
    // A quad's edges land on whole pixels: whether they are cut or rounded there, it must still cover.
    auto spans = [](float from, float size, float out) {
        const long cut = long(from), edge = std::lround(from);
        return cut <= 0 && cut + long(size) >= long(out) && edge <= 0 && edge + std::lround(size) >= long(out) &&
               std::lround(from + size) >= long(out);
    };
    return spans(it.center.x - it.size.x / 2, it.size.x, w) && spans(it.center.y - it.size.y / 2, it.size.y, h);
}

}  // namespace

void RenderSystem::Draw(const DrawList& list) {
    renderer_->BeginFrame(clear_);
    // What lies under a picture that fills the screen (a screen's background over the one below) is not drawn.
    const auto& items = list.Items();
    const float w = float(renderer_->OutputWidth()), h = float(renderer_->OutputHeight());
    size_t first = items.size();
    while (first > 0 && !CoversOutput(items[first - 1], w, h)) --first;
    if (first > 0) --first;
    for (size_t i = first; i < items.size(); ++i) renderer_->Draw(items[i]);
    renderer_->Stats().drawCalls = static_cast<long long>(items.size() - first);
}

void RenderSystem::RenderFrame() {
    // Built into the list not on screen; the presented one stays to be compared with.
    current_ = 1 - presented_;
    DrawList& list = lists_[current_];
    Collect(list);
    AssetCache& cache = AssetCache::Instance();
    cache.EndFrame();
    if (!renderer_) return;
    if (screenshotsOnly_) {
        ++framesSkipped_;
        renderer_->Stats().skippedFrames++;
        return;
    }
    // Textures let go since the last present may be among those it drew: then that list is not looked at
    // (its pointers are dangling), the frame is simply drawn.
    if (!invalid_ && clear_ == presentedClear_ && presentedEpoch_ == cache.Epoch() && list == lists_[presented_]) {
        ++framesSkipped_;
        renderer_->Stats().skippedFrames++;
        return;
    }
    Draw(list);
    renderer_->Present();
    renderer_->Stats().frames++;
    ++framesDrawn_;
    presented_ = current_;
    presentedClear_ = clear_;
    presentedEpoch_ = cache.Epoch();
    invalid_ = false;
}

bool RenderSystem::Screenshot(const std::string& path) {
    if (!renderer_) return false;
    current_ = 1 - presented_;
    Collect(lists_[current_]);
    Draw(lists_[current_]);
    bool ok = renderer_->SaveScreenshot(path);
    renderer_->Present();
    presented_ = current_;
    presentedClear_ = clear_;
    presentedEpoch_ = AssetCache::Instance().Epoch();
    invalid_ = false;
    return ok;
}

}  // namespace engine
