// A piece that clears more than itself when it is cleared: its row, its column, the 3 × 3 square around it,
// or (the colour bomb) every piece of the colour it is swapped with.
#pragma once

#include "game/genericboard/GamePiece.h"

namespace game {

class Bomb : public GamePiece {
public:
    BombType bombType = BombType::None;
};

}  // namespace game
