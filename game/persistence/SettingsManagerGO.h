// The long-lived scene holder of the settings. It only registers itself: the settings are created at their
// first use, wherever that happens.
#pragma once

#include "engine/core/Component.h"
#include "game/persistence/SettingsManager.h"

namespace game {

class SettingsManagerGO : public engine::Component {
public:
    static SettingsManagerGO* Instance();
    static SettingsManager& Manager() { return SettingsManager::Instance(); }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
