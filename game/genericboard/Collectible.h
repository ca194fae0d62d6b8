// A piece that never matches: it drops in at the top and leaves at the bottom row (clearedAtBottom) or when a
// bomb hits it (clearedByBomb).
#pragma once

#include "game/genericboard/GamePiece.h"

namespace game {

class Collectible : public GamePiece {
public:
    bool clearedByBomb = false;
    bool clearedAtBottom = false;

    void Start() override { matchValue = MatchValue::None; }
};

}  // namespace game
