// The host scene drawn by SDL's offscreen driver in the middle of a cascade: a bomb just made, a bomb and a
// crate standing by, the top row waiting for the pieces that fall in. Saved as
// screenshots/generic_board_cascade.png of the working folder, and checked where the look is the point.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "generic_board_fixture.h"
#include "tests/support/Png.h"

namespace genericboardtest {
namespace {

struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const std::string& path) : s(testsupport::NacitajPng(path)) {}
    ~Picture() { SDL_FreeSurface(s); }
    // Red, green and blue at a window pixel.
    std::array<int, 3> At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, s->w - 1), py = std::clamp(static_cast<int>(y), 0, s->h - 1);
        const auto* p = static_cast<const Uint8*>(s->pixels) + py * s->pitch + px * 4;
        return {p[0], p[1], p[2]};
    }
};

// Within a few levels of a colour given as 0xRRGGBB.
::testing::AssertionResult Near(std::array<int, 3> got, unsigned want, int tolerance = 24) {
    const int w[3] = {static_cast<int>(want >> 16) & 0xff, static_cast<int>(want >> 8) & 0xff,
                      static_cast<int>(want) & 0xff};
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - w[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got " << got[0] << "," << got[1] << "," << got[2] << ", want #" << std::hex << want;
    return ::testing::AssertionSuccess();
}

class GenericBoardLook : public GenericBoardTest {
protected:
    void SetUp() override { Boot(true); }
};

TEST_F(GenericBoardLook, MidCascadeShowsTheNewBombTheBombAndTheCrateWaitingAndTheGaps) {
    Background();
    for (auto [x, y] : {std::pair{0, 7}, {1, 7}, {3, 7}, {2, 6}}) Put(x, y, MatchValue::Red);
    Put(6, 3, BombOf(BombType::Row, MatchValue::Cyan));
    Put(5, 5, Crate());
    Put(1, 3, BombOf(BombType::Adjacent, MatchValue::Orange));
    Drag(2, 6, "up");
    ASSERT_TRUE(game.StepUntil([this] { return Count(View(), "red", "bomb") == 1; }, 3));
    game.Step(0.85);  // the column has closed up; the refill is on its way down from above the board
    const Json b = View();
    ASSERT_EQ(Cell(b, 2, 7)["piece"]["bomb"], "column");
    ASSERT_TRUE(Cell(b, 1, 8)["piece"].is_object()) << "the refill has its cell";

    std::filesystem::create_directories("screenshots");
    const std::string shot = "screenshots/generic_board_cascade.png";
    std::string error;
    ASSERT_TRUE(game.Screenshot(shot, error)) << error;
    Picture pic(shot);
    ASSERT_NE(pic.s, nullptr);
    const float cell = Cell(b, 1, 0)["at"][0].get<float>() - Cell(b, 0, 0)["at"][0].get<float>();
    auto at = [&](int x, int y, float dx, float dy) {
        return pic.At(Cell(b, x, y)["at"][0].get<float>() + dx * cell, Cell(b, x, y)["at"][1].get<float>() + dy * cell);
    };
    // The new column bomb: its cream bar runs up through the cell, above and below its red piece.
    EXPECT_TRUE(Near(at(2, 7, 0, -0.32f), 0xfff7e3));
    EXPECT_TRUE(Near(at(2, 7, 0, 0), 0xd9473b, 40));
    // The cyan row bomb's bar runs across its cell.
    EXPECT_TRUE(Near(at(6, 3, 0.32f, 0), 0xfff7e3));
    // The crate's wooden face beside its arrows.
    EXPECT_TRUE(Near(at(5, 5, -0.25f, 0), 0xc98a4b, 30));
    // The top row's cells are still bare: their pieces are in the air above the board.
    EXPECT_TRUE(Near(at(1, 8, 0, 0), 0xf7ebd2, 12));
    EXPECT_TRUE(Near(at(3, 8, 0, 0), 0xf7ebd2, 12));
}

}  // namespace
}  // namespace genericboardtest
