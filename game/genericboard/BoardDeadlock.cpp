// Dead-board test.
#include "game/genericboard/BoardDeadlock.h"

#include <algorithm>

#include "game/genericboard/GamePiece.h"

namespace game {
namespace {
bool Holds(const PieceList& list, const GamePiece* p) { return std::find(list.begin(), list.end(), p) != list.end(); }
}  // namespace

PieceList BoardDeadlock::GetRowOrColumnList(const PieceGrid& allPieces, int x, int y, int listLength,
                                            bool checkRow) const {
    PieceList pieces;
    for (int i = 0; i < listLength; ++i) {
        const int nx = checkRow ? x + i : x, ny = checkRow ? y : y + i;
        if (GamePiece* p = allPieces.At(nx, ny)) pieces.push_back(p);
    }
    return pieces;
}

PieceList BoardDeadlock::GetMinimumMatches(const PieceList& gamePieces, int minForMatch) const {
    // Groups in order of first appearance; the last one big enough wins.
    std::vector<PieceList> groups;
    for (GamePiece* p : gamePieces) {
        if (!p) continue;
        auto g = std::find_if(groups.begin(), groups.end(),
                              [p](const PieceList& group) { return group.front()->matchValue == p->matchValue; });
        if (g == groups.end())
            groups.push_back({p});
        else
            g->push_back(p);
    }
    PieceList result;
    for (const auto& group : groups)
        if (static_cast<int>(group.size()) >= minForMatch && group.front()->matchValue != MatchValue::None)
            result = group;
    return result;
}

PieceList BoardDeadlock::GetNeighbors(const PieceGrid& allPieces, int x, int y) const {
    PieceList neighbors;
    const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const auto& o : offsets)
        if (GamePiece* p = allPieces.At(x + o[0], y + o[1])) neighbors.push_back(p);
    return neighbors;
}

bool BoardDeadlock::HasMoveAt(const PieceGrid& allPieces, int x, int y, int listLength, bool checkRow) const {
    PieceList pieces = GetRowOrColumnList(allPieces, x, y, listLength, checkRow);
    PieceList matches = GetMinimumMatches(pieces, listLength - 1);
    if (static_cast<int>(pieces.size()) == listLength && static_cast<int>(matches.size()) == listLength - 1) {
        GamePiece* odd = nullptr;
        for (GamePiece* p : pieces)
            if (!Holds(matches, p)) {
                odd = p;
                break;
            }
        if (odd) {
            const MatchValue value = matches.front()->matchValue;
            for (GamePiece* n : GetNeighbors(allPieces, odd->xIndex, odd->yIndex))
                if (!Holds(matches, n) && n->matchValue == value) matches.push_back(n);
        }
    }
    return static_cast<int>(matches.size()) >= listLength;
}

bool BoardDeadlock::IsDeadlocked(const PieceGrid& allPieces, int listLength) const {
    for (int x = 0; x < allPieces.Width(); ++x)
        for (int y = 0; y < allPieces.Height(); ++y)
            if (HasMoveAt(allPieces, x, y, listLength, true) || HasMoveAt(allPieces, x, y, listLength, false))
                return false;
    return true;
}

}  // namespace game
