// The first holder registers itself and offers the session to the automation protocol; a second one removes
// its own object.
#include "game/persistence/SessionManagerGO.h"

#include "engine/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "game/persistence/StateJson.h"

namespace game {
namespace {
SessionManagerGO* registered = nullptr;
}

SessionManagerGO* SessionManagerGO::Instance() { return registered; }

void SessionManagerGO::Awake() {
    if (registered && registered != this) {
        engine::GameObject::Destroy(&Owner());
        return;
    }
    registered = this;
    engine::Automation::RegisterStateSection("session", [] { return SessionStateJson(); });
}

void SessionManagerGO::Start() { SessionManager::Instance(); }

void SessionManagerGO::OnDestroy() {
    if (registered == this) registered = nullptr;
}

}  // namespace game
