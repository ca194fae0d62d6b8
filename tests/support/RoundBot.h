// A small player of the match-3 round that reads only what the automation protocol's "round" section shows:
// the board as material names (row 0 at the top) and the screen centre of every cell. It looks for a swap of
// two neighbours that makes a run of three, and otherwise any swap at all.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct Cell {
    int row = 0, col = 0;
};

struct BotMove {
    Cell from, to;
    // The direction from `from` to `to` as the swipe command names it.
    std::string Direction() const {
        if (to.row < from.row) return "up";
        if (to.row > from.row) return "down";
        return to.col < from.col ? "left" : "right";
    }
};

class RoundBot {
public:
    using Grid = std::vector<std::vector<std::string>>;

    static Grid BoardOf(const nlohmann::ordered_json& round) {
        Grid g;
        for (const auto& row : round["board"]) {
            g.emplace_back();
            for (const auto& c : row) g.back().push_back(c.get<std::string>());
        }
        return g;
    }

    // The longest run through (r, c) on the grid, along either axis.
    static int RunThrough(const Grid& g, int r, int c) {
        const std::string& m = g[r][c];
        if (m.empty()) return 0;
        auto count = [&](int dr, int dc) {
            int n = 0;
            for (int rr = r + dr, cc = c + dc;
                 rr >= 0 && rr < int(g.size()) && cc >= 0 && cc < int(g[rr].size()) && g[rr][cc] == m;
                 rr += dr, cc += dc)
                ++n;
            return n;
        };
        return std::max(1 + count(0, 1) + count(0, -1), 1 + count(1, 0) + count(-1, 0));
    }

    // A neighbour swap that makes a run of three or more; none when the board has no such move.
    static std::optional<BotMove> FindMatch(Grid g) {
        for (int r = 0; r < int(g.size()); ++r)
            for (int c = 0; c < int(g[r].size()); ++c) {
                const Cell next[2] = {{r, c + 1}, {r + 1, c}};
                for (const Cell& n : next) {
                    if (n.row >= int(g.size()) || n.col >= int(g[n.row].size())) continue;
                    if (g[r][c] == g[n.row][n.col] || g[r][c].empty() || g[n.row][n.col].empty()) continue;
                    std::swap(g[r][c], g[n.row][n.col]);
                    const bool run = RunThrough(g, r, c) >= 3 || RunThrough(g, n.row, n.col) >= 3;
                    std::swap(g[r][c], g[n.row][n.col]);
                    if (run) return BotMove{{r, c}, n};
                }
            }
        return std::nullopt;
    }

    static std::pair<float, float> CentreOf(const nlohmann::ordered_json& round, Cell cell) {
        const auto& p = round["cells"][cell.row][cell.col];
        return {p[0].get<float>(), p[1].get<float>()};
    }
};

}  // namespace testsupport
