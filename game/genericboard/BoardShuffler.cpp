// Shuffling the normal pieces of a dead board.
#include "game/genericboard/BoardShuffler.h"

#include <utility>

#include "game/core/Randomer.h"
#include "game/genericboard/Bomb.h"
#include "game/genericboard/Collectible.h"
#include "game/genericboard/GamePiece.h"

namespace game {

// Rearranges a board's normal pieces in steps the caller runs in order: RemoveNormalPieces empties
// their cells, ShuffleList permutes the returned list, and MovePieces animates what the grid
// holds. None of them writes the list back, so the grid must be refilled before MovePieces.
PieceList BoardShuffler::RemoveNormalPieces(PieceGrid& allPieces) const {
    PieceList normal;
    for (int x = 0; x < allPieces.Width(); ++x)
        for (int y = 0; y < allPieces.Height(); ++y) {
            GamePiece* p = allPieces(x, y);
            if (!p || dynamic_cast<Bomb*>(p) || dynamic_cast<Collectible*>(p)) continue;
            normal.push_back(p);
            allPieces(x, y) = nullptr;
        }
    return normal;
}

void BoardShuffler::ShuffleList(PieceList& pieces) const {
    const int n = static_cast<int>(pieces.size());
    for (int i = 0; i < n - 1; ++i) {
        // r may equal i, which leaves the piece in place. With three pieces the draws cover 0 to
        // 2, then 1 to 2.
        const int r = Randomer::Instance().Next(i, n);
        std::swap(pieces[static_cast<size_t>(i)], pieces[static_cast<size_t>(r)]);
    }
}

void BoardShuffler::MovePieces(const PieceGrid& allPieces, float swapTime) const {
    for (int x = 0; x < allPieces.Width(); ++x)
        for (int y = 0; y < allPieces.Height(); ++y)
            if (GamePiece* p = allPieces(x, y)) p->Move(x, y, swapTime);
}

}  // namespace game
