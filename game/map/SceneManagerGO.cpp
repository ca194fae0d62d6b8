// The holder of the scene manager's routines.
#include "game/map/SceneManagerGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "game/map/CameraManagerGO.h"
#include "game/shell/NotificationManager.h"

namespace game {

namespace {
// The function-local static is built on first use. It holds the holder weakly, so a lookup has to
// cope with an empty result.
engine::Weak<SceneManagerGO>& Registrovany() {
    static engine::Weak<SceneManagerGO> r;
    return r;
}
}  // namespace

SceneManagerGO* SceneManagerGO::Instance() {
    if (auto* s = Registrovany().Get()) return s;
    return engine::World::Instance().FindFirst<SceneManagerGO>(true);
}

void SceneManagerGO::Awake() {
    // The duplicate leaves before registered_ is set, so its own OnDestroy cannot clear the first
    // holder's entry.
    if (SceneManagerGO* other = Registrovany().Get(); other && other != this) {
        engine::Log::Warning("second scene manager holder on \"" + Owner().Path() + "\" removes itself");
        engine::GameObject::Destroy(&Owner());
        return;
    }
    Registrovany() = this;
    registered_ = true;
    Manager();
}

void SceneManagerGO::OnDestroy() {
    if (registered_ && Registrovany().Get() == this) Registrovany().Reset();
}

void SceneManagerGO::PrepniLevel(bool hore) {
    // Each later step takes this weak handle instead of a raw pointer, because the holder may be
    // gone by the time a callback runs; the chain then simply ends.
    engine::Weak<SceneManagerGO> ja(this);
    // Runs once the loading screen covers the map; the level is read then, not at the tap.
    NotificationManager::Instance().StartLoading(nullptr, [ja, hore] {
        SceneManagerGO* go = ja.Get();
        if (!go) return;
        const std::string stary = NazovLevelovejSceny(Manager().AktualnyLevel());
        go->StartRoutine(Manager().UnloadSceneAsyncC(stary, [ja, hore] {
            if (SceneManagerGO* g = ja.Get()) hore ? g->NacitajVyssiLevel() : g->NacitajNizsiLevel();
        }));
    });
}

// Runs after the unload, so the manager must still report the level that went: from 3, up loads 4
// and down loads 2.
void SceneManagerGO::NacitajVyssiLevel() { Nacitaj(Manager().AktualnyLevel() + 1, true); }

void SceneManagerGO::NacitajNizsiLevel() { Nacitaj(Manager().AktualnyLevel() - 1, false); }

void SceneManagerGO::Nacitaj(std::int32_t level, bool zdola) {
    const std::string meno = NazovLevelovejSceny(level);
    // The old level is already unloaded here, so this early exit has to lift the loading screen
    // itself.
    if (!Manager().SceneExists(meno)) {
        engine::Log::Error("level scene \"" + meno + "\" is not shipped: the switch stops under the loading screen");
        NotificationManager::Instance().StopLoading();
        return;
    }
    engine::Weak<SceneManagerGO> ja(this);
    // Additive loading keeps the scene of this holder, and with it the running routine.
    StartRoutine(Manager().LoadSceneAsyncC(meno, LoadSceneMode::Additive, [ja, zdola] {
        if (SceneManagerGO* g = ja.Get()) zdola ? g->NastavVlavoKameru() : g->NastavVpravoKameru();
    }));
}

void SceneManagerGO::NastavVlavoKameru() { UkonciPrepnutie(Manager().LavyLimitLevelu()); }

void SceneManagerGO::NastavVpravoKameru() { UkonciPrepnutie(Manager().PravyLimitLevelu()); }

// The camera is placed before the loading screen leaves, so the player does not see the jump;
// without a camera manager the switch still finishes.
void SceneManagerGO::UkonciPrepnutie(float x) {
    if (CameraManagerGO* kamera = CameraManagerGO::Instance()) kamera->ZamierKameruNaPole(x);
    NotificationManager::Instance().StopLoading();
    StartRoutine(Manager().UnloadUnusedAssets());
}

}  // namespace game
