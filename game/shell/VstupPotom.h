// The end of a transition whose callback may start the next one: input comes back first, then the callback
// runs, so a transition started there turns input off for itself and keeps it off until its own end. (Had
// the input come back after the callback, it would be on while the next panel is still moving.)
#pragma once

#include "game/shell/Callback.h"
#include "game/shell/EventManagerGO.h"

namespace game {

inline Callback ZapniVstupAPotom(Callback potom) {
    return [potom = std::move(potom)] {
        if (auto* gate = EventManagerGO::Instance()) gate->ZapnutEventSystem();
        Zavolaj(potom);
    };
}

}  // namespace game
