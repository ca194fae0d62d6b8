// The generic board played through its host scene: bombs from runs of four and five, colour bombs, bombs
// setting off bombs, collectibles, breakable and obstacle cells, swaps that go back, and the dead board's shuffle.
// The layout (content): obstacles at (0,4), (7,4), (3,5), (4,5); breakable cells of 3 hits at (2,0), (5,0) and of
// 2 hits at (3,1), (4,1), (1,2), (6,2). Red, cyan, purple and orange never come with a refill.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/render/AssetCache.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "generic_board_fixture.h"

namespace genericboardtest {
namespace {

using game::TileType;

// Lays out known boards, performs one drag in each play test and reads the outcome from JSON
// snapshots of the running scene. Background, Put and Drag prepare and make a move, StepUntil
// stops at the moment a condition first holds, and Settle lets the board come to rest. The order
// matters: checks on cleared cells read the snapshot straight after StepUntil, before falling and
// refilled pieces hide the gaps. View and Cell give the JSON side, while B reaches the board
// object itself. The last test boots the game itself from a damaged copy of the assets.
TEST_F(GenericBoardTest, SetupLaysOutTheContentAimsTheCameraAndFillsWithoutARun) {
    Json b = View();
    ASSERT_TRUE(b.is_object());
    EXPECT_EQ(b["width"], 8);
    EXPECT_EQ(b["height"], 9);
    for (auto [x, y] : {std::pair{0, 4}, {7, 4}, {3, 5}, {4, 5}}) {
        EXPECT_EQ(Cell(b, x, y)["tile"], "obstacle");
        EXPECT_TRUE(Cell(b, x, y)["piece"].is_null()) << x << "," << y;
    }
    EXPECT_EQ(Cell(b, 2, 0)["tile"], "breakable");
    EXPECT_EQ(Cell(b, 2, 0)["hits"], 3);
    EXPECT_EQ(Cell(b, 3, 1)["hits"], 2);
    EXPECT_EQ(Cell(b, 3, 8)["piece"]["kind"], "collectible");  // the starting crate
    EXPECT_GE(b["collectibles"].get<int>(), 1);
    // 72 cells less the four obstacles makes 68, so this also proves that no other cell was left
    // empty.
    EXPECT_EQ(Pieces(b), 8 * 9 - 4);
    EXPECT_TRUE(B().FindAllMatches().empty());
    EXPECT_NE(engine::World::Instance().FindByName("Tile (3,5)"), nullptr);

    // ((8 − 1) / 2, (9 − 1) / 2, −10), half-height max(9 / 2 + 1, (8 / 2 + 1) / (540 / 960)).
    const engine::Camera* camera = engine::Camera::Main();
    // Fatal, because the next line dereferences the camera.
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 at = camera->Owner().GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 3.5f);
    EXPECT_FLOAT_EQ(at.y, 4.0f);
    EXPECT_FLOAT_EQ(at.z, -10.0f);
    // The width decides here: 5 / 0.5625 is about 8.89, more than the 5.5 that the height alone
    // would need.
    EXPECT_NEAR(camera->orthographicSize, 5.0f / (540.0f / 960.0f), 1e-4);
}

// One move and the bomb it must leave. The drag starts at (x, y) in direction dir, and reds
// already includes the piece being dragged, so the run is complete only after the swap. bombX and
// bombY name the cell the dragged piece lands in.
struct BombCase {
    const char* name;
    std::vector<std::pair<int, int>> reds;
    int x, y;
    const char* dir;
    int bombX, bombY;
    const char* bomb;
    const char* value;
};

// GoogleTest finds this overload through the namespace of BombCase and prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const BombCase& c, std::ostream* os) { *os << c.name; }

class RunMakesBomb : public GenericBoardTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(RunMakesBomb, WhereTheRunWasOnceItIsCleared) {
    const BombCase& c = GetParam();
    Background();
    for (auto [x, y] : c.reds) Put(x, y, MatchValue::Red);
    Drag(c.x, c.y, c.dir);
    // Stops in the first frame that shows a bomb, so the checks below see the board before later
    // falls can change it.
    ASSERT_TRUE(game.StepUntil([this] { return Count(View(), "", "bomb") > 0; }, 3));
    Json b = View();
    const Json bomb = Cell(b, c.bombX, c.bombY)["piece"];
    ASSERT_FALSE(bomb.is_null());
    EXPECT_EQ(bomb["kind"], "bomb");
    EXPECT_EQ(bomb["bomb"], c.bomb);
    EXPECT_EQ(bomb["value"], c.value);
    EXPECT_EQ(Count(b, "red", "normal"), 0) << "the run is cleared around the new bomb";
    EXPECT_EQ(Count(b, "", "bomb"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    GenericBoard, RunMakesBomb,
    ::testing::Values(
        // A horizontal swap completing a straight four (here upright) makes a row bomb.
        BombCase{"row", {{1, 5}, {1, 6}, {1, 8}, {0, 7}}, 0, 7, "right", 1, 7, "row", "red"},
        // The same four completed by the piece that came into the pressed cell: the bomb there is red too,
        // not the colour of the pressed piece that left it.
        BombCase{"rowAtThePressedCell", {{1, 5}, {1, 6}, {1, 8}, {0, 7}}, 1, 7, "left", 1, 7, "row", "red"},
        // A vertical swap completing a straight four makes a column bomb.
        BombCase{"column", {{0, 7}, {1, 7}, {3, 7}, {2, 6}}, 2, 6, "up", 2, 7, "column", "red"},
        // Five in an L: an adjacent bomb of the colour.
        BombCase{"adjacent", {{0, 7}, {1, 7}, {2, 6}, {2, 5}, {3, 7}}, 3, 7, "left", 2, 7, "adjacent", "red"},
        // Five in a line: the colour bomb.
        BombCase{"color", {{0, 7}, {1, 7}, {3, 7}, {4, 7}, {2, 6}}, 2, 6, "up", 2, 7, "color", "wild"}),
    [](const ::testing::TestParamInfo<BombCase>& info) { return std::string(info.param.name); });

// The seven reds are scattered so that no two touch and no run can clear them. The bomb at (4,7)
// is dragged onto the red at (5,7), which is itself one of the seven, so the expected loss is 7 +
// 1 = 8 pieces.
TEST_F(GenericBoardTest, ColourBombSwappedWithARedPieceClearsEveryRedPieceAndNothingElse) {
    Background();
    const std::vector<std::pair<int, int>> reds = {{0, 0}, {2, 2}, {5, 3}, {7, 6}, {1, 8}, {6, 0}, {5, 7}};
    for (auto [x, y] : reds) Put(x, y, MatchValue::Red);
    Put(4, 7, BombOf(BombType::Color, MatchValue::Wild));
    // Counted after the pieces are placed and before the drag, so the difference is due to the
    // bomb alone.
    const int before = Pieces(View());
    Drag(4, 7, "right");
    ASSERT_TRUE(game.StepUntil([this] { return Count(View(), "red") == 0; }, 3));
    Json b = View();
    EXPECT_EQ(Pieces(b), before - static_cast<int>(reds.size()) - 1) << "the reds and the bomb itself";
    // After the refill the count of reds must still be zero, which shows that none was merely
    // hidden while pieces moved.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Count(View(), "red"), 0);
    EXPECT_EQ(Count(View(), "", "bomb"), 0);
}

// The crate at (2,8) is there to show that this pair takes collectibles too, unlike a row or
// column bomb, which leaves a crate standing.
TEST_F(GenericBoardTest, TwoColourBombsClearTheWholeBoard) {
    Background();
    Put(4, 7, BombOf(BombType::Color, MatchValue::Wild));
    Put(5, 7, BombOf(BombType::Color, MatchValue::Wild));
    Put(2, 8, Crate());
    Drag(4, 7, "right");
    ASSERT_TRUE(game.StepUntil([this] { return Pieces(View()) == 0; }, 3));
    EXPECT_EQ(View()["collectibles"], 0);
    // Input must stay off while the board is empty, since there is nothing to swap until the
    // refill.
    EXPECT_FALSE(View()["input"].get<bool>());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Pieces(View()), 8 * 9 - 4) << "refilled";
}

// The row bomb is red, so moving it up to (2,7) completes the run with (0,7) and (1,7) and sets it
// off. It clears row 7, reaches the cyan bomb at (6,7), and that one clears column 6. Neither line
// crosses an obstacle, so a null piece there always means a cleared one.
TEST_F(GenericBoardTest, ColumnBombHitByARowBombGoesOffAndOnlyCoinsGoWithTheBombs) {
    Background();
    Put(0, 7, MatchValue::Red);
    Put(1, 7, MatchValue::Red);
    Put(2, 6, BombOf(BombType::Row, MatchValue::Red));
    Put(6, 7, BombOf(BombType::Column, MatchValue::Cyan));
    Put(6, 3, Crate());
    Put(6, 1, Coin());
    Drag(2, 6, "up");
    // The first frame in which (0,7) is empty; waiting longer would let pieces drop into the
    // cleared lines.
    ASSERT_TRUE(game.StepUntil([this] { return Value(View(), 0, 7).empty(); }, 3));
    Json b = View();
    for (int x = 0; x < 8; ++x) EXPECT_TRUE(Cell(b, x, 7)["piece"].is_null()) << "row 7, x " << x;
    for (int y = 0; y < 9; ++y)
        if (y != 3) {
            EXPECT_TRUE(Cell(b, 6, y)["piece"].is_null()) << "column 6, y " << y;
        }
    EXPECT_EQ(Cell(b, 6, 3)["piece"]["kind"], "collectible") << "a crate stands up to bombs";
    EXPECT_EQ(b["collectibles"], 1);
}

// The red at (2,1) moves down to (2,0) and completes x 0 to 2 in the bottom row. Clearing (1,0)
// opens the way for the coin at (1,1), so the count goes from 4 to 3 while the crates remain.
TEST_F(GenericBoardTest, CollectiblesNeverMatchAndLeaveAtTheBottomRow) {
    Background();
    for (int x = 5; x < 8; ++x) Put(x, 6, Crate());
    Put(1, 1, Coin());
    Put(0, 0, MatchValue::Red);
    Put(1, 0, MatchValue::Red);
    Put(2, 1, MatchValue::Red);
    ASSERT_EQ(View()["collectibles"], 4);
    EXPECT_TRUE(B().FindAllMatches().empty()) << "three crates in a row are no run";
    Drag(2, 1, "down");
    // The coin falls into the bottom row and is taken from there.
    ASSERT_TRUE(game.StepUntil([this] { return View()["collectibles"] == 3; }, 4));
    ASSERT_TRUE(Settle());
    Json b = View();
    EXPECT_EQ(Count(b, "none", "collectible"), 3);
    for (int x = 0; x < 8; ++x) EXPECT_NE(Cell(b, x, 0)["piece"]["kind"], "collectible");
}

// A collectible already standing in the bottom row goes with the first clearing, wherever the run is.
TEST_F(GenericBoardTest, ACollectibleAlreadyInTheBottomRowLeavesWithTheNextClearing) {
    Background();
    Put(6, 0, Coin());
    Put(0, 7, MatchValue::Red);
    Put(1, 7, MatchValue::Red);
    Put(2, 6, MatchValue::Red);
    ASSERT_EQ(View()["collectibles"], 1);
    Drag(2, 6, "up");
    // In the very pass that clears the run, not in a later one.
    ASSERT_TRUE(game.StepUntil([this] { return Count(View(), "red", "normal") == 0; }, 4));
    EXPECT_EQ(View()["collectibles"], 0);
    EXPECT_TRUE(Cell(View(), 6, 0)["piece"].is_null() || Cell(View(), 6, 0)["piece"]["kind"] != "collectible");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(View()["collectibles"], 0);
}

// Cells (3,1) and (4,1) start with 2 hits, so two clears of row 1 take them from 2 to 1 and then
// to normal. The pieces are laid afresh for the second round, but the hits have to carry over from
// the first.
TEST_F(GenericBoardTest, BreakableCellTakesAHitPerClearedPieceAndTurnsNormalAtZero) {
    auto picture = [this](int x, int y) { return B().TileAt(x, y)->m_spriteRenderer->GetSprite().Path(); };
    // Dragging the red at (4,2) down to (4,1) makes the run x 2 to 4 in row 1. An ASSERT needs a
    // function returning void and, on failure, leaves only this lambda.
    auto clearRowOne = [this] {
        Background();
        Put(2, 1, MatchValue::Red);
        Put(3, 1, MatchValue::Red);
        Put(4, 2, MatchValue::Red);
        Drag(4, 2, "down");
        ASSERT_TRUE(game.StepUntil([this] { return Value(View(), 3, 1).empty(); }, 3));
    };
    clearRowOne();
    // The grid in the snapshot is indexed by x first and then y.
    EXPECT_EQ(View()["grid"][3][1]["hits"], 1);
    EXPECT_EQ(View()["grid"][4][1]["hits"], 1);
    EXPECT_EQ(picture(3, 1), "svg/genericboard/tile_breakable_2.svg") << "the picture follows a moment later";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(picture(3, 1), "svg/genericboard/tile_breakable_1.svg");

    clearRowOne();
    ASSERT_TRUE(Settle());
    Json b = View();
    EXPECT_EQ(Cell(b, 3, 1)["tile"], "normal");
    EXPECT_EQ(Cell(b, 4, 1)["tile"], "normal");
    EXPECT_EQ(picture(3, 1), "svg/genericboard/tile_normal.svg");
    EXPECT_EQ(Cell(b, 2, 1)["tile"], "normal") << "a normal cell takes no hits";
}

// The orange at (0,5) is the nearest piece above the cleared (0,3), so it must drop two cells and
// cross the obstacle at (0,4).
TEST_F(GenericBoardTest, PiecesFallPastAnObstacleThatStaysEmpty) {
    Background();
    Put(0, 3, MatchValue::Red);
    Put(1, 3, MatchValue::Red);
    Put(2, 2, MatchValue::Red);
    Put(0, 5, MatchValue::Orange);
    Drag(2, 2, "up");
    ASSERT_TRUE(game.StepUntil([this] { return Value(View(), 0, 3) == "orange"; }, 4));
    EXPECT_TRUE(Cell(View(), 0, 4)["piece"].is_null());
    ASSERT_TRUE(Settle());
    Json b = View();
    for (auto [x, y] : {std::pair{0, 4}, {7, 4}, {3, 5}, {4, 5}}) EXPECT_TRUE(Cell(b, x, y)["piece"].is_null());
}

TEST_F(GenericBoardTest, SwapWithoutARunGoesBackAndNoSecondSwapStartsMeanwhile) {
    Background();
    Json before = View();
    Drag(0, 0, "right");
    EXPECT_FALSE(View()["input"].get<bool>()) << "input is off while the pieces move";
    Drag(5, 6, "up");  // ignored: the first swap is still under way
    // Input coming back marks the end of the first swap, including the way back.
    ASSERT_TRUE(game.StepUntil([this] { return View()["input"].get<bool>(); }, 3));
    ASSERT_TRUE(Settle());
    Json after = View();
    // The first two cells check that the swap was undone, the last two that the ignored drag moved
    // nothing.
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {5, 6}, {5, 7}}) EXPECT_EQ(Value(after, x, y), Value(before, x, y));

    // Pressing and letting go on one cell, or dragging onto a cell that is not a neighbour, swaps nothing.
    game.Command({{"cmd", "tap"}, {"x", Cell(after, 2, 2)["at"][0]}, {"y", Cell(after, 2, 2)["at"][1]}});
    game.StepFrames(3);
    EXPECT_TRUE(View()["input"].get<bool>());
    // The reference snapshot was taken after settling, so any difference in the grid would come
    // from the tap.
    EXPECT_EQ(View()["grid"], after["grid"]);
}

// Input comes back while the refill is still falling in; a swap with a piece on its way waits for it to land.
TEST_F(GenericBoardTest, SwapWithAPieceStillFallingWaitsForItToLandAndKeepsTheGridWhole) {
    Background();
    Put(0, 8, MatchValue::Red);
    Put(1, 8, MatchValue::Red);
    Put(2, 8, MatchValue::Cyan);
    Put(2, 7, MatchValue::Red);
    Put(1, 7, BombOf(BombType::Color, MatchValue::Wild));
    // Moving the orange at (7,1) up to (7,2) would line up x 5 to 7 in row 2, so the shuffle stays
    // out of this test.
    for (auto [x, y] : {std::pair{5, 2}, {6, 2}, {7, 1}}) Put(x, y, MatchValue::Orange);  // a move: not dead
    Drag(2, 7, "up");
    ASSERT_TRUE(game.StepUntil([this] { return Count(View(), "red") == 0; }, 3));
    ASSERT_TRUE(game.StepUntil([this] { return View()["input"].get<bool>(); }, 5));
    // The grid already lists the refilled piece in its target cell while the piece itself is still
    // falling. Without that state the second drag would test nothing, hence the fatal check.
    game::GamePiece* falling = B().PieceAt(1, 8);
    ASSERT_TRUE(falling && falling->m_isMoving) << "the refill is still on its way";
    Drag(1, 7, "up");  // the colour bomb onto it
    ASSERT_TRUE(Settle());
    game::Board& b = B();
    int onGrid = 0;
    for (int x = 0; x < b.width; ++x)
        for (int y = 0; y < b.height; ++y)
            if (const game::GamePiece* p = b.PieceAt(x, y)) {
                ++onGrid;
                // Grid slot, stored indices and position must agree; a swap that broke into the
                // fall could leave them apart.
                EXPECT_EQ(p->xIndex, x);
                EXPECT_EQ(p->yIndex, y);
                EXPECT_NEAR(p->GetTransform().localPosition.y, static_cast<float>(y), 1e-3);
            }
    int alive = 0;
    // Pieces already marked for destruction are skipped, so a surplus here means a live piece that
    // the grid has lost.
    for (const game::GamePiece* p : engine::World::Instance().FindAll<game::GamePiece>()) alive += !p->IsDestroying();
    EXPECT_EQ(alive, onGrid) << "no piece left off the grid";
    EXPECT_EQ(onGrid, 8 * 9 - 4);
}

// A dead board: the refill can only bring orange and purple, which no piece around can line up with.
TEST_F(GenericBoardTest, DeadBoardWaitsShufflesOnlyNormalPiecesWaitsAndRefills) {
    // Set before the move, because the refill draws from these templates; with the collectible
    // chance at zero only the two colours can come.
    B().gamePieceTemplates = {Normal(MatchValue::Orange), Normal(MatchValue::Purple)};
    B().chanceForCollectible = 0;
    Background();
    Put(0, 8, MatchValue::Red);
    Put(1, 8, MatchValue::Red);
    Put(2, 8, MatchValue::Cyan);
    Put(2, 7, MatchValue::Red);
    // The bomb and the coin are witnesses: the shuffle must leave both in their cells.
    Put(5, 6, BombOf(BombType::Row, MatchValue::Red));
    Put(6, 3, Coin());
    Drag(2, 7, "up");

    // True only once both cells hold something other than red. Before the clear they are red and
    // right after it they are empty, so neither of those states passes for a refill.
    auto topRowRefilled = [this] {
        Json b = View();
        return !Value(b, 0, 8).empty() && Value(b, 0, 8) != "red" && !Value(b, 1, 8).empty() && Value(b, 1, 8) != "red";
    };
    ASSERT_TRUE(game.StepUntil(topRowRefilled, 4));
    const double refilledAt = engine::Time::time;
    const Json dead = View();
    EXPECT_TRUE(B().IsDeadlocked());

    // With the refill in place, the next change of the grid is the shuffle.
    ASSERT_TRUE(game.StepUntil([&] { return View()["grid"] != dead["grid"]; }, 4));
    const double shuffledAt = engine::Time::time;
    EXPECT_GE(shuffledAt - refilledAt, 1.0) << "a second's wait before the shuffle";
    EXPECT_LT(shuffledAt - refilledAt, 1.8);
    Json shuffled = View();
    // Tallies of normal pieces by value; equal maps mean that nothing was added, lost or
    // recoloured.
    std::map<std::string, int> valuesBefore, valuesAfter;
    int moved = 0;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 9; ++y) {
            const Json was = Cell(dead, x, y)["piece"], is = Cell(shuffled, x, y)["piece"];
            if (Cell(dead, x, y)["tile"] == "obstacle") {
                EXPECT_TRUE(is.is_null());
            }
            if (!was.is_null() && was["kind"] != "normal") {
                EXPECT_EQ(is, was) << "bombs and collectibles stay";
            }
            if (!was.is_null() && was["kind"] == "normal") ++valuesBefore[was["value"]];
            if (!is.is_null() && is["kind"] == "normal") ++valuesAfter[is["value"]];
            if (was != is) ++moved;
        }
    EXPECT_EQ(valuesAfter, valuesBefore) << "the same normal pieces, in other places";
    EXPECT_GT(moved, 10);
    EXPECT_FALSE(View()["input"].get<bool>());

    // The shuffle does not hand control back at once, so the time until input returns is measured
    // from the shuffle.
    ASSERT_TRUE(game.StepUntil([this] { return View()["input"].get<bool>(); }, 10));
    EXPECT_GE(engine::Time::time - shuffledAt, 1.0) << "a second's wait and the refill before the player goes on";
}

}  // namespace
}  // namespace genericboardtest

namespace genericboardtest {
namespace {

// A broken content file stops the scene with one message naming the file and the entry.
class GenericBoardBrokenContent : public testsupport::GameTest {};

// Only one entry is damaged, so the message can be checked for the exact path, index included.
TEST_F(GenericBoardBrokenContent, StopsTheSceneNamingTheFileAndEntry) {
    const std::string copy = root + "/assets";
    std::filesystem::copy(engine::Paths::AssetPath(), copy, std::filesystem::copy_options::recursive);
    // Both the path lookup and the asset cache must point at the copy before Boot reads any
    // content.
    engine::Paths::SetAssetPath(copy);
    engine::AssetCache::SetAssetRoot(copy);
    std::ifstream in(copy + "/genericboard/board.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    // The document is fully parsed by now, so the write below may truncate the same file; the
    // temporary stream closes at the end of its statement, before Boot opens it.
    doc["startingGamePieces"][0]["template"] = "treasure";
    std::ofstream(copy + "/genericboard/board.json") << doc.dump();

    testsupport::BootOptions o;
    o.scene = "generic_board";
    std::string error;
    EXPECT_FALSE(game.Boot(dataDir, configDir, o, error));
    EXPECT_NE(error.find("the generic board cannot start"), std::string::npos) << error;
    EXPECT_NE(error.find("board.json"), std::string::npos) << error;
    EXPECT_NE(error.find("startingGamePieces[0].template"), std::string::npos) << error;
}

}  // namespace
}  // namespace genericboardtest
