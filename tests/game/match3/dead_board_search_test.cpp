// Whether a board is dead, against a brute-force search that tries every swap of neighbours: on hundreds of
// seeded boards, and on a table of boards whose only move lies on one side of the cube that must move.
#include <gtest/gtest.h>

#include <random>

#include "board_fixture.h"
#include "tests/support/RunMoves.h"

namespace boardtest {
namespace {

TEST_F(BoardTest, ABoardIsDeadExactlyWhenNoSwapOfNeighboursMakesARun) {
    std::mt19937 rng(4242);
    const std::string kMaterials = "PKSBA";
    int dead = 0, live = 0;
    for (int i = 0; i < 300; ++i) {
        const int w = 4 + static_cast<int>(rng() % 4), h = 4 + static_cast<int>(rng() % 4);
        const std::string materials = kMaterials.substr(0, 3 + rng() % 3);
        Deal(w, h, materials);
        // Any picture without ready-made runs: the board never stands with one.
        std::vector<std::string> g;
        do {
            g.assign(static_cast<size_t>(h), std::string(static_cast<size_t>(w), ' '));
            // Half of them near a dead board: a diagonal pattern (which has no move) with a few cells changed.
            const bool nearDead = i % 2 == 0;
            for (int x = 0; x < h; ++x)
                for (int y = 0; y < w; ++y)
                    g[size_t(x)][size_t(y)] =
                        nearDead ? materials[size_t(x + y) % materials.size()] : materials[rng() % materials.size()];
            if (nearDead)
                for (int k = static_cast<int>(rng() % 3); k > 0; --k)
                    g[rng() % size_t(h)][rng() % size_t(w)] = materials[rng() % materials.size()];
            bool run = false;
            for (int x = 0; x < h && !run; ++x)
                for (int y = 0; y < w && !run; ++y) run = testsupport::StojiVRade(g, x, y);
            if (!run) break;
        } while (true);
        SetGrid(g);
        const bool none = testsupport::RunMoves(g).empty();
        (none ? dead : live)++;
        std::string picture;
        for (auto& r : g) picture += r + "/";
        ASSERT_EQ(board->IsDeadlocked(3), none) << picture;
    }
    // Both kinds were met, many times.
    EXPECT_GT(dead, 20);
    EXPECT_GT(live, 20);
}

// The one move of each board: the cube that completes the run comes from one side of the gap it fills.
struct OneMove {
    const char* side;
    std::vector<std::string> grid;
};

TEST_F(BoardTest, AMoveIsSeenWhicheverSideTheMissingCubeComesFrom) {
    const OneMove cases[] = {
        // "PP.": the gap at (0,2) is filled from ...
        {"the right", {"PPKP", "KSBK", "SBKS", "BKSB"}},
        {"below", {"PPKS", "KSPB", "SBKS", "BKSB"}},
        {"the left", {"PKPP", "KSBK", "SBKS", "BKSB"}},
        {"above", {"KSPB", "PPKS", "SBKS", "BKSB"}},
        // and in a column.
        {"the right, in a column", {"PKSB", "PKSB", "KPBS", "BSKB"}},
        {"the left, in a column", {"KPSB", "KPSB", "PKBS", "BSKB"}},
    };
    for (const OneMove& c : cases) {
        SCOPED_TRACE(c.side);
        Deal(4, 4, "PKSB");
        SetGrid(c.grid);
        ASSERT_FALSE(testsupport::RunMoves(c.grid).empty()) << "the picture has its move";
        EXPECT_FALSE(board->IsDeadlocked(3));
    }
}

}  // namespace
}  // namespace boardtest
