// Finds the swaps of neighbouring cells that make a run of three, on a picture of the board (rows from the top).
// Tests, bots and benchmarks play with it; any grid of rows whose cells compare with == will do.
#pragma once

#include <array>
#include <utility>
#include <vector>

namespace testsupport {

// Whether the cell (x, y) stands in a row or column of three or more equal cells.
template <class Grid>
bool StojiVRade(const Grid& g, int x, int y) {
    const int h = static_cast<int>(g.size()), w = h ? static_cast<int>(g[0].size()) : 0;
    const auto& m = g[x][y];
    int n = 1;
    for (int k = y - 1; k >= 0 && g[x][k] == m; --k) ++n;
    for (int k = y + 1; k < w && g[x][k] == m; ++k) ++n;
    if (n >= 3) return true;
    n = 1;
    for (int k = x - 1; k >= 0 && g[k][y] == m; --k) ++n;
    for (int k = x + 1; k < h && g[k][y] == m; ++k) ++n;
    return n >= 3;
}

// Every swap {x1, y1, x2, y2} of right or lower neighbours that makes a run, in reading order.
template <class Grid>
std::vector<std::array<int, 4>> RunMoves(Grid g) {
    const int h = static_cast<int>(g.size()), w = h ? static_cast<int>(g[0].size()) : 0;
    std::vector<std::array<int, 4>> moves;
    for (int x = 0; x < h; ++x)
        for (int y = 0; y < w; ++y)
            for (auto [dx, dy] : {std::pair{0, 1}, std::pair{1, 0}}) {
                int x2 = x + dx, y2 = y + dy;
                if (x2 >= h || y2 >= w) continue;
                std::swap(g[x][y], g[x2][y2]);
                if (StojiVRade(g, x, y) || StojiVRade(g, x2, y2)) moves.push_back({x, y, x2, y2});
                std::swap(g[x][y], g[x2][y2]);
            }
    return moves;
}

}  // namespace testsupport
