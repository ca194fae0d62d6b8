// The shuffle of a dead generic board: its normal pieces (not bombs, not collectibles) change places.
#pragma once

#include "engine/core/Component.h"
#include "game/genericboard/Board.h"

namespace game {

class BoardShuffler : public engine::Component {
public:
    // Takes every normal piece off the grid (their objects stay) and returns them, column by column from the bottom.
    PieceList RemoveNormalPieces(PieceGrid& allPieces) const;
    // For i from 0 to n − 2, swaps element i with a random one in [i, n).
    void ShuffleList(PieceList& pieces) const;
    // Sends every piece on the grid to its cell over swapTime.
    void MovePieces(const PieceGrid& allPieces, float swapTime) const;
};

}  // namespace game
