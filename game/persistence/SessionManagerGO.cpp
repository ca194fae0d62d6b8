// The first holder registers itself; a second one removes its own object.
#include "game/persistence/SessionManagerGO.h"

#include "engine/core/GameObject.h"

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
}

void SessionManagerGO::Start() { SessionManager::Instance(); }

void SessionManagerGO::OnDestroy() {
    if (registered == this) registered = nullptr;
}

}  // namespace game
