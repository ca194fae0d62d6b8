// Screen input and drawing: the canvas traversal (draw in hierarchy order, hit-test in reverse), button
// presses per finger, text-entry focus, and the layout pass.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include "engine/core/BitCast.h"
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/AssetCache.h"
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

// An object counts as being under itself, so a press on the keypad's own root passes as well as
// one on a key inside it.
bool IsUnder(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// The root of the determinant is the geometric mean of the two axis scales: a matrix scaling by 2
// and 8 gives 4. Mirroring makes the determinant negative, hence the absolute value.
float PixelScale(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// The context a canvas starts from: its matrix and rectangle and the groups above it (nested canvases).
bool CanvasStart(Canvas* canvas, UiDrawContext& ctx, bool& interactable, bool& blocks) {
    RectTransform& rt = canvas->GetRectTransform();
    ctx.matrix = rt.WorldMatrix();
    ctx.rect = rt.GetRect();
    ctx.alpha = 1;
    interactable = true;
    blocks = true;
    // Starts at the parent because Visit and HitVisit apply the canvas object's own group
    // themselves. Counting it here too would turn an alpha of 0.5 into 0.25.
    for (GameObject* o = canvas->Owner().Parent(); o; o = o->Parent())
        if (auto* g = UiPartsOf(*o).firstGroup; g && g->IsActiveAndEnabled()) {
            ctx.alpha *= g->alpha;
            interactable = interactable && g->interactable;
            blocks = blocks && g->blocksRaycasts;
        }
    return true;
}

// Compares bit patterns rather than values: a NaN equals itself, so it does not force a new build
// every frame, while 0 and -0 differ, which costs no more than one extra build.
inline bool Bits(float a, float b) { return FloatBits(a) == FloatBits(b); }
// pixelScale is left out because Visit derives it from the matrix, and clipRect because Collect
// leaves it at its default.
bool SameStart(const UiDrawContext& a, const UiDrawContext& b) {
    const Affine &m = a.matrix, &n = b.matrix;
    return Bits(m.a, n.a) && Bits(m.b, n.b) && Bits(m.c, n.c) && Bits(m.d, n.d) && Bits(m.tx, n.tx) &&
           Bits(m.ty, n.ty) && Bits(a.rect.x, b.rect.x) && Bits(a.rect.y, b.rect.y) && Bits(a.rect.w, b.rect.w) &&
           Bits(a.rect.h, b.rect.h) && Bits(a.alpha, b.alpha) && Bits(a.screenHeight, b.screenHeight) &&
           a.clip == b.clip;
}

// Starts at 1, so no built list is numbered 0, the gen of a Drawn that has not been filled yet.
uint64_t nextGen = 1;

// One canvas list being built from the one before.
struct Building {
    // Must be a different vector from the one being filled, as ranges are copied out of it while
    // `out` grows.
    const std::vector<DrawItem>& old;
    DrawList& out;
    uint64_t oldGen, gen, builtAt;
    UiSystem::Stats& stats;
    const AssetCache& cache;
};

// Adds the element's draw items and those below it; returns whether they are steady (all textures settled).
// `parentSame`: the context handed down is the one handed down when the last list was built.
bool Visit(GameObject& o, const UiDrawContext& parent, bool start, bool parentSame, Building& b) {
    // Elements that draw nothing count as steady, so a hidden child does not keep its ancestors
    // from being copied.
    if (!o.ActiveSelf() || o.IsDestroying()) return true;
    const UiParts& p = UiPartsOf(o);
    if (!p.rect) return true;
    if (!start && p.canvas && p.canvas->overrideSorting) return true;  // drawn in its own turn
    const Transform& t = o.GetTransform();
    UiParts::Drawn& d = p.drawn;
    const auto begin = static_cast<uint32_t>(b.out.Size());
    // The recorded range indexes the list numbered d.gen, so it means something only if that is
    // the very list held in b.old. The inherited context must match too, since it is baked into
    // the items.
    const bool known = parentSame && d.gen == b.oldGen;
    // An unsteady range is collected again even when no object changed, because its graphics may
    // still give different items.
    if (known && d.steady && t.SubtreeChanged() <= b.builtAt) {
        // Nothing here or below changed: the same items again.
        b.out.AddRange(b.old.data() + d.begin, b.old.data() + d.end);
        // Copied items bypass the graphics' Collect, so the cache is told about their textures
        // here.
        for (uint32_t i = d.begin; i < d.end; ++i) b.cache.Touch(b.old[i].texture);
        // Only the top of a copied subtree gets the new gen. If list 6 copies A whole, its child B
        // still says 5; when A itself changes for list 7, B does not match 6 and is worked out
        // afresh, since its range points into an older list.
        d = {b.gen, begin, static_cast<uint32_t>(b.out.Size()), true};
        ++b.stats.elementsReused;
        return true;
    }
    ++b.stats.elementsBuilt;
    // Looks at this object's own stamp, not the subtree's: if just one child changed, its siblings
    // still get an unchanged context and can be copied. If this object changed, everything below
    // it is worked out again.
    const bool same = known && t.Changed() <= b.builtAt;
    UiDrawContext ctx = parent;
    // The canvas's own object skips this step: CanvasStart has already put its matrix and
    // rectangle into the context.
    if (!start) {
        ctx.matrix = parent.matrix * p.rect->LocalMatrix(parent.rect);
        ctx.rect = p.rect->RectIn(parent.rect);
    }
    if (p.group) ctx.alpha *= p.group->alpha;
    // Alpha multiplies down the tree, so groups of 0.02 and 0.05 give 0.001 and the whole subtree
    // is dropped. The empty range is recorded as steady and costs nothing on later frames until
    // something in the subtree is marked.
    if (ctx.alpha <= 0.002f) {
        d = {b.gen, begin, begin, true};
        return true;
    }
    ctx.pixelScale = PixelScale(ctx.matrix);
    bool steady = true;
    // The element's own graphics go in before its children's items, which puts the children on
    // top.
    for (int i = 0; i < p.graphicCount; ++i) {
        p.graphics[i]->Collect(ctx, b.out);
        steady = p.graphics[i]->Steady() && steady;
    }
    // Visit stands on the left of && so that it runs for every child. With the operands swapped,
    // one unsteady child would stop all later siblings from being drawn.
    for (size_t i = 0; i < o.ChildCount(); ++i) steady = Visit(*o.Child(i), ctx, false, same, b) && steady;
    d = {b.gen, begin, static_cast<uint32_t>(b.out.Size()), steady};
    return steady;
}

// Carries no alpha: a faded-out element can still be hit unless its group stops blocking raycasts.
struct HitContext {
    Affine matrix;
    Rect rect;
    bool interactable;
};

// With `all` null, returns the topmost target and writes its state to `interactable`. With `all`
// given, appends each target in topmost-first order and returns null throughout, so that the
// search runs on; `interactable` is then left untouched.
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
        // Takes the whole subtree out of the hit test; a group further down that blocks raycasts
        // cannot bring its part back.
        if (!p.group->blocksRaycasts) return nullptr;
        ctx.interactable = ctx.interactable && p.group->interactable;
    }
    // Later children draw on top: they are hit first, and before their parent.
    for (size_t i = o.ChildCount(); i-- > 0;) {
        if (GameObject* h = HitVisit(*o.Child(i), ctx, false, world, interactable, all)) return h;
    }
    // A button or text input makes its rectangle a target even when none of its graphics is one.
    bool target = p.button || p.input;
    for (int i = 0; i < p.graphicCount && !target; ++i) target = p.graphics[i]->raycastTarget;
    if (!target) return nullptr;
    float det = ctx.matrix.a * ctx.matrix.d - ctx.matrix.b * ctx.matrix.c;
    // A matrix collapsed by a zero scale has no inverse, so the point cannot be brought into local
    // units.
    if (std::fabs(det) < 1e-12f) return nullptr;
    Vec2 local = ctx.matrix.Inverse().Apply(world);
    // Only this element's own rectangle is tested, after its children had their turn, so a child
    // sticking out of its parent can still be hit there.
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
    // What outlives the system (an object held after its engine went) does not reach back into it.
    auto forget = [](auto& list) {
        for (auto* item : list) {
            item->registry_ = -1;
            item->ui_ = nullptr;
        }
    };
    forget(rects_);
    forget(graphics_);
    forget(groups_);
    for (LayoutGroup* l : layouts_) l->ui_ = nullptr;
    if (!installed_) return;
    // The handler is cleared only if it is still this system; another one may have taken its place
    // since.
    if (Input::Instance().GetUiHandler() == this) Input::Instance().SetUiHandler(nullptr);
}

void UiSystem::RunLayoutIfInstalled() {
    if (installed_) RunLayout();
}

void UiSystem::Install() {
    // A second pass would add another layer and draw the whole UI twice.
    if (installed_) return;
    installed_ = true;
    Input::Instance().SetUiHandler(this);
    RenderSystem::Instance().AddLayer(100, [this](DrawList& out) { Collect(out); });
}

void UiSystem::AddLayout(LayoutGroup* layout) {
    // A layout listed twice would be run twice in each layout pass.
    if (std::find(layouts_.begin(), layouts_.end(), layout) == layouts_.end()) layouts_.push_back(layout);
    layout->ui_ = this;
}

void UiSystem::RemoveLayout(LayoutGroup* layout) {
    // Keeps the remaining layouts in order, which RunLayout relies on for layouts of equal depth.
    layouts_.erase(std::remove(layouts_.begin(), layouts_.end(), layout), layouts_.end());
    layout->ui_ = nullptr;
}

template <class T>
void UiSystem::Register(std::vector<T*>& list, T* item) {
    if (item->registry_ >= 0) return;
    item->registry_ = static_cast<int>(list.size());
    item->ui_ = this;
    list.push_back(item);
}
template <class T>
void UiSystem::Unregister(std::vector<T*>& list, T* item) {
    const int at = item->registry_;
    if (at < 0) return;
    item->registry_ = -1;
    item->ui_ = nullptr;
    if (at >= static_cast<int>(list.size()) || list[at] != item) return;
    list[at] = list.back();
    list[at]->registry_ = at;
    list.pop_back();
}

void UiSystem::AddRect(RectTransform* r) { Register(rects_, r); }
void UiSystem::RemoveRect(RectTransform* r) { Unregister(rects_, r); }
void UiSystem::AddGraphic(Graphic* g) { Register(graphics_, g); }
void UiSystem::RemoveGraphic(Graphic* g) { Unregister(graphics_, g); }
void UiSystem::AddGroup(CanvasGroup* g) { Register(groups_, g); }
void UiSystem::RemoveGroup(CanvasGroup* g) { Unregister(groups_, g); }

void UiSystem::Poll() {
    for (RectTransform* r : rects_) r->Poll();
    for (Graphic* g : graphics_) g->Poll();
    for (CanvasGroup* g : groups_) g->Poll();
    for (Canvas* c : Canvas::All())
        if (c->overrideSorting != c->seenOverride_) {
            // Switching this flag moves the nested canvas's items between its own list and the
            // enclosing canvas's, so the object is marked to have the enclosing list built again.
            c->seenOverride_ = c->overrideSorting;
            c->Owner().GetTransform().MarkChanged();
        }
}

void UiSystem::RunLayout() {
    // Outer layouts first, so that inner ones see their final rectangle.
    layoutOrder_.clear();
    for (LayoutGroup* l : layouts_) {
        int depth = 0;
        for (GameObject* o = l->Owner().Parent(); o; o = o->Parent()) ++depth;
        // Filled in registration order, which the insertion sort below keeps among equals: depths
        // 2, 0, 1, 0 become 0, 0, 1, 2 with the first-registered 0 still in front.
        layoutOrder_.emplace_back(depth, l);
    }
    // Stable by depth, without the buffer std::stable_sort would allocate every frame.
    for (size_t i = 1; i < layoutOrder_.size(); ++i)
        for (size_t j = i; j > 0 && layoutOrder_[j].first < layoutOrder_[j - 1].first; --j)
            std::swap(layoutOrder_[j], layoutOrder_[j - 1]);
    for (auto& [depth, l] : layoutOrder_) {
        if (l->ApplyIfChanged())
            ++stats_.layoutsApplied;
        else
            ++stats_.layoutsSkipped;
    }
}

void UiSystem::Collect(DrawList& out) {
    // Once a frame, before drawing: whatever wrote a public field this frame (a tween, game code, a layout-stage
    // hook, a test before its screenshot) has written it by now. The layouts look at their own children earlier.
    Poll();
    // Taken after Poll, so that the marks Poll has just made are covered by this build and do not
    // cause another one next frame.
    const uint64_t stamp = Transform::TakeStamp();
    const AssetCache& cache = AssetCache::Instance();
    const uint64_t epoch = cache.Epoch();
    Canvas::DrawOrder(canvases_);
    for (Canvas* canvas : canvases_) {
        UiDrawContext ctx;
        bool interactable, blocks;
        CanvasStart(canvas, ctx, interactable, blocks);
        // CanvasStart does not set this, and it has to be in place before SameStart compares it: a
        // new window height rebuilds every canvas.
        ctx.screenHeight = static_cast<float>(Screen::Height());
        Canvas::Drawn& c = canvas->drawn_;
        GameObject& root = canvas->Owner();
        // When this is false nothing in the canvas is copied: Visit hands it down as parentSame,
        // and every element below is worked out again.
        const bool same = c.valid && c.epoch == epoch && SameStart(ctx, c.start);
        const UiParts::Drawn& rootDrawn = UiPartsOf(root).drawn;
        std::vector<DrawItem>& last = c.items[c.current];
        if (same && rootDrawn.gen == c.gen && rootDrawn.steady && root.GetTransform().SubtreeChanged() <= c.at) {
            out.AddRange(last.data(), last.data() + last.size());
            for (const DrawItem& it : last) cache.Touch(it.texture);
            // Nothing was newer than the old stamp, so it can move forward without a build.
            c.at = stamp;
            ++stats_.canvasesReused;
            continue;
        }
        // Built into the other list, copying from this one what did not change.
        DrawList built;
        // The two lists take turns: with current at 0, items[0] is read while items[1] is filled,
        // then current becomes 1. Swapping the vector in and out reuses its storage.
        built.Swap(c.items[1 - c.current]);
        built.Clear();
        Building b{last, built, c.gen, nextGen++, c.at, stats_, cache};
        Visit(root, ctx, true, same, b);
        out.AddRange(built.Items().data(), built.Items().data() + built.Size());
        built.Swap(c.items[1 - c.current]);
        c.current = 1 - c.current;
        c.gen = b.gen;
        c.at = stamp;
        c.epoch = epoch;
        // Visit works on copies of the context, so this is still the one the canvas started from,
        // ready for the next SameStart.
        c.start = ctx;
        c.valid = true;
        ++stats_.canvasesBuilt;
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
        // Only groups above the canvas are known here; a group on the canvas itself is checked by
        // HitVisit. Either way the search goes on to the canvas beneath.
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
        // A disabled handler does not swallow the press: the search carries on upwards.
        if (auto* p = o->GetComponent<UiPress>(); p && p->IsActiveAndEnabled()) return p;
        // Checked after the handler, so one on the canvas object itself still counts, but a nested
        // canvas never passes a press to the canvas around it.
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
        // Button and text input are looked up separately, each being the nearest enabled one up to
        // and including the canvas object. For a label inside a button, `object` is the label and
        // `button` the button.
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
        // Never reports being done, so the elements of lower canvases follow those of the higher
        // ones.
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
            // Comes before the early return below, so that a press on empty space also takes the
            // focus away.
            if (TextInput* f = TextInput::Focused()) {
                bool keep = hit.textInput == f || (f->Keypad() && hit.object && IsUnder(hit.object, f->Keypad()));
                if (!keep) f->Blur();
            }
            if (!hit.object) return false;
            // Finger 0 is the mouse; the others are fingers on a touch screen.
            if (hit.textInput && hit.interactable && hit.textInput->interactable) hit.textInput->Focus(e.fingerId != 0);
            // Recorded even without a button, so that the UI also takes this finger's moves and
            // its release.
            Press press{e.fingerId, {}};
            if (hit.button && hit.interactable && hit.button->IsInteractable()) {
                // Held weakly because the button may be destroyed while the finger is still down.
                press.button = Weak<Button>(hit.button);
                hit.button->PointerDown();
            }
            // Stored before the press listeners run, so that a listener cancelling this finger
            // finds its press.
            presses_.push_back(press);
            if (hit.interactable)
                if (UiPress* handler = NearestPressHandler(hit.object)) handler->FirePress();
            return true;
        }
        case PointerEvent::Type::Move:
            // The finger stays with the UI even after sliding off the element it pressed.
            return found != presses_.end();
        case PointerEvent::Type::Up: {
            if (found == presses_.end()) return false;
            // Copied and erased first, because PointerUp may run code that changes presses_ and
            // would leave `found` dangling.
            Press press = *found;
            presses_.erase(found);
            if (Button* b = press.button.Get()) {
                UiHit hit = Raycast(e.screen);
                // Pressing A and releasing over B gives A a release without a click and B nothing
                // at all.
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
    // Taken out before the erase, which invalidates `found`; the button is then released without a
    // click.
    Weak<Button> button = found->button;
    presses_.erase(found);
    if (Button* b = button.Get()) b->PointerUp(false);
}

bool UiSystem::OnKey(const KeyEvent& e) {
    TextInput* f = TextInput::Focused();
    // Without a focused text input the key is reported as not taken.
    return f && f->HandleKey(e);
}

}  // namespace engine
