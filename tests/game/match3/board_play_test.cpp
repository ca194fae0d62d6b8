// The board as the player meets it: choosing pairs by taps and swipes, swaps and swap-backs, what a swap
// clears and the sounds it sends, and that the board always comes back to the player.
#include <gtest/gtest.h>

#include <random>

#include "board_fixture.h"
#include "tests/support/RunMoves.h"

namespace boardtest {
namespace {

// A 5 × 5 board without runs on which no test swap below makes an accidental second run.
const std::vector<std::string> kQuiet = {
    "PPKSB",
    "BSPKS",
    "KBSBK",
    "SKBKB",
    "BSKSP",
};

TEST_F(BoardTest, TapTheSameCubeTwiceThenANeighbourSwapsThePair) {
    Deal(5, 5, "PKSB");
    SetGrid(kQuiet);
    auto* a = board->KockaNa(0, 2);
    auto* b = board->KockaNa(1, 2);
    ClearSounds();

    Tap(0, 2);
    Tap(0, 2);
    EXPECT_EQ(board->prvaKocka, a);
    EXPECT_EQ(board->druhaKocka, nullptr);
    EXPECT_TRUE(InputOn());

    Tap(1, 2);
    // The pair is complete: input is off and the two cubes have changed cells.
    EXPECT_FALSE(InputOn());
    EXPECT_TRUE(board->stop_counter);
    EXPECT_EQ(board->KockaNa(0, 2), b);
    EXPECT_EQ(board->KockaNa(1, 2), a);
    EXPECT_EQ(a->Owner().Name(), "HernaKocka (1,2)");
    EXPECT_EQ(CountOf(Sounds(), "icon_swipe"), 3);

    Settle();
    // P P P in the top row was cleared and counted for the plastics bin.
    EXPECT_EQ(rules.Count(TypMaterialuEnum::PLAST), 3);
    EXPECT_EQ(rules.counted.size(), 3u);
    EXPECT_FALSE(board->stop_counter);
    EXPECT_EQ(board->prvaKocka, nullptr);
}

TEST_F(BoardTest, AFarCubeIsRefusedWithAShakeAndAVibrationAndTheNextTouchStartsANewPair) {
    Deal(5, 5, "PKSB");
    SetGrid(kQuiet);
    auto* a = board->KockaNa(0, 0);
    auto* far = board->KockaNa(0, 2);
    engine::Vec2 restA = a->rectTrans->AnchoredPosition();
    engine::Vec2 restFar = far->rectTrans->AnchoredPosition();

    Tap(0, 0);
    Tap(0, 2);
    EXPECT_EQ(vibrations, 1);
    EXPECT_FALSE(InputOn());
    bool shookA = false, shookFar = false;
    for (int i = 0; i < 6; ++i) {
        Step(kFrame);
        shookA = shookA || !(a->rectTrans->AnchoredPosition() == restA);
        shookFar = shookFar || !(far->rectTrans->AnchoredPosition() == restFar);
    }
    EXPECT_TRUE(shookA);
    EXPECT_TRUE(shookFar);
    Settle();
    EXPECT_EQ(a->rectTrans->AnchoredPosition(), restA);
    EXPECT_EQ(far->rectTrans->AnchoredPosition(), restFar);
    EXPECT_EQ(board->prvaKocka, nullptr);
    EXPECT_EQ(Grid(), kQuiet);
    EXPECT_TRUE(rules.counted.empty());

    // A new pair: (0, 2) with the cube below it makes the plastics run.
    Tap(0, 2);
    EXPECT_EQ(board->prvaKocka, far);
    Tap(1, 2);
    Settle();
    EXPECT_EQ(rules.Count(TypMaterialuEnum::PLAST), 3);
}

TEST_F(BoardTest, ASwipeOffTheBoardDoesNothingAndTheCubeStaysChosen) {
    Deal(5, 5, "PKSB");
    SetGrid(kQuiet);
    auto* a = board->KockaNa(2, 0);

    Flick(2, 0, {-200, 0});
    EXPECT_EQ(board->prvaKocka, a);
    EXPECT_EQ(board->druhaKocka, nullptr);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(board->JeZaneprazdnena());
    EXPECT_EQ(Grid(), kQuiet);
    EXPECT_EQ(vibrations, 0);

    // The same cube swiped upwards pairs with the cube above it (a swap without a run, undone).
    Flick(2, 0, {0, -200});
    EXPECT_FALSE(InputOn());
    EXPECT_EQ(board->KockaNa(1, 0), a);
    Settle();
    EXPECT_EQ(Grid(), kQuiet);
}

TEST_F(BoardTest, ASwipeMakesTheRunItsSwapCompletes) {
    Deal(5, 5, "PKSB");
    SetGrid(kQuiet);
    // (1, 2) holds P; swiped up it meets the two Ps of the top row.
    Flick(1, 2, {0, -200});
    Settle();
    EXPECT_EQ(rules.Count(TypMaterialuEnum::PLAST), 3);
    EXPECT_EQ(rules.restCalls, 1);
}

// Two equal cubes swapped inside a run that already stands: both lie in the same run, which is cleared and
// counted once, and the board comes back.
TEST_F(BoardTest, ACubeInBothRunsOfASwapIsCountedOnce) {
    Deal(5, 5, "PKSB");
    SetGrid({"PPPKS", "BSKBK", "KBSKB", "SKBSK", "BSKSP"});
    Tap(0, 0);
    Tap(0, 1);
    Step(0.3f);  // the swap is done and its run counted; the icons are still flying, no cascade yet
    EXPECT_EQ(rules.Count(TypMaterialuEnum::PLAST), 3);
    EXPECT_EQ(rules.counted.size(), 3u);
    Settle();
    EXPECT_TRUE(InputOn());
}

TEST_F(BoardTest, ASwapWithoutARunIsUndoneWithAVibration) {
    Deal(5, 5, "PKSB");
    SetGrid(kQuiet);
    auto* a = board->KockaNa(3, 3);
    auto* b = board->KockaNa(3, 4);
    engine::Vec2 restA = a->rectTrans->AnchoredPosition();

    Tap(3, 3);
    Tap(3, 4);
    EXPECT_FALSE(InputOn());
    double t = SettleTime();
    EXPECT_LT(t, 0.5);  // there and back, 0.15 s each
    EXPECT_EQ(vibrations, 1);
    EXPECT_EQ(Grid(), kQuiet);
    EXPECT_EQ(board->KockaNa(3, 3), a);
    EXPECT_EQ(board->KockaNa(3, 4), b);
    EXPECT_EQ(a->rectTrans->AnchoredPosition(), restA);
    EXPECT_EQ(a->Owner().Name(), "HernaKocka (3,3)");
    EXPECT_TRUE(rules.counted.empty());
    EXPECT_EQ(rules.restCalls, 0);
    EXPECT_FALSE(board->stop_counter);
}

TEST_F(BoardTest, PressesDoNotReachTheBoardWhileInputIsOff) {
    Deal(5, 5, "PKSB");
    SetGrid(kQuiet);
    game::EventManagerGO::Instance()->VypnutEventSystem();
    Tap(0, 2);
    Flick(1, 2, {0, -200});
    EXPECT_EQ(board->prvaKocka, nullptr);
    EXPECT_EQ(Grid(), kQuiet);
}

struct RunCase {
    const char* name;
    std::vector<std::string> grid;
    int x1, y1, x2, y2;  // the first and the second cube touched
    size_t removed;
    std::vector<std::string> sounds;  // after the two presses, in order
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class BoardRuns : public BoardTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(BoardRuns, ASwapClearsItsRunsAndSendsTheirSounds) {
    const RunCase& c = GetParam();
    Deal(5, 5, "PKSB");
    SetGrid(c.grid);
    Tap(c.x1, c.y1);
    ClearSounds();
    Tap(c.x2, c.y2);
    Step(0.3f);  // past the swap; the removal has started, the refill not yet
    std::vector<std::string> expected = {"icon_swipe"};
    expected.insert(expected.end(), c.sounds.begin(), c.sounds.end());
    EXPECT_EQ(Sounds(), expected);
    EXPECT_EQ(rules.counted.size(), c.removed);
    EXPECT_EQ(board->pocetVsetkychUspesnychMatchov, static_cast<int>(c.removed));
    Settle();
    EXPECT_GE(rules.counted.size(), c.removed);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BoardRuns,
    ::testing::Values(
        RunCase{"Three", kQuiet, 0, 2, 1, 2, 3, {"icon_match_row_plastic"}},
        RunCase{"Four",
                {"PPKPB", "BSPKS", "KBSBK", "SKBKB", "BSKSP"},
                0, 2, 1, 2, 4, {"Icon_4_match_row", "icon_match_row_plastic"}},
        RunCase{"FiveAsAnL",
                {"PPKPB", "BSPKS", "KBPBK", "SKBKB", "BSKSP"},
                0, 2, 0, 3, 5, {"icon_5_match_row", "icon_match_row_plastic"}},
        RunCase{"SixFromBothCubes",
                {"PPKSB", "KKPBS", "SBSKK", "BSBSP", "PBKBS"},
                0, 2, 1, 2, 6, {"icon_6_match_bomb", "icon_match_row_metal", "icon_match_row_plastic"}}),
    [](const ::testing::TestParamInfo<RunCase>& i) { return std::string(i.param.name); });

// --- No soft-lock ---

// The swaps of neighbours that make a run, found on a copy of the grid.
std::vector<std::array<int, 4>> Moves(const std::vector<std::string>& g) { return testsupport::RunMoves(g); }

TEST_F(BoardTest, NoSwapLeavesTheBoardFrozenInAThousandSwapsOnRandomBoards) {
    std::mt19937 rng(99);
    const std::string materials[] = {"PKS", "PKSB", "PKSBZ", "PKSBZE", "PKSBZET"};
    int swaps = 0, withRuns = 0, refusals = 0, over10 = 0;
    double worst = 0;
    while (swaps < 1000) {
        // A new round every 40 swaps, of a random size (small boards go dead often and get re-dealt).
        int w = 4 + static_cast<int>(rng() % 5), h = 4 + static_cast<int>(rng() % 5);
        Deal(w, h, materials[rng() % 5]);
        for (int i = 0; i < 40 && swaps < 1000; ++i, ++swaps) {
            auto moves = Moves(Grid());
            ASSERT_FALSE(moves.empty()) << "swap " << swaps << ": the board at rest has no move";
            int kind = static_cast<int>(rng() % 10);
            int x1, y1, x2, y2;
            if (kind < 6) {
                auto m = moves[rng() % moves.size()];
                x1 = m[0], y1 = m[1], x2 = m[2], y2 = m[3];
                ++withRuns;
            } else {
                x1 = static_cast<int>(rng() % h), y1 = static_cast<int>(rng() % w);
                x2 = static_cast<int>(rng() % h), y2 = static_cast<int>(rng() % w);
                if (x1 == x2 && y1 == y2) x2 = (x2 + 1) % h;
                if (x1 == x2 && y1 == y2) y2 = (y2 + 1) % w;
                if (!game::HernaDoskaGO::SuKockyPriSebe(board->KockaNa(x1, y1), board->KockaNa(x2, y2))) ++refusals;
            }
            if (kind == 9 && (x1 == x2 || y1 == y2) && std::abs(x1 - x2) + std::abs(y1 - y2) == 1) {
                Flick(x1, y1, {static_cast<float>(y2 - y1) * 200.0f, static_cast<float>(x2 - x1) * 200.0f});
            } else {
                Tap(x1, y1);
                Tap(x2, y2);
            }
            std::string fault;
            double t = SettleWatchingForAFreeze(fault);
            ASSERT_EQ(fault, "") << "swap " << swaps << " on a " << w << " x " << h << " board";
            worst = std::max(worst, t);
            over10 += t > 10;
            ASSERT_EQ(board->prvaKocka, nullptr);
            ASSERT_FALSE(board->stop_counter);
            ASSERT_TRUE(board->FindAllMatches().empty());
            for (auto& row : Grid()) ASSERT_EQ(row.find('.'), std::string::npos);
        }
    }
    EXPECT_GT(withRuns, 400);
    EXPECT_GT(refusals, 50);
    RecordProperty("slowest_swap_s", std::to_string(worst));
    RecordProperty("swaps_over_10_s", std::to_string(over10));
}

}  // namespace
}  // namespace boardtest
