// The back button's start pose comes from its animator.
#include "game/shell/BackGO.h"

#include "engine/core/Log.h"
#include "game/shell/AnimationsBackCont.h"

namespace game {

void BackGO::NastavAnimZaciatok() {
    if (auto* a = AnimationsBackCont::skript)
        a->NastavAnimZaciatok();
    else
        engine::Log::Error("the map's back button has no animator");
}

}  // namespace game
