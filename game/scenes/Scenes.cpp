// Registration of the shipped scenes. The start-up scene holds the start-up loader; until the loader exists it
// holds only its root object, so that the program starts, loads it and runs.
#include "game/scenes/Scenes.h"

#include "engine/core/Scene.h"

namespace game {

void RegisterScenes() {
    engine::SceneRegistry::Register("startup", [](engine::Scene& scene) { scene.CreateRoot("Startup"); });
}

}  // namespace game
