// Screen input and drawing: the canvas traversal (draw in hierarchy order, hit-test in reverse), button
// presses per finger, text-entry focus, and the layout pass.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiPress.h"

namespace engine {
namespace {

bool IsUnder(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

float PixelScale(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// The context a canvas starts from: its matrix and rectangle and the groups above it (nested canvases).
bool CanvasStart(Canvas* canvas, UiDrawContext& ctx, bool& interactable, bool& blocks) {
    RectTransform& rt = canvas->GetRectTransform();
    ctx.matrix = rt.WorldMatrix();
    ctx.rect = rt.GetRect();
    ctx.alpha = 1;
    interactable = true;
    blocks = true;
    for (GameObject* o = canvas->Owner().Parent(); o; o = o->Parent())
        if (auto* g = UiPartsOf(*o).firstGroup; g && g->IsActiveAndEnabled()) {
            ctx.alpha *= g->alpha;
            interactable = interactable && g->interactable;
            blocks = blocks && g->blocksRaycasts;
        }
    return true;
}

void Visit(GameObject& o, const UiDrawContext& parent, bool start, DrawList& out) {
    if (!o.ActiveSelf() || o.IsDestroying()) return;
    const UiParts& p = UiPartsOf(o);
    if (!p.rect) return;
    if (!start && p.canvas && p.canvas->overrideSorting) return;  // drawn in its own turn
    UiDrawContext ctx = parent;
    if (!start) {
        ctx.matrix = parent.matrix * p.rect->LocalMatrix(parent.rect);
        ctx.rect = p.rect->RectIn(parent.rect);
    }
    if (p.group) ctx.alpha *= p.group->alpha;
    if (ctx.alpha <= 0.002f) return;
    ctx.pixelScale = PixelScale(ctx.matrix);
    for (int i = 0; i < p.graphicCount; ++i) p.graphics[i]->Collect(ctx, out);
    for (size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), ctx, false, out);
}

struct HitContext {
    Affine matrix;
    Rect rect;
    bool interactable;
};

GameObject* HitVisit(GameObject& o, const HitContext& parent, bool start, Vec2 world, bool& interactable,
                     std::vector<GameObject*>* all) {
    if (!o.ActiveSelf() || o.IsDestroying()) return nullptr;
    const UiParts& p = UiPartsOf(o);
    if (!p.rect) return nullptr;
    if (!start && p.canvas && p.canvas->overrideSorting) return nullptr;
    HitContext ctx = parent;
    if (!start) {
        ctx.matrix = parent.matrix * p.rect->LocalMatrix(parent.rect);
        ctx.rect = p.rect->RectIn(parent.rect);
    }
    if (p.group) {
        if (!p.group->blocksRaycasts) return nullptr;
        ctx.interactable = ctx.interactable && p.group->interactable;
    }
    // Later children draw on top: they are hit first, and before their parent.
    for (size_t i = o.ChildCount(); i-- > 0;) {
        if (GameObject* h = HitVisit(*o.Child(i), ctx, false, world, interactable, all)) return h;
    }
    bool target = p.button || p.input;
    for (int i = 0; i < p.graphicCount && !target; ++i) target = p.graphics[i]->raycastTarget;
    if (!target) return nullptr;
    float det = ctx.matrix.a * ctx.matrix.d - ctx.matrix.b * ctx.matrix.c;
    if (std::fabs(det) < 1e-12f) return nullptr;
    Vec2 local = ctx.matrix.Inverse().Apply(world);
    if (!ctx.rect.Contains(local)) return nullptr;
    if (all) {
        all->push_back(&o);
        return nullptr;
    }
    interactable = ctx.interactable;
    return &o;
}

}  // namespace

void UiDrawContext::Place(const Rect& local, DrawItem& item) const {
    PlaceQuad(matrix, local, screenHeight, item);
    item.clip = clip;
    item.clipRect = clipRect;
}

UiSystem::~UiSystem() {
    if (!installed_) return;
    if (Input::Instance().GetUiHandler() == this) Input::Instance().SetUiHandler(nullptr);
}

void UiSystem::RunLayoutIfInstalled() {
    if (installed_) RunLayout();
}

void UiSystem::Install() {
    if (installed_) return;
    installed_ = true;
    Input::Instance().SetUiHandler(this);
    RenderSystem::Instance().AddLayer(100, [this](DrawList& out) { Collect(out); });
}

void UiSystem::AddLayout(LayoutGroup* layout) {
    if (std::find(layouts_.begin(), layouts_.end(), layout) == layouts_.end()) layouts_.push_back(layout);
}

void UiSystem::RemoveLayout(LayoutGroup* layout) {
    layouts_.erase(std::remove(layouts_.begin(), layouts_.end(), layout), layouts_.end());
}

void UiSystem::RunLayout() {
    // Outer layouts first, so that inner ones see their final rectangle.
    layoutOrder_.clear();
    for (LayoutGroup* l : layouts_) {
        int depth = 0;
        for (GameObject* o = l->Owner().Parent(); o; o = o->Parent()) ++depth;
        layoutOrder_.emplace_back(depth, l);
    }
    // Stable by depth, without the buffer std::stable_sort would allocate every frame.
    for (size_t i = 1; i < layoutOrder_.size(); ++i)
        for (size_t j = i; j > 0 && layoutOrder_[j].first < layoutOrder_[j - 1].first; --j)
            std::swap(layoutOrder_[j], layoutOrder_[j - 1]);
    for (auto& [depth, l] : layoutOrder_) l->Apply();
}

void UiSystem::Collect(DrawList& out) {
    Canvas::DrawOrder(canvases_);
    for (Canvas* canvas : canvases_) {
        UiDrawContext ctx;
        bool interactable, blocks;
        CanvasStart(canvas, ctx, interactable, blocks);
        ctx.screenHeight = static_cast<float>(Screen::Height());
        Visit(canvas->Owner(), ctx, true, out);
    }
}

namespace {

// Visits the canvases that take input, topmost first, until `visit` says it is done.
template <class Visit>
void ForEachBlockingCanvas(Vec2 screen, Visit visit) {
    std::vector<Canvas*> order;
    Canvas::DrawOrder(order);
    Vec2 world = Canvas::ScreenToWorld(screen);
    for (size_t i = order.size(); i-- > 0;) {
        UiDrawContext start;
        bool interactable, blocks;
        CanvasStart(order[i], start, interactable, blocks);
        if (!blocks) continue;
        HitContext ctx{start.matrix, start.rect, interactable};
        if (visit(*order[i], ctx, world)) return;
    }
}

}  // namespace

namespace {
// Looked up only for a press (not in every hit test): up from the element hit, to its canvas.
UiPress* NearestPressHandler(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent()) {
        if (auto* p = o->GetComponent<UiPress>(); p && p->IsActiveAndEnabled()) return p;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}
}  // namespace

UiHit UiSystem::Raycast(Vec2 screen) const {
    UiHit hit;
    ForEachBlockingCanvas(screen, [&](Canvas& canvas, HitContext& ctx, Vec2 world) {
        bool hitInteractable = true;
        GameObject* h = HitVisit(canvas.Owner(), ctx, true, world, hitInteractable, nullptr);
        if (!h) return false;
        hit.object = h;
        hit.interactable = hitInteractable;
        for (GameObject* o = h; o; o = o->Parent()) {
            if (!hit.button)
                if (auto* b = UiPartsOf(*o).firstButton; b && b->IsActiveAndEnabled()) hit.button = b;
            if (!hit.textInput)
                if (auto* t = UiPartsOf(*o).firstInput; t && t->IsActiveAndEnabled()) hit.textInput = t;
            if (o == &canvas.Owner()) break;
        }
        return true;
    });
    return hit;
}

std::vector<GameObject*> UiSystem::RaycastAll(Vec2 screen) const {
    std::vector<GameObject*> all;
    ForEachBlockingCanvas(screen, [&](Canvas& canvas, HitContext& ctx, Vec2 world) {
        bool ignored = true;
        std::vector<GameObject*> found;
        HitVisit(canvas.Owner(), ctx, true, world, ignored, &found);
        all.insert(all.end(), found.begin(), found.end());
        return false;
    });
    return all;
}

bool UiSystem::IsPointerOverUI(Vec2 screen) const { return Raycast(screen).object != nullptr; }

bool UiSystem::OnPointer(const PointerEvent& e) {
    auto found =
        std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == e.fingerId; });
    switch (e.type) {
        case PointerEvent::Type::Down: {
            if (found != presses_.end()) {
                // A down without its up (a lost release): let the old press go without a click.
                if (Button* b = found->button.Get()) b->PointerUp(false);
                presses_.erase(found);
            }
            UiHit hit = Raycast(e.screen);
            if (TextInput* f = TextInput::Focused()) {
                bool keep = hit.textInput == f || (f->Keypad() && hit.object && IsUnder(hit.object, f->Keypad()));
                if (!keep) f->Blur();
            }
            if (!hit.object) return false;
            if (hit.textInput && hit.interactable && hit.textInput->interactable) hit.textInput->Focus();
            Press press{e.fingerId, {}};
            if (hit.button && hit.interactable && hit.button->IsInteractable()) {
                press.button = Weak<Button>(hit.button);
                hit.button->PointerDown();
            }
            presses_.push_back(press);
            if (hit.interactable)
                if (UiPress* handler = NearestPressHandler(hit.object)) handler->FirePress();
            return true;
        }
        case PointerEvent::Type::Move:
            return found != presses_.end();
        case PointerEvent::Type::Up: {
            if (found == presses_.end()) return false;
            Press press = *found;
            presses_.erase(found);
            if (Button* b = press.button.Get()) {
                UiHit hit = Raycast(e.screen);
                bool click = hit.button == b && hit.interactable;
                b->PointerUp(click);
            }
            return true;
        }
    }
    return false;
}

void UiSystem::CancelPointer(int fingerId) {
    auto found = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == fingerId; });
    if (found == presses_.end()) return;
    Weak<Button> button = found->button;
    presses_.erase(found);
    if (Button* b = button.Get()) b->PointerUp(false);
}

bool UiSystem::OnKey(const KeyEvent& e) {
    TextInput* f = TextInput::Focused();
    return f && f->HandleKey(e);
}

}  // namespace engine
