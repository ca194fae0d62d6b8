// Rectangles from anchors: the parent's rectangle, the anchors' reference point, the pivot and the matrices.
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine {
// Works out rectangles and matrices on demand by walking up the parents. GetRect asks the parent
// for its rectangle and sizes its own from it, and WorldMatrix multiplies the parent's matrix by
// the local one; both recursions end at a root canvas or where no parent rectangle exists.
// Corners, hit tests and world moves build on these two. Computing a matrix also writes the
// derived position into the Transform, even though the query is const.
RectTransform* RectTransform::ParentRect() const {
    GameObject* p = Owner().Parent();
    return p ? UiPartsOf(*p).firstRect : nullptr;
}

// Walks to the top without stopping at a hit, so the outermost canvas wins over nested ones.
Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (GameObject* o = &Owner(); o; o = o->Parent())
        if (auto* c = UiPartsOf(*o).firstCanvas) found = c;
    return found;
}

void RectTransform::OnEnable() { UiSystem::Instance().AddRect(this); }

void RectTransform::OnDisable() {
    // A switched-off rectangle still places its object: it stays polled while the object is shown.
    if (ui_ && (!Owner().ActiveInHierarchy() || IsDestroying())) ui_->RemoveRect(this);
}

void RectTransform::OnDestroy() {
    if (ui_) ui_->RemoveRect(this);
}

// Also when its object is freed without being destroyed first (a screen dropped half-built).
RectTransform::~RectTransform() {
    if (ui_) ui_->RemoveRect(this);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Called for its side effect: it takes in a direct move of the Transform first. Otherwise,
    // with 10 written and the Transform moved to 15, the next read would add those 5 to the new
    // value.
    AnchoredPosition();
    Write(anchoredPosition_, v);
}

void RectTransform::Stretch() {
    Write(anchorMin_, {0, 0});
    Write(anchorMax_, {1, 1});
    Write(sizeDelta_, {0, 0});
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetScale(Vec2 s) {
    Transform& t = Owner().GetTransform();
    t.SetLocalScale({s.x, s.y, t.localScale.z});
}

void RectTransform::SetRotation(float degrees) { Owner().GetTransform().SetLocalRotation(degrees); }

Rect RectTransform::ParentRectInParentUnits() const {
    RectTransform* p = ParentRect();
    return p ? p->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
    if (const Canvas* c = UiPartsOf(Owner()).firstCanvas; c && c->IsRoot()) {
        // Centred on the origin whatever the pivot: a size of 1080 × 1920 gives {-540, -960, 1080,
        // 1920}.
        Vec2 s = c->Size();
        return {-s.x / 2, -s.y / 2, s.x, s.y};
    }
    return RectIn(ParentRectInParentUnits());
}

Vec2 RectTransform::Size() const {
    Rect r = GetRect();
    return {r.w, r.h};
}

// Solves RectIn for the size delta: anchors 0 to 1 in a parent 400 wide and a wanted size of 300
// give -100. An axis other than 0 counts as y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parent = ParentRectInParentUnits();
    Vec2 d = sizeDelta_;
    if (axis == 0)
        d.x = size - (anchorMax_.x - anchorMin_.x) * parent.w;
    else
        d.y = size - (anchorMax_.y - anchorMin_.y) * parent.h;
    Write(sizeDelta_, d);
}

Affine RectTransform::WorldMatrix() const {
    if (const Canvas* c = UiPartsOf(Owner()).firstCanvas; c && c->IsRoot()) return c->CanvasMatrix();
    RectTransform* p = ParentRect();
    // With no parent rectangle the anchors collapse to the world origin, so the anchored position
    // alone places the element.
    if (!p) return LocalMatrix(Rect{});
    return p->WorldMatrix() * LocalMatrix(p->GetRect());
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    Affine m = WorldMatrix();
    Rect r = GetRect();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x + r.w, r.y})};
}

Vec2 RectTransform::WorldPosition() const { return WorldMatrix().Apply({0, 0}); }

void RectTransform::SetWorldPosition(Vec2 world) {
    RectTransform* p = ParentRect();
    if (!p) return;
    Affine parentM = p->WorldMatrix();
    // The move is measured in the parent's units, so a scaled or rotated parent does not distort
    // it.
    Vec2 target = parentM.Inverse().Apply(world);
    Vec2 current = ComputeLocalPosition(p->GetRect());
    SetAnchoredPosition(AnchoredPosition() + (target - current));
}

Rect RectTransform::ScreenRect() const {
    auto c = GetWorldCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Flips y: in a window 1920 high, a top edge at world y 1820 lands at screen y 100.
    float h = static_cast<float>(Screen::Height());
    return {minX, h - maxY, maxX - minX, maxY - minY};
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
    Affine m = WorldMatrix();
    // A zero determinant, as from a scale of 0, has no inverse; local is then left untouched.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    local = m.Inverse().Apply(Canvas::ScreenToWorld(screen));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

}  // namespace engine
