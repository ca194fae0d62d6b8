// World tap targets: hit testing through the main camera, and press/tap per finger.
#include "engine/world/Collider.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

// Enabled colliders stand in one shared list, and ColliderInput feeds them from pointer events. A
// finger going down runs HitTest, fires the press listeners of the collider found and remembers
// that collider by finger id. The release looks the press up again and fires the tap listeners if
// the same collider is still the one hit. Press and tap listeners share one list and one id
// counter, so RemoveListener needs nothing but the id.
int Collider::AddOnPress(std::function<void()> f) {
    listeners_.push_back({nextId_, false, std::move(f)});
    return nextId_++;
}

int Collider::AddOnTap(std::function<void()> f) {
    listeners_.push_back({nextId_, true, std::move(f)});
    return nextId_++;
}

void Collider::RemoveListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
        listeners_.end());
}

void Collider::OnEnable() {
    // A fresh serial at every enabling puts a re-enabled collider above the others of equal order
    // in HitTest.
    serial_ = nextSerial_++;
    all_.push_back(this);
    ColliderInput::Instance().Install();
}

void Collider::OnDisable() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

bool Collider::ContainsWorld(Vec2 world) const {
    Affine m = GetTransform().WorldMatrix();
    // A zero determinant, as from a scale of 0 on one axis, has no inverse, so such a collider
    // cannot be hit.
    if (m.a * m.d - m.b * m.c == 0) return false;
    // Testing in local space lets the plain box and circle checks hold under rotation and scale.
    Vec2 p = m.Inverse().Apply(world) - offset;
    if (shape == Shape::Circle) return p.Length() <= radius;
    Vec2 s = size;
    // One non-positive side is enough to replace both with the sprite's. Without a SpriteRenderer
    // the given size stays, and a negative side then contains no point.
    if (s.x <= 0 || s.y <= 0)
        if (auto* sr = Owner().GetComponent<SpriteRenderer>()) s = sr->WorldSizeLocal();
    return p.x >= -s.x / 2 && p.x <= s.x / 2 && p.y >= -s.y / 2 && p.y <= s.y / 2;
}

int Collider::EffectiveOrder() const {
    if (useOrder) return order;
    if (auto* sr = Owner().GetComponent<SpriteRenderer>()) return sr->sortingOrder;
    return order;
}

Collider* Collider::HitTest(Vec2 screen) {
    Camera* cam = Camera::Main();
    if (!cam) return nullptr;
    Vec2 world = cam->ScreenToWorld(screen);
    Collider* best = nullptr;
    for (Collider* c : all_) {
        if (!c->ContainsWorld(world)) continue;
        // On equal order the later enabled collider wins, which matches the drawing, where later
        // enabled sprites of equal order come on top.
        if (!best || c->EffectiveOrder() > best->EffectiveOrder() ||
            (c->EffectiveOrder() == best->EffectiveOrder() && c->serial_ > best->serial_))
            best = c;
    }
    return best;
}

namespace {
void Fire(Collider& c, const std::vector<std::function<void()>>& fs, const char* what) {
    for (auto& f : fs) {
        // The try sits inside the loop, so a listener that throws is logged and the ones after it
        // still run.
        try {
            if (f) f();
        } catch (const std::exception& e) {
            Log::Error("collider " + c.Owner().Path() + ": a " + what + " listener failed: " + e.what());
        }
    }
}
}  // namespace

void Collider::FirePress() {
    // The handlers are copied before any is called, so a listener may add or remove listeners
    // without disturbing the loop. One removed during the round still runs in it.
    std::vector<std::function<void()>> fs;
    for (auto& l : listeners_)
        if (!l.tap) fs.push_back(l.f);
    Fire(*this, fs, "press");
}

void Collider::FireTap() {
    std::vector<std::function<void()>> fs;
    for (auto& l : listeners_)
        if (l.tap) fs.push_back(l.f);
    Fire(*this, fs, "tap");
}

ColliderInput::~ColliderInput() {
    // The handler is cleared only while it is still this object, so one set later by someone else
    // stays in place.
    if (installed_ && Input::Instance().GetWorldHandler() == this) Input::Instance().SetWorldHandler(nullptr);
}

void ColliderInput::Install() {
    if (installed_) return;
    installed_ = true;
    Input::Instance().SetWorldHandler(this);
}

bool ColliderInput::OnPointer(const PointerEvent& e) {
    auto found =
        std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == e.fingerId; });
    switch (e.type) {
        case PointerEvent::Type::Down: {
            // A finger has at most one entry; a second Down without an Up between them replaces
            // the old press.
            if (found != presses_.end()) presses_.erase(found);
            Collider* c = Collider::HitTest(e.screen);
            if (!c) return false;
            // The press is held weakly because the collider may be destroyed before the release,
            // which the null check in the Up case covers.
            presses_.push_back({e.fingerId, Weak<Collider>(c)});
            c->FirePress();
            return true;
        }
        case PointerEvent::Type::Move:
            return found != presses_.end();
        case PointerEvent::Type::Up: {
            if (found == presses_.end()) return false;
            // The collider is read first, as erasing invalidates the iterator, and the entry is
            // gone before a tap listener can run.
            Collider* pressed = found->collider.Get();
            presses_.erase(found);
            // A tap: released on the collider it was pressed on, and not over the screen UI.
            if (pressed && pressed->IsActiveAndEnabled() && Collider::HitTest(e.screen) == pressed &&
                !Input::Instance().IsPointerOverUI(e.screen))
                pressed->FireTap();
            // The release counts as handled even without a tap, since its press was taken here.
            return true;
        }
    }
    return false;
}

}  // namespace engine
