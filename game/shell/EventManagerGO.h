// The input gate: one long-lived scene object that switches all player input off and on as a whole (around
// transitions, camera flights and board animations), turns the swipe detector's swipes into bus events and
// the back key into the back-button event.
//
// The three switches are the engine's: UI dispatch (taps reach buttons), UI input (the UI gets pointers,
// keys and text) and gestures (fingers, drags and swipes). Off stops all three together; on restores them.
#pragma once

#include "engine/core/Component.h"

namespace game {

class EventManagerGO : public engine::Component {
public:
    // The registered gate; when none has registered yet, the first gate of the loaded scenes.
    static EventManagerGO* Instance();

    // The one front for switching the gate from anywhere. Without a gate input stays as it is, and switching it
    // off says so in the log, naming what it was for ("a transition", "the board's animation", ...).
    static void VypniVstup(const char* pocas);
    static void ZapniVstup();
    // False without a gate.
    static bool JeVstupVypnuty();

    // Off in this order: UI dispatch, UI input, gestures.
    void VypnutEventSystem();
    // On in this order: UI dispatch, gestures, UI input.
    void ZapnutEventSystem();
    // True only when all three switches are off.
    bool JeEventSystemVypnuty() const;
    // True only when all three switches are on.
    bool JeEventSystemZapnuty() const;

    // Bound to the swipe detector's four directions; each raises its swipe event on the bus.
    void SwipeHore();
    void SwipeDole();
    void SwipePrava();
    void SwipeLava();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Odpoj();
    bool registered_ = false;
    bool backDown_ = false;  // the back key went down since the last Update
    int swipeListener_ = 0;
    int backListener_ = 0;
};

}  // namespace game
