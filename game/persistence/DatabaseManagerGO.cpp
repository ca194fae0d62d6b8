// The first holder registers itself and opens the stores; a second one removes its own object.
#include "game/persistence/DatabaseManagerGO.h"

#include "engine/core/GameObject.h"

namespace game {
namespace {
DatabaseManagerGO* registered = nullptr;
}

DatabaseManagerGO* DatabaseManagerGO::Instance() { return registered; }

void DatabaseManagerGO::Awake() {
    if (registered && registered != this) {
        engine::GameObject::Destroy(&Owner());
        return;
    }
    registered = this;
    DatabaseManager::Instance().Init();
}

void DatabaseManagerGO::OnDestroy() {
    if (registered == this) registered = nullptr;
}

}  // namespace game
