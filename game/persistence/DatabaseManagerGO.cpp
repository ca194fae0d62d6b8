// The first holder registers itself and opens the stores; a second one removes its own object.
#include "game/persistence/DatabaseManagerGO.h"

#include "engine/core/GameObject.h"
#include "game/core/RegistrovanyDrzitel.h"

namespace game {
namespace {
using Drzitel = RegistrovanyDrzitel<DatabaseManagerGO>;
}

DatabaseManagerGO* DatabaseManagerGO::Instance() { return Drzitel::Registrovany(); }

void DatabaseManagerGO::Awake() {
    if (!Drzitel::Zaregistruj(this)) return;
    DatabaseManager::Instance().Init();
}

void DatabaseManagerGO::OnDestroy() { Drzitel::Odregistruj(this); }

}  // namespace game
