// Registration of the shipped scenes: the start-up scene (only its loader), "main" (holders, camera and every
// screen), one scene per level file found, and "generic_board" (the generic match-3 board's host).
#include "game/scenes/Scenes.h"

#include "engine/core/Scene.h"
#include "game/scenes/GenerickaDoskaGO.h"
#include "game/scenes/HlavnaScena.h"
#include "game/scenes/InitialGameLoader.h"
#include "game/scenes/LevelScena.h"
#include "game/shell/SceneManager.h"

namespace game {

void RegisterScenes() {
    engine::SceneRegistry::Register(
        "startup", [](engine::Scene& scene) { scene.CreateRoot("StartHry").AddComponent<InitialGameLoader>(); });
    engine::SceneRegistry::Register("main", PostavHlavnuScenu);
    ZaregistrujLevely();
    engine::SceneRegistry::Register(kGenerickaDoskaScena, PostavGenerickuDoskuScenu);
    SceneManager::Instance().GetAllScenesInBuild();
}

}  // namespace game
