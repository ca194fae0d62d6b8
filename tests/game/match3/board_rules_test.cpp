// The board's rules that play alone cannot pin down: how a column closes its gaps, which boards are dead,
// and what a re-deal does (and does not count).
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/audio/AudioEngine.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "tests/support/RunMoves.h"

namespace boardtest {
namespace {

// --- Column collapse ---

struct ColumnCase {
    const char* name;
    std::vector<std::string> grid;
    int column;
    std::vector<int> cleared;        // rows of the column cleared before the collapse
    std::vector<std::string> after;  // the whole board once every column has settled ('.' cleared)
    int exchanges;                   // pairs of cubes that changed places
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class ColumnCollapse : public BoardTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnCollapse, LowestGapAndNearestLiveCubeChangePlacesUntilTheColumnSettles) {
    const ColumnCase& c = GetParam();
    Deal(static_cast<int>(c.grid[0].size()), static_cast<int>(c.grid.size()), "PKSB");
    SetGrid(c.grid);
    std::vector<game::HernaKockaGO*> before;
    for (int x = 0; x < board->vyska; ++x) before.push_back(board->KockaNa(x, c.column));
    for (int x : c.cleared) board->OznacVycistenu(x, c.column);

    board->pocetPosunutychStlpcov = 0;
    board->PosunVsetkPrazdneRiadkyVoVsetkychStlpcoch();
    Step(2.0f);
    EXPECT_EQ(board->pocetPosunutychStlpcov, board->sirka);
    EXPECT_EQ(Grid(), c.after);
    int moved = 0;
    for (int x = 0; x < board->vyska; ++x) moved += board->KockaNa(x, c.column) != before[static_cast<size_t>(x)];
    EXPECT_EQ(moved, 2 * c.exchanges);
    // Every cube stands where its cell is, names and indices included.
    for (int x = 0; x < board->vyska; ++x) {
        auto* k = board->KockaNa(x, c.column);
        EXPECT_EQ(k->xIndex, x);
        EXPECT_EQ(k->Owner().Name(), "HernaKocka (" + std::to_string(x) + "," + std::to_string(c.column) + ")");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnCollapse,
    ::testing::Values(
        // Cleared rows 1 and 2 under a live cube in row 0: one exchange (rows 2 and 0), then settled.
        ColumnCase{"TwoGapsUnderOneCube",
                   {"PPKSB", "BSPKS", "KBSBK", "SKBKB", "BSKSP"},
                   2, {1, 2},
                   {"PP.SB", "BS.KS", "KBKBK", "SKBKB", "BSKSP"},
                   1},
        // Cleared rows 0, 2 and 4 between live cubes in rows 1, 3 and 5: one exchange (rows 4 and 3); the top
        // cell is cleared then, so the column counts as settled with its gaps in rows 0, 2 and 3.
        ColumnCase{"AlternatingGapsSettleOnACleardTop",
                   {"PKSBP", "KSBPK", "SBPKS", "BPKSB", "PKSBP", "KSBPK"},
                   0, {0, 2, 4},
                   {".KSBP", "KSBPK", ".BPKS", ".PKSB", "BKSBP", "KSBPK"},
                   1}),
    [](const ::testing::TestParamInfo<ColumnCase>& i) { return std::string(i.param.name); });

// --- Dead boards ---

TEST_F(BoardTest, ABoardIsDeadOnlyWhenNoSwapMakesARun) {
    Deal(3, 3, "PKS");
    // A B A / C A C / B C B: the top row's A B A has an A below its middle cube.
    SetGrid({"PKP", "SPS", "KSK"});
    EXPECT_FALSE(board->IsDeadlocked(3));
    // A B C / B C A / C A B has no move.
    SetGrid({"PKS", "KSP", "SPK"});
    EXPECT_TRUE(board->IsDeadlocked(3));
    // Two equal cubes at the edge with a third beside them: the segment would reach past the edge.
    SetGrid({"SPP", "KSP", "PKS"});
    EXPECT_FALSE(board->HasMoveAt(0, 1, 3, false));
}

TEST_F(BoardTest, AReDealClearsEveryCubeToItsBinCountsNothingAndGivesTheBoardBack) {
    Deal(4, 4, "PKSB");
    SetGrid({"PKSB", "KSBP", "SBPK", "BPKS"});
    ASSERT_TRUE(board->IsDeadlocked(3));
    engine::Vec2 binRest = bins[TypMaterialuEnum::PLAST]->AnchoredPosition();
    ClearSounds();

    board->StartRoutine(board->ZmazVsetkoANahodEsteRaz());
    EXPECT_FALSE(InputOn());
    EXPECT_TRUE(board->stop_counter);
    bool hopped = false;
    for (int i = 0; i < 30; ++i) {
        Step(kFrame);
        hopped = hopped || !(bins[TypMaterialuEnum::PLAST]->AnchoredPosition() == binRest);
    }
    EXPECT_TRUE(hopped);
    Settle();
    EXPECT_TRUE(rules.counted.empty());
    // The new deal ends in the end test, as after any move: a won field ends there.
    EXPECT_EQ(rules.restCalls, 1);
    for (auto& s : Sounds()) EXPECT_EQ(s.find("icon_match_row"), std::string::npos) << s;
    EXPECT_FALSE(board->stop_counter);
    EXPECT_FALSE(board->IsDeadlocked(3));
    EXPECT_TRUE(board->FindAllMatches().empty());
    EXPECT_EQ(bins[TypMaterialuEnum::PLAST]->AnchoredPosition(), binRest);
}

TEST_F(BoardTest, ADealIsNeverDeadEvenOnBoardsThatOftenAre) {
    // Four materials on 4 × 4 deal dead boards often; the round's deal deals them again before play. (On a
    // board whose longer side is 3 the line scan sees only one cube beyond its start, so the fill cannot keep
    // runs out there; no round is that small.)
    for (int i = 0; i < 40; ++i) {
        Deal(4, 4, "PKSB");
        ASSERT_FALSE(board->IsDeadlocked(3)) << "deal " << i;
        ASSERT_TRUE(board->FindAllMatches().empty()) << "deal " << i;
    }
    EXPECT_TRUE(rules.counted.empty());
    EXPECT_TRUE(InputOn());
}

// --- Music of a timed round ---

// A neighbour swap that makes a run, found on the picture of the board; false when there is none.
bool FindRunMove(const std::vector<std::string>& g, int& x1, int& y1, int& x2, int& y2) {
    auto moves = testsupport::RunMoves(g);
    if (moves.empty()) return false;
    x1 = moves[0][0], y1 = moves[0][1], x2 = moves[0][2], y2 = moves[0][3];
    return true;
}

TEST_F(BoardTest, ATimedRoundsMusicRisesWithEveryFifteenCubesOfThePlayersOwnSwapsNotWithCascades) {
    auto& settings = scene->CreateRoot("Nastavenia").AddComponent<game::HernaDoskaSettingsGO>();
    settings.jeNaCas = true;
    settings.jeNaPocet = false;
    board->nastaveniaHry = &settings;
    Deal(7, 8, "PKSB");
    auto& audio = engine::AudioEngine::Instance();
    const std::string initial = audio.CurrentState("game_2_progress");
    size_t own = 0;
    bool cascaded = false;
    while (own < 70) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ASSERT_TRUE(FindRunMove(Grid(), x1, y1, x2, y2));
        size_t before = rules.counted.size();
        Tap(x1, y1);
        Tap(x2, y2);
        Step(0.3f);  // the swap's own cubes are counted; no cascade can have started yet
        own += rules.counted.size() - before;
        size_t ownNow = rules.counted.size();
        Settle();
        cascaded = cascaded || rules.counted.size() > ownNow;
        size_t level = std::min<size_t>(4, own / 15);
        EXPECT_EQ(audio.CurrentState("game_2_progress"), level ? "s_0" + std::to_string(level) : initial)
            << own << " cubes of the player's own swaps";
    }
    EXPECT_TRUE(cascaded);
}

}  // namespace
}  // namespace boardtest
