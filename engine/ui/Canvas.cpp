// Canvas scaling to the window and the order in which canvases draw.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// Keeps the enabled canvases in one shared list, from which DrawOrder picks and sorts those that
// draw on their own. OnEnable adds a canvas and hands it a fresh serial; OnDisable and the
// destructor take it out. Scale, size and matrix are worked out from the current window at each
// call, so a resize needs no notice here.
long long nextSerial = 1;
}

void Canvas::Awake() {
    GetRectTransform();
    UiSystem::Instance().Install();
}

void Canvas::OnEnable() {
    serial_ = nextSerial++;
    // Items built before it was switched off must not pass for current ones.
    drawn_.valid = false;
    seenOverride_ = overrideSorting;
    all_.push_back(this);
}

void Canvas::OnDisable() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

// After OnDisable the list no longer holds it, and the erase finds nothing.
Canvas::~Canvas() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

bool Canvas::IsRoot() const {
    for (GameObject* o = Owner().Parent(); o; o = o->Parent())
        if (UiPartsOf(*o).firstCanvas) return false;
    return true;
}

float Canvas::ScaleFor(Vec2 window) {
    if (window.x <= 0 || window.y <= 0) return 1.0f;
    // The tighter side decides: a 540 × 1920 window gives min(0.5, 1) = 0.5, and so a canvas of
    // 1080 × 3840 units.
    return std::min(window.x / kReferenceSize.x, window.y / kReferenceSize.y);
}

float Canvas::ScaleFactor() const { return ScaleFor(Screen::Size()); }

Vec2 Canvas::Size() const {
    float s = ScaleFactor();
    return Screen::Size() / s;
}

RectTransform& Canvas::GetRectTransform() const {
    if (auto* rt = UiPartsOf(Owner()).firstRect) return *rt;
    return Owner().AddComponent<RectTransform>();
}

Affine Canvas::CanvasMatrix() const {
    float s = ScaleFactor();
    // The canvas origin lies at the window's centre: at scale 0.5 in a 540 × 960 window, (100, 0)
    // lands on (320, 480).
    return Affine::TRS(Screen::Size() / 2, 0, {s, s});
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) { return {screen.x, static_cast<float>(Screen::Height()) - screen.y}; }
Vec2 Canvas::WorldToScreen(Vec2 world) { return {world.x, static_cast<float>(Screen::Height()) - world.y}; }

namespace {
// Hierarchy order of two objects of one scene: compare the chains of sibling indices from the root down.
int Chain(const GameObject* o, int* out) {
    int n = 0;
    for (; o && n < 64; o = o->Parent()) out[n++] = o->SiblingIndex();
    return n;
}
bool HierarchyBefore(const GameObject* a, const GameObject* b) {
    int ca[64], cb[64];
    int na = Chain(a, ca), nb = Chain(b, cb);
    // Chain writes the object first and its root last, so both are read from the end.
    for (int i = na - 1, j = nb - 1; i >= 0 && j >= 0; --i, --j)
        if (ca[i] != cb[j]) return ca[i] < cb[j];
    // One chain starts with the whole of the other: the ancestor comes first and draws below its
    // descendant.
    return na < nb;
}
}  // namespace

void Canvas::DrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : all_)
        if (c->IsRoot() || c->overrideSorting) out.push_back(c);
    auto before = [](Canvas* a, Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        // Sibling indices compare only within one scene; across scenes the canvas enabled earlier
        // goes first.
        if (a->Owner().GetScene() == b->Owner().GetScene()) return HierarchyBefore(&a->Owner(), &b->Owner());
        return a->serial_ < b->serial_;
    };
    // A handful of canvases: an insertion sort, stable and, unlike std::stable_sort, without a buffer to
    // allocate every frame.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

}  // namespace engine
