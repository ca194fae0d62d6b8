// The scene holder in "main" on which the routines of a level switch run, so that they outlive the level scene
// whose link started them.
#pragma once

#include "engine/core/Component.h"
#include "game/shell/SceneManager.h"

namespace game {

class SceneManagerGO : public engine::Component {
public:
    // The registered holder; when none is registered, the first one of the loaded scenes.
    static SceneManagerGO* Instance();
    static SceneManager& Manager() { return SceneManager::Instance(); }

    void Awake() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

}  // namespace game
