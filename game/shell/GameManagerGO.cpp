// The screen registry.
#include "game/shell/GameManagerGO.h"

#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "game/core/RegistrovanyDrzitel.h"
#include "game/shell/BackGO.h"
#include "game/shell/DruhyOznamov.h"
#include "game/shell/GenericOznamGO.h"
#include "game/shell/LoadingGO.h"
#include "game/shell/Match3GO.h"
#include "game/shell/MaterialOznamGO.h"
#include "game/shell/MenuGO.h"
#include "game/shell/NastaveniaGO.h"
#include "game/shell/PoleOznamGO.h"
#include "game/shell/ShellStav.h"
#include "game/shell/SignUpOznamGO.h"

namespace game {

namespace {
using Drzitel = RegistrovanyDrzitel<GameManagerGO>;
}  // namespace

// Hands out the scene objects of the game's screens, looking each one up anew on every call and
// storing none. Fixed screens are read from their class's skript through Obrazovka; the queued
// notices go by kind through the table of DruhyOznamov. Either way the result is null while the
// screen is not registered, so callers have to check it.
GameManagerGO* GameManagerGO::Instance() { return Drzitel::RegistrovanyAleboPrvy(); }

void GameManagerGO::Awake() {
    if (!Drzitel::Zaregistruj(this, "screen registry")) return;
    registered_ = true;
    // Reached only by the object that became the registry, so a refused second one does not repeat
    // it.
    ZaregistrujStavShellu();
}

void GameManagerGO::OnDestroy() {
    // A registry refused in Awake has nothing to give back.
    if (registered_) Drzitel::Odregistruj(this);
}

engine::GameObject* GameManagerGO::UvodnaObrazovkaGO() const { return Obrazovka<MenuGO>(); }
engine::GameObject* GameManagerGO::BackButtonGO() const { return Obrazovka<BackGO>(); }
engine::GameObject* GameManagerGO::Match3ObrazovkaGO() const { return Obrazovka<Match3GO>(); }
engine::GameObject* GameManagerGO::Oznam(std::string_view druh) {
    // An unknown kind throws std::logic_error in Druh, while a known kind whose screen is not
    // there gives null.
    return DruhyOznamov::Instance().Druh(druh).obrazovka();
}
engine::GameObject* GameManagerGO::GenericOznamObrazovkaGO() const { return Oznam(GenericOznamGO::kDruh); }
engine::GameObject* GameManagerGO::MaterialOznamObrazovkaGO() const { return Oznam(MaterialOznamGO::kDruh); }
engine::GameObject* GameManagerGO::PoleOznamObrazovkaGO() const { return Oznam(PoleOznamGO::kDruh); }
engine::GameObject* GameManagerGO::SignUpOznamObrazovkaGO() const { return Obrazovka<SignUpOznamGO>(); }
engine::GameObject* GameManagerGO::NastaveniaObrazovkaGO() const { return Obrazovka<NastaveniaGO>(); }
engine::GameObject* GameManagerGO::LoadingScreenGO() const { return Obrazovka<LoadingGO>(); }

}  // namespace game
