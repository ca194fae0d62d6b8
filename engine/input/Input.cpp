// Input dispatch: queued events go, in order, to the UI, then to world colliders, then to the gesture layer.
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

const char* SwipeDirectionName(SwipeDirection d) {
    switch (d) {
        case SwipeDirection::Up:
            return "up";
        case SwipeDirection::Down:
            return "down";
        case SwipeDirection::Left:
            return "left";
        case SwipeDirection::Right:
            return "right";
    }
    // Reached only by a value outside the four enumerators, for instance one cast from an integer.
    return "?";
}

namespace {
// Who took a finger's Down. Its later Move and Up follow that choice, wherever the finger has
// moved since.
enum class Owner { None, Ui, World };
enum class ListenerKind { FingerDown, FingerUp, Gesture, Swipe, Back, Key };

// The shorter side of the reference canvas, used while no window size is known.
constexpr float kReferenceShortSide = 1080.0f;
}  // namespace

// Either a pointer or a key event, with `pointer` telling which of `p` and `k` holds data. Sharing
// one queue keeps presses and keys in the order they arrived.
struct Input::Queued {
    bool pointer = true;
    PointerEvent p;
    KeyEvent k;
};

// Listeners, waiting events and per-finger state. A finger can have a Track without a FingerOwner,
// when neither the UI nor the world took its press.
struct Input::Impl {
    struct Listener {
        int id = 0;
        ListenerKind kind;
        std::function<void(const Finger&)> finger;
        std::function<void(const GestureEvent&)> gesture;
        std::function<void(SwipeDirection)> swipe;
        std::function<void()> back;
        std::function<void(const KeyEvent&)> key;
    };
    // A finger from Down to Up. The flags start equal and part when gestures are switched off
    // mid-press: `participates` is cleared, while `seen` stays so that the finger-up still reaches
    // the listeners.
    struct Track {
        Finger f;
        bool seen = false;          // finger-down listeners were told of it
        bool participates = false;  // counts for gestures and swipes
    };
    struct FingerOwner {
        int id;
        Owner owner;
    };

    // Push fills `queue` while Dispatch walks `work`; the two are swapped at the start of a
    // dispatch.
    std::vector<Queued> queue, work;
    // Heap records: a callback may add listeners while it runs without moving the one that runs.
    std::vector<std::unique_ptr<Listener>> listeners;
    int nextId = 1;
    int depth = 0;  // nesting of listener calls; removal only compacts at depth 0
    bool removedSome = false;
    std::vector<Track> tracks;
    std::vector<FingerOwner> owners;
    int systemId = 0;

    // Calls the listeners of one kind in the order they were added. The count is taken up front,
    // so a listener added by a callback first hears the next event. One removed by a callback has
    // id 0 and is skipped at once, but its record stays until the outermost call ends, which keeps
    // the indexes and the running function valid.
    template <class Call>
    void Each(ListenerKind kind, Call&& call) {
        ++depth;
        size_t n = listeners.size();
        for (size_t i = 0; i < n; ++i) {
            Listener* l = listeners[i].get();
            if (l->id != 0 && l->kind == kind) call(*l);
        }
        --depth;
        Compact();
    }
    // Ids start at 1 and are not reused, which leaves 0 free to mark a removed record.
    int Add(Listener l) {
        l.id = nextId++;
        listeners.push_back(std::make_unique<Listener>(std::move(l)));
        return listeners.back()->id;
    }
    void Compact() {
        if (depth > 0 || !removedSome) return;
        listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                       [](const std::unique_ptr<Listener>& l) { return l->id == 0; }),
                        listeners.end());
        removedSome = false;
    }
    // Looks up and forgets the owner in one step, for Up: the next press of the same finger id
    // must start without one.
    Owner TakeOwner(int finger) {
        for (size_t i = 0; i < owners.size(); ++i)
            if (owners[i].id == finger) {
                Owner o = owners[i].owner;
                owners.erase(owners.begin() + i);
                return o;
            }
        return Owner::None;
    }
    Owner OwnerOf(int finger) const {
        for (auto& o : owners)
            if (o.id == finger) return o.owner;
        return Owner::None;
    }
    // The pointer holds only until `tracks` next gains or loses an element.
    Track* FindTrack(int finger) {
        for (auto& t : tracks)
            if (t.f.id == finger) return &t;
        return nullptr;
    }
};

Input::~Input() = default;

// Both vectors get room because Dispatch swaps them, so each serves as the queue in turn. 64 is no
// limit; they grow when needed.
Input::Input() : impl_(std::make_unique<Impl>()) {
    impl_->queue.reserve(64);
    impl_->work.reserve(64);
}

void Input::Push(const PointerEvent& e) {
    Queued q;
    q.pointer = true;
    q.p = e;
    impl_->queue.push_back(std::move(q));
}

void Input::Push(const KeyEvent& e) {
    Queued q;
    q.pointer = false;
    q.k = e;
    impl_->queue.push_back(std::move(q));
}

void Input::PushText(const std::string& utf8) {
    if (utf8.empty()) return;
    Push(KeyEvent{KeyEvent::Key::Text, utf8});
}

void Input::SetUiDispatchEnabled(bool on) { uiDispatch_ = on; }
void Input::SetUiInputEnabled(bool on) { uiInput_ = on; }

// Switching back on does not restore fingers already down: only presses made from then on take
// part.
void Input::SetGesturesEnabled(bool on) {
    if (gestures_ == on) return;
    gestures_ = on;
    // A finger that was down while gestures were off never turns into a drag or a swipe.
    if (!on)
        for (auto& t : impl_->tracks) t.participates = false;
}

// A size of zero or less on either side counts as unknown, and swipe distances are then measured
// against kReferenceShortSide.
void Input::SetWindowSize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
}

int Input::AddFingerDownListener(std::function<void(const Finger&)> f) {
    Impl::Listener l;
    l.kind = ListenerKind::FingerDown;
    l.finger = std::move(f);
    return impl_->Add(std::move(l));
}

int Input::AddFingerUpListener(std::function<void(const Finger&)> f) {
    Impl::Listener l;
    l.kind = ListenerKind::FingerUp;
    l.finger = std::move(f);
    return impl_->Add(std::move(l));
}

int Input::AddGestureListener(std::function<void(const GestureEvent&)> f) {
    Impl::Listener l;
    l.kind = ListenerKind::Gesture;
    l.gesture = std::move(f);
    return impl_->Add(std::move(l));
}

int Input::AddSwipeListener(std::function<void(SwipeDirection)> f) {
    Impl::Listener l;
    l.kind = ListenerKind::Swipe;
    l.swipe = std::move(f);
    return impl_->Add(std::move(l));
}

int Input::AddBackListener(std::function<void()> f) {
    Impl::Listener l;
    l.kind = ListenerKind::Back;
    l.back = std::move(f);
    return impl_->Add(std::move(l));
}

int Input::AddKeyListener(std::function<void(const KeyEvent&)> f) {
    Impl::Listener l;
    l.kind = ListenerKind::Key;
    l.key = std::move(f);
    return impl_->Add(std::move(l));
}

void Input::RemoveListener(int id) {
    // Without this test an id of 0 would match records already removed and waiting for Compact.
    if (id <= 0) return;
    for (auto& l : impl_->listeners)
        if (l->id == id) {
            l->id = 0;
            impl_->removedSome = true;
        }
    impl_->Compact();
}

// Fingers still down are dropped without a finger-up or CancelPointer call. If their real Up
// arrives later, it finds no owner and no track and has no effect. Window size and swipe settings
// are kept.
void Input::Reset() {
    impl_->queue.clear();
    impl_->tracks.clear();
    impl_->owners.clear();
    fingers_.clear();
    gestureFingers_.clear();
    uiDispatch_ = uiInput_ = gestures_ = true;
}

void Input::Dispatch() {
    // Events pushed by listeners during this dispatch wait for the next frame.
    impl_->work.clear();
    // Pushes made by callbacks land in `queue`, so `work` does not reallocate under the loop and
    // the event references stay valid.
    impl_->work.swap(impl_->queue);
    for (auto& q : impl_->work) {
        if (q.pointer)
            DispatchPointer(q.p);
        else
            DispatchKey(q.k);
    }
    impl_->work.clear();
    // After all events, so that several moves of a finger in one frame reach gesture listeners as
    // a single delta.
    GestureFrame();
}

void Input::DispatchPointer(const PointerEvent& e) {
    // Pointers need both UI switches on; keys and text, in DispatchKey, depend only on `uiInput_`.
    const bool uiOn = ui_ && uiDispatch_ && uiInput_;
    if (e.type == PointerEvent::Type::Down) {
        // A second press of a finger that never came up: forget the old one first.
        if (impl_->OwnerOf(e.fingerId) != Owner::None || impl_->FindTrack(e.fingerId)) {
            PointerEvent up = e;
            up.type = PointerEvent::Type::Up;
            DispatchPointer(up);
        }
        // Asked before the press is delivered, since handling it may open or close the very
        // element under the finger. It is asked even with the UI switched off.
        const bool overUI = ui_ && ui_->IsPointerOverUI(e.screen);
        Owner owner = Owner::None;
        if (uiOn && ui_->OnPointer(e))
            owner = Owner::Ui;
        else if (world_ && world_->OnPointer(e))
            owner = Owner::World;
        if (owner != Owner::None) impl_->owners.push_back({e.fingerId, owner});
        GestureDown(e, overUI);
        return;
    }
    // Move keeps the ownership, Up ends it. A Move owned by the UI while the UI is off goes
    // nowhere: it is not passed on to the world.
    Owner owner = e.type == PointerEvent::Type::Up ? impl_->TakeOwner(e.fingerId) : impl_->OwnerOf(e.fingerId);
    if (owner == Owner::Ui && uiOn)
        ui_->OnPointer(e);
    else if (owner == Owner::Ui && ui_ && e.type == PointerEvent::Type::Up)
        ui_->CancelPointer(e.fingerId);  // released while the UI is off: no click, but no press left hanging
    else if (owner == Owner::World && world_)
        world_->OnPointer(e);
    if (e.type == PointerEvent::Type::Move)
        GestureMove(e);
    else
        GestureUp(e);
}

void Input::DispatchKey(const KeyEvent& e) {
    using Key = KeyEvent::Key;
    // An Enter or Backspace that the UI declines still goes on to the key listeners.
    const bool forUi = e.key == Key::Text || e.key == Key::Backspace || e.key == Key::Enter;
    if (forUi && ui_ && uiInput_ && ui_->OnKey(e)) return;
    impl_->Each(ListenerKind::Key, [&](Impl::Listener& l) { l.key(e); });
    // Back reaches the key listeners first, then the back listeners.
    if (e.key == Key::Back) impl_->Each(ListenerKind::Back, [&](Impl::Listener& l) { l.back(); });
}

// The finger is tracked even with gestures off, so Fingers() stays complete; the flags then keep
// it away from listeners.
void Input::GestureDown(const PointerEvent& e, bool overUI) {
    Impl::Track t;
    t.f.id = e.fingerId;
    t.f.screen = t.f.startScreen = t.f.lastScreen = e.screen;
    t.f.downTime = Time::unscaledTime;
    t.f.startedOverUI = overUI;
    t.participates = gestures_;
    t.seen = gestures_;
    impl_->tracks.push_back(t);
    fingers_.push_back(t.f);
    if (t.seen) {
        Finger f = t.f;
        impl_->Each(ListenerKind::FingerDown, [&](Impl::Listener& l) { l.finger(f); });
    }
}

// Only records the position. Listeners hear of movement from GestureFrame.
void Input::GestureMove(const PointerEvent& e) {
    if (Impl::Track* t = impl_->FindTrack(e.fingerId)) t->f.screen = e.screen;
    for (auto& f : fingers_)
        if (f.id == e.fingerId) f.screen = e.screen;
}

void Input::GestureUp(const PointerEvent& e) {
    auto& tracks = impl_->tracks;
    auto it = std::find_if(tracks.begin(), tracks.end(), [&](const Impl::Track& t) { return t.f.id == e.fingerId; });
    if (it == tracks.end()) return;
    // Copied and erased before any listener runs, so Fingers() no longer holds the lifted finger
    // during the callbacks.
    Impl::Track t = *it;
    tracks.erase(it);
    fingers_.erase(
        std::remove_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.fingerId; }),
        fingers_.end());
    t.f.screen = e.screen;
    if (t.seen) {
        Finger f = t.f;
        impl_->Each(ListenerKind::FingerUp, [&](Impl::Listener& l) { l.finger(f); });
    }
    // Tested after the finger-up listeners, as one of them may just have switched gestures off.
    if (!gestures_ || !t.participates) return;
    if (swipe_.ignoreStartedOverUI && t.f.startedOverUI) return;

    const double held = Time::unscaledTime - t.f.downTime;
    // The slack absorbs rounding: 0.35f is slightly below 0.35, so a hold of exactly 0.35 s would
    // otherwise be refused.
    if (held > swipe_.maxDuration + 1e-6) return;
    // With a 1920 × 1080 window and minDistance 0.04 a swipe needs 43.2 pixels. Moving by (60,
    // -20) is about 63 pixels, mostly horizontal and about 18 degrees off the axis, so it gives
    // Right.
    const float shortSide = (width_ > 0 && height_ > 0) ? float(std::min(width_, height_)) : kReferenceShortSide;
    const Vec2 d = t.f.screen - t.f.startScreen;
    if (d.Length() < swipe_.minDistance * shortSide) return;
    const bool horizontal = std::fabs(d.x) >= std::fabs(d.y);
    const float major = horizontal ? std::fabs(d.x) : std::fabs(d.y);
    const float minor = horizontal ? std::fabs(d.y) : std::fabs(d.x);
    // `minor` is at most `major`, so the angle runs from 0 to 45 degrees and maxAngle narrows the
    // choice only when set below 45.
    const float angle = std::atan2(minor, major) * 180.0f / 3.14159265358979f;
    if (angle > swipe_.maxAngle) return;
    // Screen y grows downwards, so a positive `d.y` is Down.
    SwipeDirection dir = horizontal ? (d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left)
                                    : (d.y > 0 ? SwipeDirection::Down : SwipeDirection::Up);
    impl_->Each(ListenerKind::Swipe, [&](Impl::Listener& l) { l.swipe(dir); });
}

// Sends the mean movement of the participating fingers, even when it is zero. Two fingers moving
// by (10, 0) and (0, 4) give (5, 2). A finger pressed and lifted within one dispatch is gone by
// now and is not counted.
void Input::GestureFrame() {
    auto& tracks = impl_->tracks;
    if (gestures_) {
        gestureFingers_.clear();
        Vec2 sum;
        for (auto& t : tracks)
            if (t.participates) {
                gestureFingers_.push_back(t.f);
                sum += t.f.screen - t.f.lastScreen;
            }
        if (!gestureFingers_.empty()) {
            GestureEvent g;
            g.fingers = &gestureFingers_;
            g.meanDelta = sum / float(gestureFingers_.size());
            impl_->Each(ListenerKind::Gesture, [&](Impl::Listener& l) { l.gesture(g); });
        }
    }
    // Moved up only after the listeners ran, so they can still compare `screen` with `lastScreen`.
    // This happens with gestures off too, which keeps Fingers() current.
    for (auto& t : tracks) t.f.lastScreen = t.f.screen;
    for (auto& f : fingers_) f.lastScreen = f.screen;
}

}  // namespace engine
