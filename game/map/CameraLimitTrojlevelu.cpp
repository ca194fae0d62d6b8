// The limit markers write the level's limits as the level loads.
#include "game/map/CameraLimitTrojlevelu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/map/CameraManagerGO.h"
#include "game/shell/SceneManager.h"

namespace game {

// Turns a marker's x into a limit for the view's centre by moving it inward by the camera's
// horizontal extent: with an extent of 5, a right marker at 20 gives 15 and a left one at -20
// gives -15.
void CameraLimitTrojlevelu::Awake() {
    // With equal flags the side is unknown, so neither limit is written.
    if (pravyLimit == lavyLimit) {
        engine::Log::Error("limity levelov nie su nastavene");
        return;
    }
    const CameraManagerGO* kamera = CameraManagerGO::Instance();
    const float polovica = kamera ? kamera->HorizontalExtent() : 0;
    const float x = GetTransform().Position().x;
    if (pravyLimit)
        SceneManager::Instance().PravyLimitLevelu(x - polovica);
    else
        SceneManager::Instance().LavyLimitLevelu(x + polovica);
}

}  // namespace game
