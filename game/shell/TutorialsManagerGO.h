// The tutorials' holder in "main": the one registered holder hands out the tutorials; a second removes itself.
#pragma once

#include "engine/core/Component.h"
#include "game/persistence/TutorialsManager.h"

namespace game {

class TutorialsManagerGO : public engine::Component {
public:
    // The registered holder; when none has registered yet, the first one of the loaded scenes.
    static TutorialsManagerGO* Instance();
    static TutorialsManager& Manager() { return TutorialsManager::Instance(); }

    void Awake() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

}  // namespace game
