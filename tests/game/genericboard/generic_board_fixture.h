// The host scene "generic_board" booted as `binfall --scene generic_board` boots it, with its shipped content.
// A test lays out the cells it needs over a background that holds no run (and no move), then plays through the
// real input path: a drag from a cell onto its neighbour, planned by the automation protocol's swipe and
// delivered frame by frame. What it checks is what the board shows: the `genericBoard` section of `state`.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "game/genericboard/Board.h"
#include "game/genericboard/Bomb.h"
#include "game/genericboard/Collectible.h"
#include "game/genericboard/GamePiece.h"
#include "game/genericboard/Tile.h"
#include "tests/support/GameHarness.h"

namespace genericboardtest {

using game::BombType;
using game::MatchValue;
using Json = testsupport::GameHarness::Json;

class GenericBoardTest : public testsupport::GameTest {
protected:
    void SetUp() override { Boot(false); }

    void Boot(bool pixels) {
        testsupport::GameTest::SetUp();
        testsupport::BootOptions o;
        o.scene = "generic_board";
        o.pixels = pixels;
        BootGame(o);
        ASSERT_TRUE(Settle()) << "the first fill did not come to rest";
    }

    game::Board& B() { return *engine::World::Instance().FindFirst<game::Board>(); }

    // Input on, no clearing running, no piece on its way.
    bool Settled() {
        game::Board& b = B();
        if (!b.m_playerInputEnabled || b.isRefilling) return false;
        for (int x = 0; x < b.width; ++x)
            for (int y = 0; y < b.height; ++y)
                if (const game::GamePiece* p = b.PieceAt(x, y); p && p->m_isMoving) return false;
        return true;
    }
    bool Settle(double limit = 20) {
        return game.StepUntil([this] { return Settled(); }, limit);
    }

    // Templates of the shipped content; a normal piece of any of the ten colours.
    game::PieceTemplateRef Normal(MatchValue v) {
        auto t = std::make_shared<game::GamePieceTemplate>(*B().gamePieceTemplates.front());
        t->name = game::MatchValueName(v);
        t->matchValue = v;
        t->sprite = engine::Sprite::Load(std::string("svg/genericboard/piece_") + game::MatchValueName(v) + ".svg");
        return t;
    }
    game::PieceTemplateRef BombOf(BombType type, MatchValue v) {
        switch (type) {
            case BombType::Row:
                return game::Board::TemplateOfColor(B().rowBombTemplates, v);
            case BombType::Column:
                return game::Board::TemplateOfColor(B().columnBombTemplates, v);
            case BombType::Adjacent:
                return game::Board::TemplateOfColor(B().adjacentBombTemplates, v);
            default:
                return B().colorBombTemplate;
        }
    }
    game::PieceTemplateRef Crate() { return B().collectibleTemplates.at(0); }  // leaves only at the bottom
    game::PieceTemplateRef Coin() { return B().collectibleTemplates.at(1); }   // bombs take it too

    // Every cell that can hold a piece gets one of the six refill colours in a pattern without a run or a move:
    // along a row all differ, up a column two colours alternate.
    void Background() {
        game::Board& b = B();
        for (int x = 0; x < b.width; ++x)
            for (int y = 0; y < b.height; ++y)
                if (b.TileAt(x, y)->tileType != game::TileType::Obstacle)
                    b.PlacePiece(Normal(static_cast<MatchValue>((x + 3 * y) % 6)), x, y);
        Recount();
    }
    void Put(int x, int y, const game::PieceTemplateRef& t) {
        B().PlacePiece(t, x, y);
        Recount();
    }
    void Put(int x, int y, MatchValue v) { Put(x, y, Normal(v)); }
    void Recount() {
        game::Board& b = B();
        b.collectibleCount = 0;
        for (int x = 0; x < b.width; ++x)
            for (int y = 0; y < b.height; ++y)
                if (dynamic_cast<const game::Collectible*>(b.PieceAt(x, y))) ++b.collectibleCount;
    }

    Json View() { return game.State()["genericBoard"]; }
    static const Json& Cell(const Json& board, int x, int y) { return board["grid"][x][y]; }
    static std::string Value(const Json& board, int x, int y) {
        const Json& p = Cell(board, x, y)["piece"];
        return p.is_null() ? "" : p["value"].get<std::string>();
    }
    static int Count(const Json& board, const std::string& value, const std::string& kind = "") {
        int n = 0;
        for (const auto& column : board["grid"])
            for (const auto& cell : column)
                if (!cell["piece"].is_null() && (value.empty() || cell["piece"]["value"] == value) &&
                    (kind.empty() || cell["piece"]["kind"] == kind))
                    ++n;
        return n;
    }
    static int Pieces(const Json& board) { return Count(board, ""); }

    // Presses the cell, drags onto its neighbour in `dir` ("up" is towards the top row) and lets go, through
    // the protocol's swipe of one cell's length; returns once the gesture has been delivered.
    void Drag(int x, int y, const std::string& dir) {
        Json b = View();
        const Json at = Cell(b, x, y)["at"];
        const float cell = std::abs(Cell(b, 1, 0)["at"][0].get<float>() - Cell(b, 0, 0)["at"][0].get<float>());
        Json answer = game.Command(
            {{"cmd", "swipe"}, {"x", at[0].get<float>()}, {"y", at[1].get<float>()}, {"dir", dir}, {"distance", cell}});
        ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
        game.StepFrames(answer["frames"].get<int>());
    }
};

}  // namespace genericboardtest
