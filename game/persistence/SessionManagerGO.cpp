// The first holder registers itself and offers the session to the automation protocol; a second one removes
// its own object.
#include "game/persistence/SessionManagerGO.h"

#include "engine/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "game/core/RegistrovanyDrzitel.h"
#include "game/persistence/StateJson.h"

namespace game {
namespace {
using Drzitel = RegistrovanyDrzitel<SessionManagerGO>;
}

SessionManagerGO* SessionManagerGO::Instance() { return Drzitel::Registrovany(); }

void SessionManagerGO::Awake() {
    if (!Drzitel::Zaregistruj(this)) return;
    engine::Automation::RegisterStateSection("session", [] { return SessionStateJson(); });
}

void SessionManagerGO::Start() { SessionManager::Instance(); }

void SessionManagerGO::OnDestroy() { Drzitel::Odregistruj(this); }

}  // namespace game
