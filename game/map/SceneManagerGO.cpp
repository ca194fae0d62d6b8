// The holder of the scene manager's routines.
#include "game/core/RegistrovanyDrzitel.h"
#include "game/map/SceneManagerGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "game/map/CameraManagerGO.h"
#include "game/shell/NotificationManager.h"

namespace game {

namespace {
using Drzitel = RegistrovanyDrzitel<SceneManagerGO>;
}  // namespace

SceneManagerGO* SceneManagerGO::Instance() { return Drzitel::RegistrovanyAleboPrvy(true); }

void SceneManagerGO::Awake() {
    // A refused holder leaves registered_ false, so its OnDestroy does not unregister the holder
    // that won.
    if (!Drzitel::Zaregistruj(this, "scene manager holder")) return;
    registered_ = true;
    Manager();
}

void SceneManagerGO::OnDestroy() {
    if (registered_) Drzitel::Odregistruj(this);
}

// Each step starts from the previous one's callback and looks the holder up again through the weak
// handle; if it has gone, the chain stops there.
void SceneManagerGO::PrepniLevel(bool hore) {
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

// The unload must leave AktualnyLevel at the level that went, because the neighbour is counted
// from it: from level 3, up loads 4 and down loads 2.
void SceneManagerGO::NacitajVyssiLevel() { Nacitaj(Manager().AktualnyLevel() + 1, true); }

void SceneManagerGO::NacitajNizsiLevel() { Nacitaj(Manager().AktualnyLevel() - 1, false); }

void SceneManagerGO::Nacitaj(std::int32_t level, bool zdola) {
    const std::string meno = NazovLevelovejSceny(level);
    if (!Manager().SceneExists(meno)) {
        engine::Log::Error("level scene \"" + meno + "\" is not shipped: the switch stops under the loading screen");
        NotificationManager::Instance().StopLoading();
        return;
    }
    engine::Weak<SceneManagerGO> ja(this);
    // Additive loading keeps "main", with this holder and the camera, beside the new level.
    StartRoutine(Manager().LoadSceneAsyncC(meno, LoadSceneMode::Additive, [ja, zdola] {
        if (SceneManagerGO* g = ja.Get()) zdola ? g->NastavVlavoKameru() : g->NastavVpravoKameru();
    }));
}

// The limits are read only after the load, because the new level's markers write them while it
// loads.
void SceneManagerGO::NastavVlavoKameru() { UkonciPrepnutie(Manager().LavyLimitLevelu()); }

void SceneManagerGO::NastavVpravoKameru() { UkonciPrepnutie(Manager().PravyLimitLevelu()); }

// The camera is placed before the loading screen leaves, so the jump stays hidden. Its clamp lets
// the left limit win: with left 2 and right -2, arriving from above also ends at 2.
void SceneManagerGO::UkonciPrepnutie(float x) {
    if (CameraManagerGO* kamera = CameraManagerGO::Instance()) kamera->ZamierKameruNaPole(x);
    NotificationManager::Instance().StopLoading();
    StartRoutine(Manager().UnloadUnusedAssets());
}

}  // namespace game
