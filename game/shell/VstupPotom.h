// The end of a transition whose callback may start the next one: the transitions' hold is released first,
// then the callback runs, so a transition started there takes the hold again and keeps it until its own end.
// (All transitions share one hold, as they share the switch they turn: released after the callback, it would
// let input on while the next panel is still moving.)
#pragma once

#include "game/shell/Callback.h"
#include "game/shell/EventManagerGO.h"

namespace game {

inline Callback ZapniVstupAPotom(Callback potom) {
    return [potom = std::move(potom)] {
        EventManagerGO::ZapniVstup(drzanie::kPrechod);
        Zavolaj(potom);
    };
}

}  // namespace game
