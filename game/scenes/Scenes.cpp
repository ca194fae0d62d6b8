// Registration of the shipped scenes: the start-up scene (only its loader), "main" (holders, camera and
// every screen) and "generic_board" (the generic match-3 board's host). The level scenes come with the map.
#include "game/scenes/Scenes.h"

#include "engine/core/Scene.h"
#include "game/scenes/GenerickaDoskaGO.h"
#include "game/scenes/HlavnaScena.h"
#include "game/scenes/StartHryGO.h"

namespace game {

void RegisterScenes() {
    engine::SceneRegistry::Register(
        "startup", [](engine::Scene& scene) { scene.CreateRoot("StartHry").AddComponent<StartHryGO>(); });
    engine::SceneRegistry::Register("main", PostavHlavnuScenu);
    engine::SceneRegistry::Register(kGenerickaDoskaScena, PostavGenerickuDoskuScenu);
}

}  // namespace game
