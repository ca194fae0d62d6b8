// The app holder: display policy at start, pause and resume as bus events.
#include "game/shell/AppManagerGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "game/core/EventManager.h"
#include "game/core/RegistrovanyDrzitel.h"

namespace game {

namespace {
using Drzitel = RegistrovanyDrzitel<AppManagerGO>;
// A function-local static is built on the first call, so NastavPlatformu can store into it however
// early it runs. Start reads the same object through the returned reference.
std::function<void(const PolitikaZobrazenia&)>& Platforma() {
    static std::function<void(const PolitikaZobrazenia&)> f;
    return f;
}
}  // namespace

AppManagerGO* AppManagerGO::Instance() { return Drzitel::RegistrovanyAleboPrvy(); }

const PolitikaZobrazenia& AppManagerGO::Politika() {
    static const PolitikaZobrazenia policy{};
    return policy;
}

// Replaces an earlier function. Start reads it once, so a function set after that is not applied
// by this holder.
void AppManagerGO::NastavPlatformu(std::function<void(const PolitikaZobrazenia&)> aplikuj) {
    Platforma() = std::move(aplikuj);
}

void AppManagerGO::Awake() {
    // A refused holder keeps registered_ false, so it neither applies the policy in Start nor
    // touches the registration in OnDestroy.
    if (!Drzitel::Zaregistruj(this, "app holder")) return;
    registered_ = true;
}

void AppManagerGO::Start() {
    if (!registered_) return;
    // An empty std::function tests false here; calling it would throw.
    if (auto& apply = Platforma()) apply(Politika());
}

void AppManagerGO::OnDestroy() {
    if (registered_) Drzitel::Odregistruj(this);
}

void AppManagerGO::OnApplicationPause(bool pause) {
    if (pause)
        EventManager::Instance().AppPaused();
    else
        EventManager::Instance().AppUnpaused();
}

void AppManagerGO::OznamPauzu(bool pause) {
    // Without a holder the notice is logged and dropped, not replayed once one wakes.
    if (AppManagerGO* app = Instance())
        app->OnApplicationPause(pause);
    else
        engine::Log::Warning(pause ? "app paused before the app holder exists"
                                   : "app resumed before the app holder exists");
}

}  // namespace game
