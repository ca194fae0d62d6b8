// Player input: pointers (mouse and touch as one path), keys and text, the three input switches, and the
// gesture layer (finger down/up, a per-frame gesture with its fingers' mean movement, swipe detection).
// Backends and the automation protocol push events; the engine's input stage dispatches them in order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

// A pointer in window pixels, origin top-left, y down. The mouse is finger 0.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int fingerId = 0;
    Vec2 screen;
};

struct KeyEvent {
    enum class Key {
        Back,              // Escape, or the system back button on Android
        ToggleFullscreen,  // F11
        Backspace,
        Enter,
        Text,  // typed characters, in `text` (UTF-8)
    };
    Key key = Key::Back;
    std::string text;
};

// What receives pointers first: the UI dispatcher (buttons, text entries), topmost first.
class UiInputHandler {
public:
    virtual ~UiInputHandler() = default;
    // Returns true when the UI took the event (a press on a control or on a panel that blocks the view).
    // Move and Up of a finger are sent to the UI only when the UI took that finger's Down.
    virtual bool OnPointer(const PointerEvent& e) = 0;
    // Whether a screen element is drawn under this point (for "not over UI" tests of map taps).
    virtual bool IsPointerOverUI(Vec2 screen) const = 0;
    // Text, Backspace and Enter for a focused text entry; returns true when taken. Back and ToggleFullscreen
    // never come here: they go to the key and back listeners.
    virtual bool OnKey(const KeyEvent&) { return false; }
    // This finger's press was taken by the UI and its release came while the UI was switched off: let the
    // press go without acting on it, so that no button stays pressed waiting for a release.
    virtual void CancelPointer(int fingerId) { (void)fingerId; }
};

// What receives pointers the UI did not take: world colliders (map fields).
class WorldInputHandler {
public:
    virtual ~WorldInputHandler() = default;
    // Move and Up of a finger are sent only when the world handler took that finger's Down.
    virtual bool OnPointer(const PointerEvent& e) = 0;
};

enum class SwipeDirection { Up, Down, Left, Right };
const char* SwipeDirectionName(SwipeDirection d);  // "up", "down", "left", "right"

// One finger as the gesture layer sees it.
struct Finger {
    int id = 0;
    Vec2 screen;          // now
    Vec2 startScreen;     // where it went down
    Vec2 lastScreen;      // at the previous gesture frame
    double downTime = 0;  // unscaled time of the press
    bool startedOverUI = false;
};

// Delivered once per frame while at least one finger takes part in a gesture.
struct GestureEvent {
    const std::vector<Finger>* fingers = nullptr;  // the fingers taking part (valid during the call)
    Vec2 meanDelta;                                // their mean movement since the previous frame, pixels
};

// A flick counts as a swipe when the finger is lifted within maxDuration seconds of its press, having moved at
// least minDistance (a fraction of the shorter window side) and within maxAngle degrees of one axis.
struct SwipeSettings {
    float minDistance = 0.04f;
    float maxDuration = 0.35f;
    float maxAngle = 45.0f;
    bool ignoreStartedOverUI = false;  // the board's cubes are UI, so swipes starting on UI count by default
};

class Input {
public:
    static Input& Instance();

    // Queueing; events are dispatched in order in the next Input phase of World::Step.
    void Push(const PointerEvent& e);
    void Push(const KeyEvent& e);
    void PushText(const std::string& utf8);

    // The three switches. All on at start.
    // UI dispatch off: no pointer reaches the UI. UI input off: the UI gets nothing (pointers, keys, text).
    // A press the UI took and whose release comes while the UI is off is let go without a click.
    // Gestures off: no finger, gesture or swipe events (a finger-up whose down was seen is still delivered, so
    // listeners never see a press without its release).
    void SetUiDispatchEnabled(bool on);
    void SetUiInputEnabled(bool on);
    void SetGesturesEnabled(bool on);
    bool UiDispatchEnabled() const { return uiDispatch_; }
    bool UiInputEnabled() const { return uiInput_; }
    bool GesturesEnabled() const { return gestures_; }

    // Non-owning; the handler must unregister (pass nullptr) before it dies.
    void SetUiHandler(UiInputHandler* h) { ui_ = h; }
    void SetWorldHandler(WorldInputHandler* h) { world_ = h; }
    UiInputHandler* GetUiHandler() const { return ui_; }
    WorldInputHandler* GetWorldHandler() const { return world_; }
    bool IsPointerOverUI(Vec2 screen) const { return ui_ && ui_->IsPointerOverUI(screen); }

    // Listeners; each Add returns an id for RemoveListener. Removing during a callback is safe.
    int AddFingerDownListener(std::function<void(const Finger&)> f);
    int AddFingerUpListener(std::function<void(const Finger&)> f);
    int AddGestureListener(std::function<void(const GestureEvent&)> f);
    int AddSwipeListener(std::function<void(SwipeDirection)> f);
    // The back key is delivered whatever the switches say; the game's input gate decides whether it counts.
    int AddBackListener(std::function<void()> f);
    // Every key the UI did not take, for the backend (fullscreen) and tools.
    int AddKeyListener(std::function<void(const KeyEvent&)> f);
    void RemoveListener(int id);

    SwipeSettings& Swipe() { return swipe_; }

    // Set by the backend; 0 × 0 until a window (or the null backend) says otherwise.
    void SetWindowSize(int width, int height);
    int WindowWidth() const { return width_; }
    int WindowHeight() const { return height_; }
    Vec2 WindowSize() const { return {float(width_), float(height_)}; }

    // Fingers down now, as the gesture layer tracks them.
    const std::vector<Finger>& Fingers() const { return fingers_; }

    // Runs in the World's Input phase; public for tools that drive input without a World step.
    void Dispatch();

    // Back to the start state (switches on, no queue, no fingers); listeners and handlers are kept.
    void Reset();

    ~Input();

private:
    friend class Engine;
    Input();
    struct Impl;
    struct Queued;
    void DispatchPointer(const PointerEvent& e);
    void DispatchKey(const KeyEvent& e);
    void GestureDown(const PointerEvent& e, bool overUI);
    void GestureMove(const PointerEvent& e);
    void GestureUp(const PointerEvent& e);
    void GestureFrame();

    std::unique_ptr<Impl> impl_;
    UiInputHandler* ui_ = nullptr;
    WorldInputHandler* world_ = nullptr;
    bool uiDispatch_ = true, uiInput_ = true, gestures_ = true;
    int width_ = 0, height_ = 0;
    SwipeSettings swipe_;
    std::vector<Finger> fingers_;
    std::vector<Finger> gestureFingers_;
};

// Through the current engine; inline, as it is asked for on every frame's hot paths.
inline Input& Input::Instance() { return Engine::Current().GetInput(); }

}  // namespace engine
