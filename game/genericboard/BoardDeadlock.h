// The dead-board test of the generic board: no swap of two neighbours would line up three of a colour.
// Segments of three along rows and columns that hold two of a colour and one odd piece count as a move when a
// third piece of that colour touches the odd one (from the left, right, above or below).
#pragma once

#include "engine/core/Component.h"
#include "game/genericboard/Board.h"

namespace game {

class BoardDeadlock : public engine::Component {
public:
    // The listLength cells from (x, y) to the right (checkRow) or upwards, without cells off the board or empty.
    PieceList GetRowOrColumnList(const PieceGrid& allPieces, int x, int y, int listLength = 3,
                                 bool checkRow = true) const;
    // The pieces grouped by value in order of first appearance: the last group of at least minForMatch pieces
    // (None never groups); empty when there is none.
    PieceList GetMinimumMatches(const PieceList& gamePieces, int minForMatch = 2) const;
    // Left, right, up, down; cells off the board or empty are left out.
    PieceList GetNeighbors(const PieceGrid& allPieces, int x, int y) const;
    bool HasMoveAt(const PieceGrid& allPieces, int x, int y, int listLength = 3, bool checkRow = true) const;
    bool IsDeadlocked(const PieceGrid& allPieces, int listLength = 3) const;
};

}  // namespace game
