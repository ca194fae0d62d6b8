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
    layerEnds_.resize(layers_.size());
    layerLeft_.assign(layers_.size(), false);
    AssetCache& cache = AssetCache::Instance();
    for (size_t i = 0; i < layers_.size(); ++i) {
        collecting_ = layers_[i].id;
        const long long left = cache.LeftToWarm();
        // A held frame waits for no picture (a layer that decides for itself asks LayerHiddenLastFrame).
        cache.SetWaitForWarming(!held_ || recollecting_);
        layers_[i].fn(list);
        cache.SetWaitForWarming(true);
        layerEnds_[i] = list.Items().size();
        layerLeft_[i] = cache.LeftToWarm() != left;
    }
    collecting_ = 0;
}

bool RenderSystem::LayerHiddenLastFrame() const {
    return !recollecting_ && collecting_ != 0 &&
           (held_ || std::find(hidden_.begin(), hidden_.end(), collecting_) != hidden_.end());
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

size_t RenderSystem::FirstVisible(const DrawList& list) const {
    // What lies under a picture that fills the screen (a screen's background over the one below) is not drawn.
    const auto& items = list.Items();
    const float w = float(renderer_->OutputWidth()), h = float(renderer_->OutputHeight());
    size_t first = items.size();
    while (first > 0 && !CoversOutput(items[first - 1], w, h)) --first;
    if (first > 0) --first;
    return first;
}

void RenderSystem::Draw(const DrawList& list) {
    renderer_->BeginFrame(clear_);
    const auto& items = list.Items();
    const size_t first = FirstVisible(list);
    for (size_t i = first; i < items.size(); ++i) renderer_->Draw(items[i]);
    renderer_->Stats().drawCalls = static_cast<long long>(items.size() - first);
    renderer_->Stats().pixelsDrawn = (long long)renderer_->OutputWidth() * renderer_->OutputHeight();
    areas_.clear();
}

namespace {

// More areas than this are merged into fewer, larger ones (each area costs a pass over the items).
constexpr size_t kMaxAreas = 8;
// A partial frame that would draw more than this share of the output draws it whole instead.
constexpr double kMostOfTheFrame = 0.5;

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The window pixels an item may touch: its turned box, widened for the cuts to whole pixels and the filtered
// edges of resampled and turned pictures, within its clip rectangle and the output.
PixelRect Bounds(const DrawItem& it, const PixelRect& output) {
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    constexpr float kMargin = 3;
    float hw = it.size.x / 2, hh = it.size.y / 2;
    if (it.rotation != 0) {
        const float c = std::fabs(std::cos(it.rotation * kRadians)), s = std::fabs(std::sin(it.rotation * kRadians));
        hw = (it.size.x * c + it.size.y * s) / 2;
        hh = (it.size.x * s + it.size.y * c) / 2;
    }
    const float x0 = it.center.x - hw - kMargin, x1 = it.center.x + hw + kMargin;
    const float y0 = it.center.y - hh - kMargin, y1 = it.center.y + hh + kMargin;
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))) return output;
    auto at = [](float v) { return int(std::clamp(v, -1e8f, 1e8f)); };
    PixelRect r{at(std::floor(x0)), at(std::floor(y0)), 0, 0};
    r.w = at(std::ceil(x1)) - r.x;
    r.h = at(std::ceil(y1)) - r.y;
    if (it.clip) {
        const PixelRect c{at(std::floor(it.clipRect.x)), at(std::floor(it.clipRect.y)),
                          at(std::ceil(it.clipRect.w)) + 1, at(std::ceil(it.clipRect.h)) + 1};
        r = Intersect(r, c);
    }
    return Intersect(r, output);
}

// Adds an area, merged with those it touches; too many are merged, the pair that grows least first.
void AddArea(std::vector<PixelRect>& areas, PixelRect r) {
    if (r.Empty()) return;
    for (size_t i = 0; i < areas.size();) {
        const PixelRect& e = areas[i];
        const PixelRect grown{e.x - 1, e.y - 1, e.w + 2, e.h + 2};
        if (!Intersect(grown, r).Empty()) {
            r = Union(r, e);
            areas.erase(areas.begin() + long(i));
            i = 0;
        } else {
            ++i;
        }
    }
    areas.push_back(r);
    while (areas.size() > kMaxAreas) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j) {
                const long long growth = Union(areas[i], areas[j]).Area() - areas[i].Area() - areas[j].Area();
                if (best < 0 || growth < best) best = growth, bi = i, bj = j;
            }
        const PixelRect merged = Union(areas[bi], areas[bj]);
        areas.erase(areas.begin() + long(bj));
        areas.erase(areas.begin() + long(bi));
        AddArea(areas, merged);
    }
}

}  // namespace

bool RenderSystem::DrawChanges(const DrawList& list) {
    const auto& was = lists_[presented_].Items();
    const auto& now = list.Items();
    const PixelRect output{0, 0, renderer_->OutputWidth(), renderer_->OutputHeight()};
    // The items that differ: after the common start and end, pair by pair when as many were and are there,
    // otherwise all of both middles.
    size_t head = 0;
    while (head < was.size() && head < now.size() && was[head] == now[head]) ++head;
    size_t tail = 0;
    while (tail < was.size() - head && tail < now.size() - head &&
           was[was.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const size_t oldMiddle = was.size() - head - tail, newMiddle = now.size() - head - tail;
    areas_.clear();
    if (oldMiddle == newMiddle) {
        for (size_t i = head; i < head + newMiddle; ++i)
            if (!(was[i] == now[i])) {
                AddArea(areas_, Bounds(was[i], output));
                AddArea(areas_, Bounds(now[i], output));
            }
    } else {
        for (size_t i = head; i < head + oldMiddle; ++i) AddArea(areas_, Bounds(was[i], output));
        for (size_t i = head; i < head + newMiddle; ++i) AddArea(areas_, Bounds(now[i], output));
    }
    const size_t first = FirstVisible(list);
    bounds_.resize(now.size());
    for (size_t i = first; i < now.size(); ++i) bounds_[i] = Bounds(now[i], output);
    // An item that the backend draws otherwise when an area cuts it gets into an area whole.
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t i = first; i < now.size() && !grown; ++i)
            for (const PixelRect& a : areas_)
                if (!Intersect(a, bounds_[i]).Empty() && !Contains(a, bounds_[i]) && !renderer_->SameWhenCut(now[i])) {
                    AddArea(areas_, bounds_[i]);
                    grown = true;
                    break;
                }
    }
    long long pixels = 0;
    for (const PixelRect& a : areas_) pixels += a.Area();
    if (pixels > (long long)(kMostOfTheFrame * double(output.Area()))) {
        areas_.clear();
        return false;
    }
    long long calls = 0;
    for (const PixelRect& a : areas_) {
        renderer_->BeginArea(clear_, a);
        for (size_t i = first; i < now.size(); ++i)
            if (!Intersect(a, bounds_[i]).Empty()) {
                renderer_->Draw(now[i]);
                ++calls;
            }
        renderer_->EndArea();
    }
    renderer_->Stats().drawCalls = calls;
    renderer_->Stats().pixelsDrawn = pixels;
    renderer_->Stats().partialFrames++;
    return true;
}

void RenderSystem::RenderFrame() {
    // Built into the list not on screen; the presented one stays to be compared with.
    current_ = 1 - presented_;
    DrawList& list = lists_[current_];
    AssetCache& cache = AssetCache::Instance();
    Collect(list);
    hidden_.clear();
    if (renderer_) {
        const size_t first = FirstVisible(list);
        const bool covered = first < list.Items().size() &&
                             CoversOutput(list.Items()[first], float(renderer_->OutputWidth()),
                                          float(renderer_->OutputHeight()));
        bool leftSeen = false;
        for (size_t i = 0; i < layers_.size(); ++i) {
            const bool hidden = covered && layerEnds_[i] <= first;
            if (hidden) hidden_.push_back(layers_[i].id);
            leftSeen = leftSeen || (layerLeft_[i] && !hidden);
        }
        leftLastFrame_ = std::find(layerLeft_.begin(), layerLeft_.end(), true) != layerLeft_.end();
        // A layer that left pictures to their threads turned out to be seen: collected again, waiting for them
        // (a held frame is seen by no one).
        if (leftSeen && !held_) {
            recollecting_ = true;
            Collect(list);
            recollecting_ = false;
            leftLastFrame_ = false;
        }
    }
    cache.EndFrame();
    if (!renderer_) return;
    if (screenshotsOnly_ || held_) {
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
    // Where the picture stays between frames, only what changed is drawn (the last frame is still there).
    if (partialAllowed_ && !invalid_ && clear_ == presentedClear_ && presentedEpoch_ == cache.Epoch() &&
        renderer_->DrawsPartly() && DrawChanges(list)) {
        renderer_->PresentAreas(areas_.data(), areas_.size());
    } else {
        Draw(list);
        renderer_->Present();
    }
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
    recollecting_ = true;  // every picture waited for
    Collect(lists_[current_]);
    recollecting_ = false;
    // Always whole: the picture saved is the frame as drawn from nothing.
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
