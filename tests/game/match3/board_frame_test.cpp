// Boards of every shape the fields use sit in the middle of the board panel's light inner area: as much room
// above the cubes as below them, and left as right, at the phone's shape and at a landscape window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/RectTransform.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/match3/HernaKockaGO.h"
#include "screens_fixture.h"

namespace screentest {
namespace {

using game::TypMaterialuEnum;

// One board to lay out: window is width then height in pixels, and columns and rows count the
// cubes.
struct Shape {
    int window[2];
    int columns, rows;
};

class BoardFrame : public ScreensTest, public ::testing::WithParamInterface<Shape> {};

// The panel picture (svg/ui/board_panel.svg, 1000 × 1100) has its light inner area from x 60 to 940 and from
// y 64 to 1028.
constexpr float kVnutroX0 = 60 / 1000.0f, kVnutroX1 = 940 / 1000.0f;
// Fractions of the picture's size, so they hold at whatever size the panel is drawn. The frame is
// 64 units thick above but 1100 − 1028 = 72 below, so the inner area's middle lies at 546, not at
// the picture's own middle of 550.
constexpr float kVnutroY0 = 64 / 1100.0f, kVnutroY1 = 1028 / 1100.0f;

TEST_P(BoardFrame, TheCubesSitInTheMiddleOfThePanelsInnerArea) {
    const Shape& s = GetParam();
    Build(false, s.window[0], s.window[1]);
    auto& settings = scene->CreateRoot("Pole").AddComponent<game::HernaDoskaSettingsGO>();
    settings.sirkaDosky = s.columns;
    settings.vyskaDosky = s.rows;
    settings.jeNaPocet = true;
    settings.existujeHlavnyMaterial = true;
    settings.vyhernyMaterial = TypMaterialuEnum::PAPIER;
    for (auto m : {TypMaterialuEnum::PAPIER, TypMaterialuEnum::BIO, TypMaterialuEnum::PLAST})
        settings.herneMaterialy.push_back({m, false, true, {}, {}, {}});
    settings.UpdatniNastavenia();
    game::NastaveniePola pole{1, 5.0f, 10};
    round->SetActive(true);
    game::HernaDoskaGO::Skript->NastavHru(&pole, &settings);
    game::AnimationManager::Instance().PlayMatch3GameIn(false, nullptr, nullptr, true, true);
    ASSERT_TRUE(StepUntil([this] { return Idle(); }, 5));

    // KockaNa takes the row first, so on a board of 7 columns and 8 rows the last cube is (7, 6).
    // The two opposite corner cubes give the outer edges of the whole grid.
    auto* doska = game::HernaDoskaGO::Skript;
    const engine::Rect a = doska->KockaNa(0, 0)->rectTrans->ScreenRect();
    const engine::Rect b = doska->KockaNa(s.rows - 1, s.columns - 1)->rectTrans->ScreenRect();
    const engine::Rect p = Obj("DoskaPanel").GetComponent<engine::RectTransform>()->ScreenRect();
    const float hore = a.y - (p.y + p.h * kVnutroY0), dole = (p.y + p.h * kVnutroY1) - (b.y + b.h);
    const float vlavo = a.x - (p.x + p.w * kVnutroX0), vpravo = (p.x + p.w * kVnutroX1) - (b.x + b.w);
    // Needed beside the comparisons below: a grid too big for the area but centred on it would
    // have equal negative gaps and pass those.
    EXPECT_GT(hore, 0) << "the cubes reach into the frame above";
    EXPECT_GT(vlavo, 0) << "the cubes reach into the frame on the left";
    // Moving the grid by d changes the difference of the two gaps by 2d, so 1.5 px lets the grid
    // stand at most 0.75 px off the middle.
    EXPECT_NEAR(hore, dole, 1.5f) << "above " << hore << " px, below " << dole << " px";
    EXPECT_NEAR(vlavo, vpravo, 1.5f) << "left " << vlavo << " px, right " << vpravo << " px";
}

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.columns << "x" << s.rows << " in " << s.window[0] << "x" << s.window[1];
}

INSTANTIATE_TEST_SUITE_P(Fields, BoardFrame,
                         ::testing::Values(Shape{{540, 960}, 5, 5}, Shape{{540, 960}, 5, 6}, Shape{{540, 960}, 6, 6},
                                           Shape{{540, 960}, 7, 6}, Shape{{540, 960}, 7, 8},
                                           Shape{{1280, 720}, 6, 6}, Shape{{1280, 720}, 7, 8}),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                             // Gives names such as 7x8_1280x720. The window has to be part of it,
                             // since 6x6 and 7x8 are run in both windows and gtest needs unique
                             // names.
                             return std::to_string(i.param.columns) + "x" + std::to_string(i.param.rows) + "_" +
                                    std::to_string(i.param.window[0]) + "x" + std::to_string(i.param.window[1]);
                         });

}  // namespace
}  // namespace screentest
