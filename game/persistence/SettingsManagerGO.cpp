// The first holder registers itself and offers the settings to the automation protocol; a second one removes
// its own object.
#include "game/persistence/SettingsManagerGO.h"

#include "engine/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "game/core/RegistrovanyDrzitel.h"
#include "game/persistence/StateJson.h"

namespace game {
namespace {
using Drzitel = RegistrovanyDrzitel<SettingsManagerGO>;
}

SettingsManagerGO* SettingsManagerGO::Instance() { return Drzitel::Registrovany(); }

void SettingsManagerGO::Awake() {
    if (!Drzitel::Zaregistruj(this)) return;
    engine::Automation::RegisterStateSection("settings", [] { return SettingsStateJson(); });
}

void SettingsManagerGO::OnDestroy() { Drzitel::Odregistruj(this); }

}  // namespace game
