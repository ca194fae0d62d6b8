// The first holder registers itself and offers the settings to the automation protocol; a second one removes
// its own object.
#include "game/persistence/SettingsManagerGO.h"

#include "engine/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "game/persistence/StateJson.h"

namespace game {
namespace {
SettingsManagerGO* registered = nullptr;
}

SettingsManagerGO* SettingsManagerGO::Instance() { return registered; }

void SettingsManagerGO::Awake() {
    if (registered && registered != this) {
        engine::GameObject::Destroy(&Owner());
        return;
    }
    registered = this;
    engine::Automation::RegisterStateSection("settings", [] { return SettingsStateJson(); });
}

void SettingsManagerGO::OnDestroy() {
    if (registered == this) registered = nullptr;
}

}  // namespace game
