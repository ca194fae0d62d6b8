// The generic board's parts on their own, in a bare scene: movement curves and moves, the dead-board test,
// the log lines for missing templates, and the content file's errors.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/world/Camera.h"
#include "game/core/GameContent.h"
#include "game/core/Randomer.h"
#include "game/genericboard/Board.h"
#include "game/genericboard/BoardContent.h"
#include "game/genericboard/BoardDeadlock.h"
#include "game/genericboard/BoardShuffler.h"
#include "game/genericboard/GamePiece.h"
#include "tests/support/TempStorage.h"

namespace genericboardtest {
namespace {

using game::GamePiece;
using game::InterpType;
using game::MatchValue;

// Two fixtures let the board's parts run without the whole game. GenericBoardBare gives a test a
// reset clock and a new scene, in which it builds pieces, a deadlock finder, a shuffler or a board
// by hand. GenericBoardContent writes changed copies of the shipped JSON and feeds them to the
// loader. Tests that need time to pass call Step, which advances the world in frames of this
// length. Tests that draw at random set the seed first, and some read their result from the
// engine's log.
constexpr float kFrame = 1.0f / 60.0f;

struct GenericBoardBare : ::testing::Test {
    void SetUp() override {
        engine::Time::Reset();
        scene = &engine::World::Instance().CreateScene("bare");
    }
    void Step(float seconds) {
        // Rounds to whole frames, so 0.5 s is 30 frames and 0.6 s is 36. A plain cast could lose a
        // frame when the float quotient falls just short of a whole number.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            engine::World::Instance().Step(kFrame);
    }
    // Puts the transform and the board indices on the same cell, so that a later Move starts from
    // where the indices say the piece is.
    GamePiece& Piece(MatchValue v, int x = 0, int y = 0) {
        auto& o = scene->CreateRoot("piece");
        o.GetTransform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0};
        auto& p = o.AddComponent<GamePiece>();
        p.matchValue = v;
        p.SetCoord(x, y);
        return p;
    }
    // Set anew by SetUp from the reference the World returns; the fixture doesn't own the scene
    // and must not delete it.
    engine::Scene* scene = nullptr;
};

TEST(GenericBoardCurves, ValuesAtStartMiddleAndEnd) {
    struct Case {
        InterpType curve;
        float middle;
    };
    // About 0.7071, the sine and cosine of 45 degrees: what a quarter sine wave reaches halfway.
    // The ease-in is its mirror, 1 - k, or about 0.2929.
    const float k = std::sqrt(0.5f);
    for (const Case& c : {Case{InterpType::Linear, 0.5f}, Case{InterpType::EaseOut, k}, Case{InterpType::EaseIn, 1 - k},
                          Case{InterpType::SmoothStep, 0.5f}, Case{InterpType::SmootherStep, 0.5f}}) {
        // Names the curve by its enum number in a failure, since all five share the same four
        // checks.
        SCOPED_TRACE(static_cast<int>(c.curve));
        EXPECT_NEAR(game::Interpolate(c.curve, 0), 0, 1e-6);
        EXPECT_NEAR(game::Interpolate(c.curve, 0.5f), c.middle, 1e-5);
        EXPECT_NEAR(game::Interpolate(c.curve, 1), 1, 1e-6);
        EXPECT_NEAR(game::Interpolate(c.curve, 2), 1, 1e-6) << "progress past the end is clamped";
    }
    // Halfway, both smooth curves give 0.5 just as the linear one does, so only another point
    // tells them apart. At t = 0.25, 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625, and 6t⁵ - 15t⁴ + 10t³
    // comes to 0.103515625.
    EXPECT_NEAR(game::Interpolate(InterpType::SmoothStep, 0.25f), 0.15625f, 1e-6);
    EXPECT_NEAR(game::Interpolate(InterpType::SmootherStep, 0.25f), 0.103515625f, 1e-6);
}

TEST_F(GenericBoardBare, MoveFollowsItsCurveLandsOnTheCellAndIgnoresASecondMoveWhileMoving) {
    GamePiece& p = Piece(MatchValue::Red);
    p.interpolation = InterpType::Linear;
    p.Move(3, 0, 1.0f);
    Step(0.5f);
    // Half the time on a linear curve is half of the 3 cells. One frame covers 3 / 60 = 0.05, so
    // the tolerance lets the piece be one frame early or late.
    EXPECT_NEAR(p.GetTransform().localPosition.x, 1.5f, 0.06f);
    // Asked for while the first move is still under way. It must be dropped, not queued or blended
    // in: otherwise the piece would end up at or heading for (0, 5).
    p.Move(0, 5, 1.0f);
    // Brings the total to 1.1 s, six frames more than the move lasts, so that it has surely
    // landed.
    Step(0.6f);
    EXPECT_FALSE(p.m_isMoving);
    EXPECT_EQ(p.GetTransform().localPosition, engine::Vec3(3, 0, 0));
    EXPECT_EQ(p.xIndex, 3);
    EXPECT_EQ(p.yIndex, 0);
}

// Boards from letters, rows from the top; '.' is an empty cell, 'n' a piece of value None.
struct DeadlockCase {
    // Becomes the last part of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    // All rows must be as long as the first, which sets the grid's width.
    std::vector<std::string> rows;
    bool dead;
};

// GoogleTest finds this by its name and argument type, and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const DeadlockCase& c, std::ostream* os) { *os << c.name; }

class GenericBoardDeadlock : public GenericBoardBare, public ::testing::WithParamInterface<DeadlockCase> {};

TEST_P(GenericBoardDeadlock, FindsAMoveOrNone) {
    const auto& rows = GetParam().rows;
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    game::PieceGrid grid;
    grid.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The text lists the top row first while y counts up from the bottom, so the row index
            // is turned over: with three rows, y = 2 reads rows[0].
            const char c = rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)];
            if (c == '.') continue;
            // Letters count from 'A' as enum value 0, so D is 3. They stand for "same" or
            // "different" here, not for particular colours.
            grid(x, y) = &Piece(c == 'n' ? MatchValue::None : static_cast<MatchValue>(c - 'A'), x, y);
        }
    auto& deadlock = scene->CreateRoot("deadlock").AddComponent<game::BoardDeadlock>();
    EXPECT_EQ(deadlock.IsDeadlocked(grid, 3), GetParam().dead);
}

TEST_F(GenericBoardBare, DeadlockHelpersTakeSegmentsGroupsAndNeighboursInTheirOrder) {
    // A B A / C A C / B C B, rows from the top.
    const char* rows[] = {"ABA", "CAC", "BCB"};
    game::PieceGrid grid;
    grid.Resize(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) grid(x, y) = &Piece(static_cast<MatchValue>(rows[2 - y][x] - 'A'), x, y);
    auto& d = scene->CreateRoot("deadlock").AddComponent<game::BoardDeadlock>();
    const game::PieceList top = d.GetRowOrColumnList(grid, 0, 2, 3, true);
    EXPECT_EQ(top, (game::PieceList{grid(0, 2), grid(1, 2), grid(2, 2)}));
    // Three cells up from (1, 1) would be y = 1, 2 and 3, but the grid ends at y = 2, so the list
    // comes back with two pieces.
    EXPECT_EQ(d.GetRowOrColumnList(grid, 1, 1, 3, false), (game::PieceList{grid(1, 1), grid(1, 2)})) << "off the top";
    // Of A B A the two As reach the minimum of 2 and the B is left out. With a minimum of 3 no
    // value has enough pieces, and the list is empty.
    EXPECT_EQ(d.GetMinimumMatches(top, 2), (game::PieceList{grid(0, 2), grid(2, 2)}));
    EXPECT_TRUE(d.GetMinimumMatches(top, 3).empty());
    EXPECT_EQ(d.GetNeighbors(grid, 1, 2), (game::PieceList{grid(0, 2), grid(2, 2), grid(1, 1)}))
        << "left, right, (none above), below";
    EXPECT_TRUE(d.HasMoveAt(grid, 0, 2, 3, true)) << "the A below the gap of A B A";
    // The bottom row is B C B with its gap at (1, 0). The only neighbour outside the row is the A
    // above, so no third B can come in.
    EXPECT_FALSE(d.HasMoveAt(grid, 0, 0, 3, true));
}

// In AABA the first three cells hold a pair of As with the gap at x = 2, and the fourth A can
// slide into it from the right. The nnAn row has the same shape, but None must not count as a
// colour. A.A over BAB has an A below the gap like the first case, yet the gap is empty, so there
// is no piece to swap. AB over CA is too small for any line of three.
INSTANTIATE_TEST_SUITE_P(GenericBoard, GenericBoardDeadlock,
                         ::testing::Values(DeadlockCase{"pairAndNeighbourBelowTheGap", {"ABA", "CAC", "BCB"}, false},
                                           DeadlockCase{"diagonals", {"ABC", "BCA", "CAB"}, true},
                                           DeadlockCase{"neighbourBeyondTheEndOfAPair", {"AABA", "CDCD"}, false},
                                           DeadlockCase{"pairAndAGapPastTheEdge", {"AB", "CA"}, true},
                                           DeadlockCase{"threeNonesAreNoGroup", {"nnAn", "BCDC"}, true},
                                           DeadlockCase{"anEmptyCellIsNoOddPiece", {"A.A", "BAB"}, true}),
                         [](const ::testing::TestParamInfo<DeadlockCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GenericBoardBare, EmptyTemplateSlotsAndMissingPiecesAreLogged) {
    game::Randomer::SetSeed(5);
    scene->CreateRoot("Camera").AddComponent<engine::Camera>();
    auto& board = scene->CreateRoot("Board").AddComponent<game::Board>();
    board.width = 4;
    board.height = 4;
    board.tileNormalTemplate = std::make_shared<game::TileTemplate>();
    auto red = std::make_shared<game::GamePieceTemplate>();
    red->matchValue = MatchValue::Red;
    // The empty slot is at index 1, the index the log line below must name. Random draws can land
    // on either slot.
    board.gamePieceTemplates = {red, nullptr};
    board.startingGamePieces.push_back({nullptr, 1, 1, 0});
    board.SetupBoard();
    EXPECT_TRUE(engine::Log::Contains("BOARD:  Invalid GamePiece!"));
    EXPECT_TRUE(engine::Log::Contains("ERROR:  BOARD.GetRandomObject at index 1"));
    int empty = 0;
    // Each comparison adds 0 or 1. Only "more than none" is checked, as the exact number depends
    // on the draws.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) empty += board.PieceAt(x, y) == nullptr;
    EXPECT_GT(empty, 0) << "a cell whose draw hit the empty slot stays empty";
}

// The shuffle deals every order of the pieces alike, leaving a piece in its place included.
TEST_F(GenericBoardBare, ShuffleGivesEveryOrderOfThePiecesAboutEquallyOften) {
    // With a fixed seed the 600 deals are the same on every run, so the tolerances below can't
    // fail by chance.
    game::Randomer::SetSeed(5);
    auto& o = scene->CreateRoot("Board");
    auto& shuffler = o.AddComponent<game::BoardShuffler>();
    game::PieceList pieces;
    for (int i = 0; i < 3; ++i) pieces.push_back(&o.AddChild("P" + std::to_string(i)).AddComponent<game::GamePiece>());
    std::map<game::PieceList, int> seen;
    int keptAPlace = 0;
    for (int n = 0; n < 600; ++n) {
        // Each round shuffles a fresh copy, because ShuffleList works in place and the result is
        // compared with the original order.
        game::PieceList l = pieces;
        shuffler.ShuffleList(l);
        ++seen[l];
        bool kept = false;
        // Catches a shuffle that always moves every piece: it could deal only 2 of the 6 orders.
        for (size_t k = 0; k < l.size(); ++k) kept = kept || l[k] == pieces[k];
        keptAPlace += kept;
    }
    EXPECT_EQ(seen.size(), 6u) << "some orders never come";
    // 600 deals over 3! = 6 orders make 100 each on average.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 100, 40);
    // Four of the six orders leave a piece where it was.
    EXPECT_NEAR(keptAPlace, 400, 60);
}

// Four colours on a board of four cells: no shuffle can ever make a move, so the board gives up and lets the
// player go on rather than shuffling for ever.
TEST_F(GenericBoardBare, BoardThatNoShuffleCanSaveGivesUpAndTurnsInputBackOn) {
    game::Randomer::SetSeed(9);
    scene->CreateRoot("Camera").AddComponent<engine::Camera>();
    auto& o = scene->CreateRoot("Board");
    auto& board = o.AddComponent<game::Board>();
    o.AddComponent<game::BoardDeadlock>();
    o.AddComponent<game::BoardShuffler>();
    board.width = 4;
    board.height = 1;
    board.tileNormalTemplate = std::make_shared<game::TileTemplate>();
    for (MatchValue v : {MatchValue::Red, MatchValue::Cyan, MatchValue::Purple, MatchValue::Orange}) {
        auto t = std::make_shared<game::GamePieceTemplate>();
        t->matchValue = v;
        board.gamePieceTemplates.push_back(t);
        // The size is read before the push, so the four pieces get x = 0, 1, 2 and 3, one of each
        // colour in the single row.
        board.startingGamePieces.push_back({t, static_cast<int>(board.startingGamePieces.size()), 0, 0});
    }
    board.SetupBoard();
    Step(1);
    ASSERT_TRUE(board.IsDeadlocked());
    board.ShuffleBoard();
    // Checked before any frame runs: input has to go off within the call itself, not at the next
    // step.
    EXPECT_FALSE(board.m_playerInputEnabled);
    // 3600 frames of simulated time, a generous limit for the shuffles to run out.
    Step(60);
    EXPECT_TRUE(board.m_playerInputEnabled);
    EXPECT_FALSE(board.isRefilling);
    EXPECT_TRUE(engine::Log::Contains("no move after 10 shuffles"));
    for (int x = 0; x < 4; ++x) EXPECT_NE(board.PieceAt(x, 0), nullptr);
}

class GenericBoardContent : public testsupport::TempStorage {
protected:
    // The shipped file with one change.
    std::string Write(const std::function<void(nlohmann::json&)>& change) {
        // Built on the source folder, so the test finds the file whatever the working folder is.
        std::ifstream in(std::string(BINFALL_SOURCE_DIR) + "/assets/genericboard/board.json");
        nlohmann::json doc = nlohmann::json::parse(in);
        change(doc);
        const std::string path = root + "/board.json";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned. Each call overwrites the previous copy.
        std::ofstream(path) << doc.dump();
        return path;
    }
};

TEST_F(GenericBoardContent, ShippedFileLoadsAndFaultsNameTheirEntry) {
    engine::World::Instance().CreateScene("content");
    auto& board = engine::World::Instance().GetScene("content")->CreateRoot("Board").AddComponent<game::Board>();
    game::LoadBoardContent(Write([](nlohmann::json&) {}), board);
    EXPECT_EQ(board.width, 8);
    EXPECT_EQ(board.height, 9);
    EXPECT_EQ(board.rowBombTemplates.size(), 10u);
    EXPECT_EQ(board.collectibleTemplates.size(), 2u);
    EXPECT_EQ(board.startingTiles.size(), 10u);

    struct Fault {
        std::function<void(nlohmann::json&)> change;
        std::string entry;
    };
    // One fault of each kind: an unknown name, a plain piece where a row bomb belongs, a picture
    // list one short, a picture file that isn't there, and x = 8 on a board whose columns end at
    // 7.
    const std::vector<Fault> faults = {
        {[](nlohmann::json& d) { d["gamePieceTemplates"][0] = "nosuch"; }, "gamePieceTemplates[0]"},
        {[](nlohmann::json& d) { d["rowBombTemplates"][0] = "red"; }, "rowBombTemplates[0]"},
        {[](nlohmann::json& d) { d["tiles"]["breakable3"]["hitPictures"].erase(3); }, "tiles.breakable3.hitPictures"},
        {[](nlohmann::json& d) { d["pieces"]["red"]["picture"] = "svg/none.svg"; }, "pieces.red.picture"},
        {[](nlohmann::json& d) { d["startingTiles"][0]["x"] = 8; }, "startingTiles[0].x"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.entry);
        // A width the file doesn't have (it says 8), so a loader that wrote to the board before
        // finding the fault would show up below.
        board.width = 3;
        try {
            game::LoadBoardContent(Write(f.change), board);
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining faults are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const game::ContentError& e) {
            EXPECT_EQ(e.Entry(), f.entry);
        }
        EXPECT_EQ(board.width, 3) << "a faulty file changes nothing";
    }
}

}  // namespace
}  // namespace genericboardtest
