// Pictures of the menu, a round in the middle of a cascade and the summary, drawn by SDL's offscreen driver at a
// common phone shape and at a wide and a tall one, saved under screenshots/ of the working folder and compared
// with their golden pictures.
#include <filesystem>

#include "game/match3/HernaDoskaSettingsGO.h"
#include "screens_fixture.h"

namespace screentest {
namespace {

// One window size in pixels. The name becomes part of the picture file names and the suffix of the
// test name, so each shape needs a name of its own, made of letters, digits or underscores as
// GoogleTest demands.
struct Shape {
    const char* name;
    int width, height;
};

// The fixture does not build in SetUp: each test calls Build itself, because the window size comes
// from its parameter.
class ScreensLook : public ScreensTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreensLook, MenuRoundMidCascadeAndSummary) {
    const Shape& shape = GetParam();
    Build(true, shape.width, shape.height);
    std::filesystem::create_directories("screenshots");
    std::string prefix = std::string("screenshots/") + shape.name + "_";
    // Four completed fields unlock the quick game. The count is set before the menu is shown,
    // since the menu takes it up when it refreshes.
    game::SessionManager::Instance().PocetZodpovedanychPolicok(4);
    ShowMenu();
    ExpectLooksAsGolden(prefix + "menu.png");

    Tap("RychlaHraButton");
    ASSERT_TRUE(StepUntil([this] { return Idle(); }, 5));
    int x1, y1, x2, y2;
    ASSERT_TRUE(FindMove(x1, y1, x2, y2));
    TapCube(x1, y1);
    TapCube(x2, y2);
    Step(0.4f);  // the swap is done, the cleared icons are on their way to the bins
    ExpectLooksAsGolden(prefix + "round.png");

    // Nothing more is played here. The timed round runs out by itself, and the limit of 90 counts
    // seconds of game time, not of real time.
    ASSERT_TRUE(StepUntil([this] { return summary->ActiveInHierarchy() && Idle(); }, 90));
    ExpectLooksAsGolden(prefix + "summary.png");
}

TEST_P(ScreensLook, FieldRoundWithTintedCubesAndItsSummary) {
    const Shape& shape = GetParam();
    Build(true, shape.width, shape.height);
    std::filesystem::create_directories("screenshots");
    // The extra "field" in the prefix keeps these pictures from overwriting those of the other
    // test at the same shape.
    std::string prefix = std::string("screenshots/") + shape.name + "_field_";
    auto& settings = scene->CreateRoot("Pole").AddComponent<game::HernaDoskaSettingsGO>();
    settings.sirkaDosky = 6;
    settings.vyskaDosky = 6;
    settings.vyhernyMaterial = game::TypMaterialuEnum::BIO;
    for (auto m : {game::TypMaterialuEnum::PAPIER, game::TypMaterialuEnum::BIO, game::TypMaterialuEnum::PLAST,
                   game::TypMaterialuEnum::SKLO})
        settings.herneMaterialy.push_back({m, false, true, {}, {}, {}});
    settings.UpdatniNastavenia();
    // The round gets pointers to this local and to the settings component; both last until the end
    // of the test.
    game::NastaveniePola pole{12, 1.5f, 60};
    round->SetActive(true);
    game::HernaDoskaGO::Skript->NastavHru(&pole, &settings);
    game::AnimationManager::Instance().PlayMatch3GameIn(false, nullptr, nullptr, true, true);
    ASSERT_TRUE(StepUntil([this] { return Idle(); }, 5));
    int x1, y1, x2, y2;
    // Each move is searched for anew once the board is idle, because the cascade before it has
    // changed the cubes.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(FindMove(x1, y1, x2, y2));
        TapCube(x1, y1);
        TapCube(x2, y2);
        ASSERT_TRUE(StepUntil([this] { return Idle(); }, 30));
    }
    ASSERT_TRUE(FindMove(x1, y1, x2, y2));
    // Only the first cube is tapped before this picture, so it shows a chosen cube with no swap
    // begun.
    TapCube(x1, y1);
    Step(0.2f);
    ExpectLooksAsGolden(prefix + "chosen.png");
    TapCube(x2, y2);
    Step(0.45f);
    ExpectLooksAsGolden(prefix + "round.png");

    ASSERT_TRUE(StepUntil([this] { return Idle(); }, 30));
    // The winning material is counted up by hand, so that the result does not hang on what the few
    // moves cleared; the round is then ended directly instead of waiting for its clock.
    for (int i = 0; i < 150; ++i) game::HernaDoskaGO::Skript->PriratajMatchnutuHodnotu(game::TypMaterialuEnum::BIO);
    game::HernaDoskaGO::Skript->VyhodnotHru(false);
    ASSERT_TRUE(StepUntil([this] { return summary->ActiveInHierarchy() && Idle(); }, 5));
    ExpectLooksAsGolden(prefix + "summary.png");
}

// GoogleTest finds this by the namespace of Shape and prints "phone 540x960" in its messages
// rather than the raw bytes of the struct.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name << " " << s.width << "x" << s.height; }

INSTANTIATE_TEST_SUITE_P(Phones, ScreensLook,
                         ::testing::Values(Shape{"phone", 540, 960}, Shape{"wide", 600, 800}, Shape{"tall", 540, 1200},
                                           Shape{"landscape", 1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace screentest
