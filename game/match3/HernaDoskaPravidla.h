// What the board asks of the round rules: counting one cleared cube for its material and bin, and the end
// test once the board has come to rest. The round component implements it and hands itself to the board
// (HernaDoskaGO::pravidla) when it sets a round up.
#pragma once

#include "game/core/TypMaterialuEnum.h"

namespace game {

class HernaDoskaPravidla {
public:
    virtual ~HernaDoskaPravidla() = default;
    // One counted cleared cube (never called for the cubes of a re-deal).
    virtual void PriratajMatchnutuHodnotu(TypMaterialuEnum matchHodnota) = 0;
    // koniecCasu is false when the board has come to rest after a move. When the round goes on, the rules
    // turn input on and let the clock run (HernaDoskaGO::stop_counter = false).
    virtual void VyhodnotHru(bool koniecCasu) = 0;
    // False once the round is over: the board then takes no taps or swipes (the summary lies over it).
    virtual bool PrijimaTahy() const { return true; }
};

}  // namespace game
