// Dead-board test.
#include "game/genericboard/BoardDeadlock.h"

#include <algorithm>

#include "game/genericboard/GamePiece.h"

namespace game {
// Decides whether a board has run out of moves. IsDeadlocked tries a segment of listLength cells
// from each cell, rightwards and upwards, and stops at the first one HasMoveAt accepts. HasMoveAt
// repeats the logic of the three list-returning methods without calling them, so a change to the
// matching rule must be made in both places. No state is kept between calls.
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
    // A group is created with its first piece already in it, so front() is valid here.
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

// The same steps as GetRowOrColumnList, GetMinimumMatches and GetNeighbors, on a segment held in place: the
// test runs over every cell after every cascade and allocates nothing.
bool BoardDeadlock::HasMoveAt(const PieceGrid& allPieces, int x, int y, int listLength, bool checkRow) const {
    constexpr int kLongest = 16;
    // The upper bound keeps writes inside segment. Any length outside 1 to 16 counts as no move,
    // so IsDeadlocked returns true for it.
    if (listLength < 1 || listLength > kLongest) return false;
    GamePiece* segment[kLongest];
    int n = 0;
    for (int i = 0; i < listLength; ++i)
        if (GamePiece* p = allPieces.At(checkRow ? x + i : x, checkRow ? y : y + i)) segment[n++] = p;

    // The last value, in order of first appearance, held by at least listLength − 1 pieces (None never counts).
    const int minForMatch = listLength - 1;
    bool grouped = false;
    MatchValue value = MatchValue::None;
    int matches = 0;
    for (int i = 0; i < n; ++i) {
        const MatchValue v = segment[i]->matchValue;
        bool seen = false;
        // A value met earlier was already counted in full from its first appearance, so counting
        // from i onwards is enough for a new one.
        for (int j = 0; j < i && !seen; ++j) seen = segment[j]->matchValue == v;
        if (seen) continue;
        int count = 0;
        for (int j = i; j < n; ++j) count += segment[j]->matchValue == v;
        // A later qualifying value replaces an earlier one. With listLength 2 the threshold is 1,
        // so yellow, blue ends with blue.
        if (count >= minForMatch && v != MatchValue::None) {
            grouped = true;
            value = v;
            matches = count;
        }
    }
    if (!grouped) return false;

    // A gap makes n smaller than listLength, and no neighbour is then looked at: two reds and an
    // empty cell stay at 2 matches and fail. Three reds skip this block too, but already pass the
    // final test.
    if (n == listLength && matches == listLength - 1) {
        const GamePiece* odd = nullptr;
        for (int i = 0; i < n && !odd; ++i)
            if (segment[i]->matchValue != value) odd = segment[i];
        if (odd) {
            const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
            for (const auto& o : offsets) {
                // The search starts from the odd piece's own xIndex and yIndex, so these must
                // agree with its cell in the grid.
                const GamePiece* neighbor = allPieces.At(odd->xIndex + o[0], odd->yIndex + o[1]);
                if (!neighbor || neighbor->matchValue != value) continue;
                bool inGroup = false;
                // Pieces of the segment are already in matches and must not count twice. In red,
                // blue, red both reds touch the blue one, yet only a red above or below it raises
                // matches from 2 to 3.
                for (int i = 0; i < n && !inGroup; ++i) inGroup = segment[i] == neighbor;
                if (!inGroup) ++matches;
            }
        }
    }
    return matches >= listLength;
}

bool BoardDeadlock::IsDeadlocked(const PieceGrid& allPieces, int listLength) const {
    for (int x = 0; x < allPieces.Width(); ++x)
        for (int y = 0; y < allPieces.Height(); ++y)
            if (HasMoveAt(allPieces, x, y, listLength, true) || HasMoveAt(allPieces, x, y, listLength, false))
                return false;
    return true;
}

}  // namespace game
