// Pictures of the menu, a round in the middle of a cascade and the summary, drawn by SDL's offscreen driver at a
// common phone shape and at a wide and a tall one, saved under screenshots/ of the working folder.
#include <filesystem>

#include "screens_fixture.h"

namespace screentest {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

class ScreensLook : public ScreensTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreensLook, MenuRoundMidCascadeAndSummary) {
    const Shape& shape = GetParam();
    Build(true, shape.width, shape.height);
    std::filesystem::create_directories("screenshots");
    std::string prefix = std::string("screenshots/") + shape.name + "_";
    game::SessionManager::Instance().PocetZodpovedanychPolicok(4);
    ShowMenu();
    Screenshot(prefix + "menu.png");

    Tap("RychlaHraButton");
    ASSERT_TRUE(StepUntil([this] { return Idle(); }, 5));
    int x1, y1, x2, y2;
    ASSERT_TRUE(FindMove(x1, y1, x2, y2));
    TapCube(x1, y1);
    TapCube(x2, y2);
    Step(0.4f);  // the swap is done, the cleared icons are on their way to the bins
    Screenshot(prefix + "round.png");

    ASSERT_TRUE(StepUntil([this] { return summary->ActiveInHierarchy() && Idle(); }, 90));
    Screenshot(prefix + "summary.png");
}

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name << " " << s.width << "x" << s.height; }

INSTANTIATE_TEST_SUITE_P(Phones, ScreensLook,
                         ::testing::Values(Shape{"phone", 540, 960}, Shape{"wide", 600, 800},
                                           Shape{"tall", 540, 1200}),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace screentest
