// The input gate over the engine's three input switches, its swipe bindings and the back key.
#include "game/shell/EventManagerGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/EventManager.h"
#include "game/core/RegistrovanyDrzitel.h"

namespace game {

namespace {
using Drzitel = RegistrovanyDrzitel<EventManagerGO>;
}  // namespace

// Keeps a list of named holds on player input and drives the engine's three switches from it:
// taking a hold turns them off, releasing the last one turns them on. Other code goes through the
// static VypniVstup and ZapniVstup, which find the gate and pass the name to Drz and Pusti. Swipes
// go to the event bus at once, while a back press waits for the next Update.
EventManagerGO* EventManagerGO::Instance() { return Drzitel::RegistrovanyAleboPrvy(); }

void EventManagerGO::Awake() {
    // A gate that is refused here gets no listeners and keeps registered_ false, so it neither
    // doubles the events nor undoes the registered gate's set-up when destroyed.
    if (!Drzitel::Zaregistruj(this, "input gate")) return;
    registered_ = true;
    auto& input = engine::Input::Instance();
    // The engine delivers swipes only while gestures are on, so a swipe never gets past a closed gate.
    swipeListener_ = input.AddSwipeListener([this](engine::SwipeDirection d) {
        switch (d) {
            case engine::SwipeDirection::Up:
                SwipeHore();
                break;
            case engine::SwipeDirection::Down:
                SwipeDole();
                break;
            case engine::SwipeDirection::Right:
                SwipePrava();
                break;
            case engine::SwipeDirection::Left:
                SwipeLava();
                break;
        }
    });
    // The engine reports the back key whatever the switches say; whether it counts is decided in Update.
    backListener_ = input.AddBackListener([this] {
        // A flag, not a count: two presses between frames raise one event.
        if (IsActiveAndEnabled()) backDown_ = true;
    });
}

void EventManagerGO::Update() {
    // Comes before the back key is judged: if the last hold's owner has died, input is on again in
    // time for a press from this same frame.
    PustiOsirele();
    if (!backDown_) return;
    backDown_ = false;
    // A back key pressed while input is off is dropped, not kept for later.
    if (JeEventSystemZapnuty()) EventManager::Instance().BackButtonPressed();
}

void EventManagerGO::OnDestroy() { Odpoj(); }

void EventManagerGO::Odpoj() {
    if (!registered_) return;
    auto& input = engine::Input::Instance();
    input.RemoveListener(swipeListener_);
    input.RemoveListener(backListener_);
    swipeListener_ = backListener_ = 0;
    registered_ = false;
    Drzitel::Odregistruj(this);
}

void EventManagerGO::VypniVstup(const char* pocas, const engine::GameObject* vlastnik) {
    if (auto* gate = Instance())
        gate->Drz(pocas, vlastnik);
    else
        engine::Log::Error(std::string("no input gate: input stays on during ") + pocas);
}

void EventManagerGO::ZapniVstup(const char* pocas) {
    if (auto* gate = Instance()) gate->Pusti(pocas);
}

bool EventManagerGO::JeVstupVypnuty() {
    auto* gate = Instance();
    return gate && gate->JeEventSystemVypnuty();
}

std::vector<std::string> EventManagerGO::Drziaci() {
    std::vector<std::string> mena;
    auto* gate = Instance();
    if (!gate) return mena;
    // Stale holds are dropped before the list is read, so this query can itself turn input back
    // on.
    gate->PustiOsirele();
    for (const Drzanie& d : gate->drzania_) mena.push_back(d.nazov);
    return mena;
}

void EventManagerGO::Drz(const char* nazov, const engine::GameObject* vlastnik) {
    // Taken again under the same name, the hold moves to the newest owner (the animation that now runs).
    Drzanie* d = nullptr;
    for (Drzanie& x : drzania_)
        if (x.nazov == nazov) d = &x;
    if (!d) d = &drzania_.emplace_back(Drzanie{nazov, nullptr, false});
    d->vlastnik = const_cast<engine::GameObject*>(vlastnik);
    // An empty weak pointer could mean that no owner was given or that the owner is gone. This
    // flag tells them apart; without it PustiOsirele would drop every ownerless hold.
    d->maVlastnika = vlastnik != nullptr;
    Vypni();
}

void EventManagerGO::Pusti(const char* nazov) {
    // With "a transition" and "the board's animation" both held, releasing the first leaves input
    // off and releasing the second turns it on. A name that is not held changes nothing, not even
    // the switches.
    for (auto it = drzania_.begin(); it != drzania_.end(); ++it) {
        if (it->nazov != nazov) continue;
        drzania_.erase(it);
        if (drzania_.empty()) Zapni();
        return;
    }
}

void EventManagerGO::PustiOsirele() {
    bool pustene = false;
    for (auto it = drzania_.begin(); it != drzania_.end();) {
        if (it->maVlastnika && !it->vlastnik.Get()) {
            engine::Log::Warning("input hold \"" + it->nazov + "\" outlived its owner: released");
            // The iterator returned by erase already points at the next hold, so only the other
            // branch steps forward.
            it = drzania_.erase(it);
            pustene = true;
        } else {
            ++it;
        }
    }
    // Being empty is not enough: without the check for a release made here, every frame with no
    // holds would force the switches on, whoever had set them.
    if (pustene && drzania_.empty()) Zapni();
}

void EventManagerGO::VypnutEventSystem() { Drz("the input gate", nullptr); }

void EventManagerGO::ZapnutEventSystem() {
    // Later releases by the former holders find no entry and do nothing.
    drzania_.clear();
    Zapni();
}

void EventManagerGO::Vypni() {
    auto& input = engine::Input::Instance();
    input.SetUiDispatchEnabled(false);
    input.SetUiInputEnabled(false);
    input.SetGesturesEnabled(false);
}

void EventManagerGO::Zapni() {
    auto& input = engine::Input::Instance();
    input.SetUiDispatchEnabled(true);
    input.SetGesturesEnabled(true);
    input.SetUiInputEnabled(true);
}

// Not the opposite of JeEventSystemZapnuty: with only gestures off both return false, and a back
// press is then dropped although input does not count as off.
bool EventManagerGO::JeEventSystemVypnuty() const {
    const auto& input = engine::Input::Instance();
    return !input.UiDispatchEnabled() && !input.UiInputEnabled() && !input.GesturesEnabled();
}

bool EventManagerGO::JeEventSystemZapnuty() const {
    const auto& input = engine::Input::Instance();
    return input.UiDispatchEnabled() && input.UiInputEnabled() && input.GesturesEnabled();
}

void EventManagerGO::SwipeHore() { EventManager::Instance().SwipeUpOccured(); }
void EventManagerGO::SwipeDole() { EventManager::Instance().SwipeDownOccured(); }
void EventManagerGO::SwipePrava() { EventManager::Instance().SwipeRightOccured(); }
void EventManagerGO::SwipeLava() { EventManager::Instance().SwipeLeftOccured(); }

}  // namespace game
