// The round screen's start pose comes from its animator.
#include "game/shell/Match3GO.h"

#include "engine/core/Log.h"
#include "game/shell/AnimationsMatch3Cont.h"

namespace game {

void Match3GO::NastavAnimZaciatok() {
    if (auto* a = AnimationsMatch3Cont::skript)
        a->NastavAnimZaciatok();
    else
        engine::Log::Error("the round screen has no animator");
}

}  // namespace game
