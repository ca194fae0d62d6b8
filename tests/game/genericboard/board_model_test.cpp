// The round board's rules on their own, without a scene or a cube: deals, swaps and their runs, the column
// collapse and refill, dead boards and re-deals, and a seeded game that plays as the board on screen always has.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/core/Randomer.h"
#include "game/genericboard/HernaDoskaModel.h"

namespace boardmodeltest {
namespace {

using game::BunkaDosky;
using game::HernaDoskaModel;
using game::TypMaterialuEnum;

using Picture = std::vector<std::string>;

// The letters of HernaDoskaModel::Obrazok: "PKASBZET" in enum order.
TypMaterialuEnum Material(char c) {
    const std::string letters = "PKASBZET";
    auto i = letters.find(c);
    return i == std::string::npos ? TypMaterialuEnum::NEZNAMY : static_cast<TypMaterialuEnum>(i);
}

std::vector<TypMaterialuEnum> Materials(const std::string& letters) {
    std::vector<TypMaterialuEnum> m;
    for (char c : letters) m.push_back(Material(c));
    return m;
}

// A board holding the picture; '.' is a cleared cell (it keeps a material no letter stands for).
HernaDoskaModel FromPicture(const Picture& rows) {
    HernaDoskaModel m(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    std::vector<std::vector<TypMaterialuEnum>> grid;
    for (auto& r : rows) {
        grid.emplace_back();
        for (char c : r) grid.back().push_back(Material(c));
    }
    EXPECT_TRUE(m.NastavMriezku(grid, nullptr));
    for (int x = 0; x < m.Vyska(); ++x)
        for (int y = 0; y < m.Sirka(); ++y)
            if (rows[static_cast<size_t>(x)][static_cast<size_t>(y)] == '.') m.Vycisti({x, y});
    return m;
}

std::set<std::pair<int, int>> Cells(const game::ZoznamBuniek& cells) {
    std::set<std::pair<int, int>> s;
    for (auto c : cells) s.insert({c.riadok, c.stlpec});
    return s;
}

// --- Deals ---

struct DealCase {
    int sirka, vyska;
    const char* materials;
};

void PrintTo(const DealCase& c, std::ostream* os) { *os << c.sirka << "x" << c.vyska << " " << c.materials; }

class BoardModelDeals : public ::testing::TestWithParam<DealCase> {};

TEST_P(BoardModelDeals, FillEveryCellFromTheRoundsMaterialsWithoutARunAndWithAMove) {
    const DealCase& c = GetParam();
    for (unsigned seed = 1; seed <= 30; ++seed) {
        game::Randomer::SetSeed(seed);
        HernaDoskaModel m(c.vyska, c.sirka);
        m.materialy = Materials(c.materials);
        for (auto t : m.materialy) m.pocetPodob[t] = 3;
        auto created = m.Rozdaj();
        ASSERT_GE(static_cast<int>(created.size()), c.sirka * c.vyska);
        for (auto& v : created) {
            ASSERT_NE(std::find(m.materialy.begin(), m.materialy.end(), v.material), m.materialy.end());
            ASSERT_TRUE(v.podoba >= 0 && v.podoba < 3) << v.podoba;
        }
        for (auto& row : m.Obrazok()) ASSERT_EQ(row.find('.'), std::string::npos) << "seed " << seed;
        ASSERT_TRUE(m.FindAllMatches().empty()) << "seed " << seed;
        ASSERT_FALSE(m.IsDeadlocked()) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardModelDeals,
                         ::testing::Values(DealCase{7, 8, "PKASB"}, DealCase{4, 4, "PKSB"}, DealCase{5, 5, "PKS"},
                                           DealCase{9, 9, "PKASBZ"}));

TEST(BoardModel, ACellWithoutACubeIsNeverFilledAndBreaksRuns) {
    // One material: every draw closes a run, so the fill gives up and leaves the last one.
    HernaDoskaModel m(3, 4);
    m.VylucBunku(0, 1);
    m.materialy = Materials("P");
    m.Dopln();
    EXPECT_EQ(m.Obrazok(), (Picture{"P.PP", "PPPP", "PPPP"}));
    EXPECT_TRUE(m.FindHorizontalMatches(0, 0, 3).empty());
    EXPECT_TRUE(m.FindHorizontalMatches(0, 2, 3).empty()) << "P P beside the empty cell is too short";
    EXPECT_TRUE(m.FindVerticalMatches(0, 1, 3).empty());
    EXPECT_EQ(m.FindHorizontalMatches(1, 1, 3).size(), 4u);
}

// --- Swaps and their runs ---

struct SwapCase {
    const char* name;
    Picture grid;
    BunkaDosky a, b;
    std::vector<std::pair<int, int>> first;   // the run through a's cell after the swap
    std::vector<std::pair<int, int>> second;  // the run through b's cell, a's cells left out
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class BoardModelSwaps : public ::testing::TestWithParam<SwapCase> {};

TEST_P(BoardModelSwaps, MakeTheRunsThroughTheSwappedCellsOrNone) {
    const SwapCase& c = GetParam();
    HernaDoskaModel m = FromPicture(c.grid);
    ASSERT_TRUE(HernaDoskaModel::SuSusedia(c.a, c.b));
    m.Vymen(c.a, c.b);
    game::RadyVymeny runs = m.RadyPoVymene(c.a, c.b);
    using CellSet = std::set<std::pair<int, int>>;
    EXPECT_EQ(Cells(runs.prvej), CellSet(c.first.begin(), c.first.end()));
    EXPECT_EQ(Cells(runs.druhej), CellSet(c.second.begin(), c.second.end()));
    EXPECT_EQ(runs.Uspesna(), !c.first.empty() || !c.second.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardModelSwaps,
    ::testing::Values(
        SwapCase{"NoRun", {"PKSB", "KSBP", "SBPK", "BPKS"}, {0, 0}, {0, 1}, {}, {}},
        SwapCase{"RowOfThree", {"KPPS", "PSBK", "SBKB", "BKSP"}, {0, 0}, {1, 0}, {{0, 0}, {0, 1}, {0, 2}}, {}},
        SwapCase{"ColumnOfThree", {"PKSB", "KSBS", "SBPS", "BPSK"}, {3, 3}, {3, 2}, {{1, 3}, {2, 3}, {3, 3}}, {}},
        SwapCase{"EqualMaterialsSwapped", {"PPKPB", "KSKAS", "SBAKB", "BKSPS"}, {0, 2}, {1, 2}, {}, {}},
        SwapCase{"RowOfFive",
                 {"PPKPP", "KSPAS", "SBAKB", "BKSPS"},
                 {0, 2},
                 {1, 2},
                 {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},
                 {}},
        // The cell lands where a row and a column of its material cross: both count, once.
        SwapCase{"RowAndColumnThroughOneCell",
                 {"KSBKS", "BKSAB", "PPKPS", "SBPKB", "KSPBK"},
                 {2, 2},
                 {2, 3},
                 {{2, 0}, {2, 1}, {2, 2}, {3, 2}, {4, 2}},
                 {}},
        // Each swapped cell makes its own run.
        SwapCase{"BothCellsMakeRuns",
                 {"PKKS", "KPPB", "SBAK", "BKSP"},
                 {0, 0},
                 {1, 0},
                 {{0, 0}, {0, 1}, {0, 2}},
                 {{1, 0}, {1, 1}, {1, 2}}}),
    [](const ::testing::TestParamInfo<SwapCase>& i) { return std::string(i.param.name); });

TEST(BoardModel, AMoveWithoutARunOrBetweenCellsThatDoNotTouchChangesNothing) {
    const Picture grid{"PKSB", "KSBP", "SBPK", "BPKS"};
    HernaDoskaModel m = FromPicture(grid);
    EXPECT_FALSE(m.Zahraj({0, 0}, {0, 1}).vymenene) << "no run: swapped back";
    EXPECT_FALSE(m.Zahraj({0, 0}, {1, 1}).vymenene) << "diagonal";
    EXPECT_FALSE(m.Zahraj({0, 0}, {0, 2}).vymenene) << "two apart";
    EXPECT_FALSE(m.Zahraj({0, 3}, {0, 4}).vymenene) << "off the board";
    EXPECT_EQ(m.Obrazok(), grid);
}

// --- Collapse and refill ---

struct CollapseCase {
    const char* name;
    Picture before;  // '.' cleared
    Picture after;   // once every column has settled
    int exchanges;
};

void PrintTo(const CollapseCase& c, std::ostream* os) { *os << c.name; }

class BoardModelCollapse : public ::testing::TestWithParam<CollapseCase> {};

TEST_P(BoardModelCollapse, MovesLivePiecesDownAndTheRefillFillsEveryCellAroundThem) {
    const CollapseCase& c = GetParam();
    HernaDoskaModel m = FromPicture(c.before);
    auto moves = m.Zosun();
    EXPECT_EQ(m.Obrazok(), c.after);
    EXPECT_EQ(static_cast<int>(moves.size()), c.exchanges);
    for (auto& v : moves) {
        EXPECT_EQ(v.a.stlpec, v.b.stlpec);
        EXPECT_GT(v.a.riadok, v.b.riadok) << "a live piece only moves down";
    }

    game::Randomer::SetSeed(5);
    m.materialy = Materials("PKASB");
    auto created = m.Dopln();
    int gaps = 0;
    for (auto& row : c.after) gaps += static_cast<int>(std::count(row.begin(), row.end(), '.'));
    EXPECT_EQ(static_cast<int>(created.size()), gaps);
    Picture filled = m.Obrazok();
    for (size_t x = 0; x < filled.size(); ++x)
        for (size_t y = 0; y < filled[x].size(); ++y) {
            EXPECT_NE(filled[x][y], '.');
            if (c.after[x][y] != '.') EXPECT_EQ(filled[x][y], c.after[x][y]) << "a live piece stays put";
        }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardModelCollapse,
    ::testing::Values(
        CollapseCase{"NothingCleared", {"PKS", "KSP", "SPK"}, {"PKS", "KSP", "SPK"}, 0},
        CollapseCase{"OneGapUnderAColumn", {"PKS", "KSP", "S.K"}, {"P.S", "KKP", "SSK"}, 2},
        CollapseCase{"ARowClearedAtTheBottom", {"PKS", "KSP", "..."}, {"...", "PKS", "KSP"}, 6},
        CollapseCase{"TwoGapsUnderOneCube",
                     {"PPKSB", "BS.KS", "KB.BK", "SKBKB", "BSKSP"},
                     {"PP.SB", "BS.KS", "KBKBK", "SKBKB", "BSKSP"},
                     1},
        // Once the top cell is cleared the column counts as settled, with its lower gaps filled where they are.
        CollapseCase{"AlternatingGapsSettleOnAClearedTop",
                     {".KSBP", "KSBPK", ".BPKS", "BPKSB", ".KSBP", "KSBPK"},
                     {".KSBP", "KSBPK", ".BPKS", ".PKSB", "BKSBP", "KSBPK"},
                     1}),
    [](const ::testing::TestParamInfo<CollapseCase>& i) { return std::string(i.param.name); });

// --- Dead boards ---

TEST(BoardModel, ABoardIsDeadOnlyWhenNoSwapMakesARunAndARedealGivesItAMove) {
    // A B A / C A C / B C B: the top row's A B A has an A below its middle cell.
    EXPECT_FALSE(FromPicture({"PKP", "SPS", "KSK"}).IsDeadlocked());
    EXPECT_TRUE(FromPicture({"PKS", "KSP", "SPK"}).IsDeadlocked());
    // Two equal cells at the edge with a third beside them: the segment would reach past the edge.
    EXPECT_FALSE(FromPicture({"SPP", "KSP", "PKS"}).HasMoveAt(0, 1, 3, false));

    for (unsigned seed = 1; seed <= 20; ++seed) {
        game::Randomer::SetSeed(seed);
        HernaDoskaModel m = FromPicture({"PKSB", "KSBP", "SBPK", "BPKS"});
        ASSERT_TRUE(m.IsDeadlocked());
        m.materialy = Materials("PKSB");
        auto created = m.RozdajZnovaMrtvu();
        ASSERT_GE(created.size(), 16u);
        ASSERT_FALSE(m.IsDeadlocked()) << "seed " << seed;
        for (auto& row : m.Obrazok()) ASSERT_EQ(row.find('.'), std::string::npos);
    }
    // A live board is left as it is.
    HernaDoskaModel live = FromPicture({"PKP", "SPS", "KSK"});
    EXPECT_TRUE(live.RozdajZnovaMrtvu().empty());
    EXPECT_EQ(live.Obrazok(), (Picture{"PKP", "SPS", "KSK"}));
}

// The first swap of neighbours (to the right, then downwards, in reading order) that makes a run.
bool FirstMove(const HernaDoskaModel& m, BunkaDosky& a, BunkaDosky& b) {
    for (int x = 0; x < m.Vyska(); ++x)
        for (int y = 0; y < m.Sirka(); ++y)
            for (BunkaDosky n : {BunkaDosky{x, y + 1}, BunkaDosky{x + 1, y}}) {
                if (!m.JeVnutri(n.riadok, n.stlpec)) continue;
                HernaDoskaModel skuska = m;
                skuska.Vymen({x, y}, n);
                if (skuska.RadyPoVymene({x, y}, n).Uspesna()) {
                    a = {x, y};
                    b = n;
                    return true;
                }
            }
    return false;
}

TEST(BoardModel, EveryMoveEndsOnAFullBoardWithoutARunAndWithAMoveRedealingADeadOne) {
    // Four materials on 4 × 4 often leave a dead board once a move's cascade has ended.
    int redeals = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        game::Randomer::SetSeed(seed);
        HernaDoskaModel m(4, 4);
        m.materialy = Materials("PKSB");
        m.Rozdaj();
        for (int move = 0; move < 5; ++move) {
            BunkaDosky a, b;
            ASSERT_TRUE(FirstMove(m, a, b));
            HernaDoskaModel before = m;
            before.Vymen(a, b);
            game::RadyVymeny runs = before.RadyPoVymene(a, b);
            auto p = m.Zahraj(a, b);
            ASSERT_TRUE(p.vymenene);
            // The first wave is the swap's runs; every wave's cells were refilled.
            game::ZoznamBuniek first = runs.prvej;
            first.insert(first.end(), runs.druhej.begin(), runs.druhej.end());
            ASSERT_EQ(Cells(p.odstranene.front()), Cells(first));
            size_t cleared = 0;
            for (auto& wave : p.odstranene) cleared += wave.size();
            if (p.prerozdane) {
                ++redeals;
                ASSERT_GE(p.vzniky.size(), cleared + 16);
            } else {
                ASSERT_EQ(p.vzniky.size(), cleared);
            }
            for (auto& row : m.Obrazok()) ASSERT_EQ(row.find('.'), std::string::npos);
            ASSERT_TRUE(m.FindAllMatches().empty()) << "seed " << seed << " move " << move;
            ASSERT_FALSE(m.IsDeadlocked()) << "seed " << seed << " move " << move;
        }
    }
    EXPECT_GT(redeals, 0);
}

// --- A seeded game ---

// The deal and the board at rest after each move of a seeded game of the round's board: the same seed and the
// same moves gave these pictures on screen before the rules left the board component (board_seeded_test).
struct SeededMove {
    std::array<int, 4> swap;
    const char* after;
};

std::string Joined(const Picture& p) {
    std::string s;
    for (auto& r : p) s += r + "/";
    return s;
}

TEST(BoardModel, ASeededGamePlaysAsTheBoardOnScreenAlwaysHas) {
    game::Randomer::SetSeed(20240611u);
    HernaDoskaModel m(8, 7);
    m.materialy = Materials("PKASB");
    for (auto t : m.materialy) m.pocetPodob[t] = 4;
    m.Rozdaj();
    EXPECT_EQ(Joined(m.Obrazok()), "BPKPKBS/ASBAPKP/KPBPPBA/ABAKSPP/BBKAPSK/BPAPPBK/PSAASSP/PSBAPPS/");
    const SeededMove moves[] = {
        {{3, 4, 4, 4}, "BPKPKKA/ASBAKBS/KPBPSKP/ABAKKBA/BBKASSK/BPAPPBK/PSAASSP/PSBAPPS/"},
        {{3, 2, 4, 2}, "BPKABKA/ASKPKBS/KPSAKKP/ABBPSBA/BBSASSK/BPSPPBK/PSAASSP/PSKAPPS/"},
        {{4, 2, 4, 3}, "BPKBPPA/ASKABKS/KPSPKBP/ABBAKKA/BBAPSBK/BPSPPBK/PSAASSP/PSKAPPS/"},
        {{3, 2, 4, 2}, "BBPBPPA/BPKABKS/ASKPKBP/KPSAKKA/ABAPSBK/BPSPPBK/PSAASSP/PSKAPPS/"},
        {{3, 5, 3, 6}, "BBPBPPB/BPKABKP/ASKPKBS/KPSAKAA/ABAPSBS/BPSPPBP/PSAASSP/PSKAPPS/"},
        {{3, 3, 3, 4}, "BBPBPPS/BPKAPSB/ASKPBPP/KPSKKSS/ABAPSPS/BPSPPKP/PSAASSP/PSKAPPS/"},
        {{3, 5, 4, 5}, "BBPBPPK/BPKAKPS/ASKPSSB/KPSKBPP/ABAPKPS/BPSPPKP/PSAASSP/PSKAPPS/"},
        {{4, 5, 4, 6}, "BBPBPPS/BPKAKPB/ASKPSSA/KPSKBPB/ABAPKSK/BPSPPKS/PSAASSB/PSKAPPS/"},
    };
    for (const auto& mv : moves) {
        auto p = m.Zahraj({mv.swap[0], mv.swap[1]}, {mv.swap[2], mv.swap[3]});
        ASSERT_TRUE(p.vymenene);
        EXPECT_EQ(Joined(m.Obrazok()), mv.after);
    }
}

}  // namespace
}  // namespace boardmodeltest
