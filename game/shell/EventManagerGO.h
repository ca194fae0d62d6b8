// The input gate: one long-lived scene object that switches all player input off and on as a whole (around
// transitions, camera flights and board animations), turns the swipe detector's swipes into bus events and
// the back key into the back-button event.
//
// The three switches are the engine's: UI dispatch (taps reach buttons), UI input (the UI gets pointers,
// keys and text) and gestures (fingers, drags and swipes). Off stops all three together; on restores them.
//
// Input off is a hold: a name that says what it is for ("a transition", "the board's animation", ...) and,
// where there is one, the object whose animation or flow it covers. Input is off while any hold remains and
// comes back on when the last one is released. A caller holds once under its name however often it asks, and
// its release lets go of its own hold only. A hold whose owner is destroyed before releasing it is dropped at
// the gate's next frame, with a log line naming it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class GameObject;
}

namespace game {

// The holds the game takes, by name. A flow that goes on where another one left input off releases the other's
// hold by its name (docs/architecture.md lists where).
namespace drzanie {
inline constexpr const char* kPrechod = "a transition";
inline constexpr const char* kObrazky = "a screen's pictures";
inline constexpr const char* kDoska = "the board's animation";
inline constexpr const char* kKoniecKola = "the round's end";
inline constexpr const char* kLetKamery = "the camera's flight";
inline constexpr const char* kLetNaDalsie = "the flight to the next field";
inline constexpr const char* kProjekt = "a project's picture change";
inline constexpr const char* kLoading = "the loading screen";
}  // namespace drzanie

class EventManagerGO : public engine::Component {
public:
    // The registered gate; when none has registered yet, the first gate of the loaded scenes.
    static EventManagerGO* Instance();

    // The one front for switching the gate from anywhere. Without a gate input stays as it is, and switching it
    // off says so in the log, naming what it was for. `pocas` names the hold; `vlastnik`, when given, is the
    // object that owns it (the hold goes when the object does).
    static void VypniVstup(const char* pocas, const engine::GameObject* vlastnik = nullptr);
    // Releases the hold of that name; input comes back when it was the last one.
    static void ZapniVstup(const char* pocas);
    // False without a gate.
    static bool JeVstupVypnuty();
    // The names of the holds keeping input off, oldest first (empty when input is on, and without a gate).
    static std::vector<std::string> Drziaci();

    // The gate's own switch: off takes the gate's hold ("the input gate"); on releases every hold at once and
    // turns the three switches on (the gate keeps no count: one on after any number of offs turns input on).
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
    struct Drzanie {
        std::string nazov;
        engine::Weak<engine::GameObject> vlastnik;
        bool maVlastnika = false;
    };
    void Drz(const char* nazov, const engine::GameObject* vlastnik);
    void Pusti(const char* nazov);
    // Drops the holds whose owner is gone, each with its log line.
    void PustiOsirele();
    static void Vypni();
    static void Zapni();
    void Odpoj();
    std::vector<Drzanie> drzania_;
    bool registered_ = false;
    bool backDown_ = false;  // the back key went down since the last Update
    int swipeListener_ = 0;
    int backListener_ = 0;
};

}  // namespace game
