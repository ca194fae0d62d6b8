// The layout helpers: the safe-area fitter's anchors, the aspect fit of a picture, the clamping layout element
// and the device queries (every platform flag is false on the desktop; the top cut-out test reads the safe area).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/FitImageToRect.h"
#include "game/shell/LayoutElementWithMax.h"
#include "game/shell/SafeAreaFitter.h"
#include "game/shell/SafeAreaManager.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Screen size and safe area are global and outlive a test, so TearDown restores 1080 × 1920 and
// clears the safe area; otherwise the inset or zero-sized screen of one test would reach the next.
// GoogleTest builds a new fixture for each test, so the scene is created before the test body sets
// any other size.
struct ScreenReset : ::testing::Test {
    void TearDown() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::ClearSafeArea();
    }
    engine::Scene& scene = engine::World::Instance().CreateScene("main");
    engine::RectTransform& NewRect(const std::string& name, Vec2 size) {
        auto& r = scene.CreateRoot(name).AddComponent<engine::RectTransform>();
        r.SetSizeDelta(size);
        return r;
    }
};

// ---- Safe area ----

using SafeArea = ScreenReset;

TEST_F(SafeArea, TheFullScreenRectangleStretchesThePanelOverTheScreen) {
    // Has to come before the fitter is added: the fitter reads the safe area as it wakes, and with
    // no inset set that is the whole screen.
    engine::Screen::SetSize(1080, 2340);
    engine::GameObject& o = scene.CreateRoot("Panel");
    o.AddComponent<engine::RectTransform>();
    auto& fitter = o.AddComponent<game::SafeAreaFitter>();
    EXPECT_EQ(fitter.safeArea, (Rect{0, 0, 1080, 2340})) << "taken when the panel wakes";
    fitter.ApplySafeArea();
    EXPECT_EQ(fitter.panel->AnchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(fitter.panel->AnchorMax(), (Vec2{1, 1}));
}

TEST_F(SafeArea, AnInsetRectangleGivesItsFractionsOfTheScreenOfTheMoment) {
    engine::GameObject& o = scene.CreateRoot("Panel");
    o.AddComponent<engine::RectTransform>();
    auto& fitter = o.AddComponent<game::SafeAreaFitter>();
    // Replaces the rectangle taken at waking. ApplySafeArea divides by the screen height at the
    // time of the call: 120 / 2400 = 0.05 and (120 + 1680) / 2400 = 0.75. The old height of 1920
    // would give 0.0625 and 0.9375.
    fitter.safeArea = Rect{0, 120, 1080, 1680};
    engine::Screen::SetSize(1080, 2400);  // the window changed since the panel woke
    fitter.ApplySafeArea();
    EXPECT_FLOAT_EQ(fitter.panel->AnchorMin().y, 120.0f / 2400);
    EXPECT_FLOAT_EQ(fitter.panel->AnchorMax().y, 1800.0f / 2400);
    EXPECT_FLOAT_EQ(fitter.panel->AnchorMax().x, 1);
}

// ---- Aspect fit ----

struct FitCase {
    const char* name;
    Vec2 frame, expected;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class AspectFit : public ScreenReset, public ::testing::WithParamInterface<FitCase> {};

// The picture is 200 × 100 (the proportions of 100 × 50).
TEST_P(AspectFit, PictureFitsInsideTheFrameWithoutDistortion) {
    auto& frame = NewRect("Frame", GetParam().frame);
    engine::GameObject& pic = scene.CreateRoot("Picture");
    // Kept inactive while it is put together, so that the fitter has its frame and its image
    // before it first runs.
    pic.SetActive(false);
    auto& picRect = pic.AddComponent<engine::RectTransform>();
    auto& img = pic.AddComponent<engine::Image>();
    img.SetSprite(engine::Sprite::Load("svg/ui/toggle_on.svg"));
    // The expected sizes hold only for this 2:1 picture. The scale is the smaller of the two
    // ratios, so a 200 × 50 frame gives min(200 / 200, 50 / 100) = 0.5 and a size of 100 × 50.
    ASSERT_EQ(img.GetSprite().PixelSize(), (Vec2{200, 100}));
    auto& fit = pic.AddComponent<game::FitImageToRect>();
    fit.rectToFitInto = &frame;
    fit.imgToFit = &img;
    pic.SetActive(true);
    engine::World::Instance().Step(0.016f);  // fitted on its first frame
    EXPECT_EQ(picRect.SizeDelta(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Frames, AspectFit,
                         ::testing::Values(FitCase{"SquareFrameFitsTheWidth", {200, 200}, {200, 100}},
                                           FitCase{"LowFrameFitsTheHeight", {200, 50}, {100, 50}},
                                           FitCase{"ExactFrame", {200, 100}, {200, 100}}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// ---- Clamping layout element ----

using Clamp = ScreenReset;

TEST_F(Clamp, MaximumShrinksMinimumGrowsAndSizesBetweenStay) {
    struct Case {
        // A zero turns off the limit for that axis: a maximum of {300, 0} leaves the height of 80
        // alone instead of squeezing it to nothing.
        Vec2 max, min, size, expected;
        // True in the rows where the width itself is changed (400 to 300, 50 to 100); a width
        // within its limit, or a clamp of the height alone, does not claim it.
        bool drivesWidth;
    };
    const Case cases[] = {
        {{300, 0}, {0, 0}, {250, 80}, {250, 80}, false},
        {{300, 0}, {0, 0}, {400, 80}, {300, 80}, true},
        {{0, 0}, {100, 0}, {50, 80}, {100, 80}, true},
        {{0, 200}, {0, 100}, {50, 400}, {50, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.max.x) + "x" + std::to_string(c.max.y) + ", size " +
                     std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
        engine::GameObject& o = scene.CreateRoot("Row");
        o.SetActive(false);
        auto& r = o.AddComponent<engine::RectTransform>();
        r.SetSizeDelta(c.size);
        auto& e = o.AddComponent<game::LayoutElementWithMax>();
        e.rect = &r;
        e.SetMaxSize(c.max);
        e.SetMinSize(c.min);
        // No frame is stepped before the checks, so becoming active has to clamp the size by
        // itself.
        o.SetActive(true);
        EXPECT_EQ(r.Size(), c.expected);
        EXPECT_EQ(e.Tracker().sirka, c.drivesWidth);
        engine::GameObject::Destroy(&o);
    }
}

TEST_F(Clamp, ALaterSizeIsClampedInTheSameFramesLayoutAndHidingReleasesTheAxes) {
    auto& r = NewRect("Row", {250, 80});
    auto& e = r.Owner().AddComponent<game::LayoutElementWithMax>();
    e.rect = &r;
    e.SetMaxSize({300, 0});
    r.SetSizeDelta({520, 80});  // a layout or a text made it wider
    // The element woke with a width of 250, within its limit, so the later 520 has to be caught
    // and cut to 300 during this frame.
    engine::World::Instance().Step(0.016f);
    EXPECT_FLOAT_EQ(r.Width(), 300);
    EXPECT_TRUE(e.Tracker().sirka);
    // Hiding releases the axis at once, as no frame passes before the check. The same 520 then
    // survives a whole frame.
    r.Owner().SetActive(false);
    EXPECT_FALSE(e.Tracker().sirka);
    r.SetSizeDelta({520, 80});
    engine::World::Instance().Step(0.016f);
    EXPECT_FLOAT_EQ(r.Width(), 520) << "a hidden element clamps nothing";
}

// ---- Device queries ----

using Device = ScreenReset;

TEST_F(Device, OnTheDesktopEveryPlatformFlagIsFalse) {
    const auto& d = game::SafeAreaManager::Instance();
    // JeNejakyCutout is not in this list, as its answer follows the safe area and can be true on
    // the desktop as well.
    for (bool flag : {d.JeAndroid(), d.JeIOS(), d.JeIPhone(), d.JeNeznameIOSZariadenie(), d.JeIPhoneX(), d.JeIPhoneXR(),
                      d.JeIPhoneXS(), d.JeIPhoneXSMax(), d.JeIPhone11(), d.JeIPhone11Pro(), d.JeIPhone11ProMax(),
                      d.JeIPhone12Generic(), d.JeIOSNotchCutout()})
        EXPECT_FALSE(flag);
}

TEST_F(Device, OnlyASafeAreaStoppingShortOfTheTopIsACutOut) {
    const auto& d = game::SafeAreaManager::Instance();
    engine::Screen::SetSize(1080, 2340);
    EXPECT_FALSE(d.JeNejakyCutout()) << "the whole screen";
    // The top edge is y + height: 0 + 2260 falls short of 2340, while 120 + 2220 further down
    // reaches it exactly and so is no cut-out.
    engine::Screen::SetSafeArea(Rect{0, 0, 1080, 2260});
    EXPECT_TRUE(d.JeNejakyCutout()) << "ends 80 px below the top";
    engine::Screen::SetSafeArea(Rect{0, 120, 1080, 2220});
    EXPECT_FALSE(d.JeNejakyCutout()) << "only a bottom bar";
    engine::Screen::SetSafeArea(Rect{60, 0, 960, 2340});
    EXPECT_FALSE(d.JeNejakyCutout()) << "side insets do not count";
    // A height of 0 needs an answer of its own: no rectangle here ends below 0, so comparing top
    // edges alone would report no cut-out.
    engine::Screen::SetSize(0, 0);
    EXPECT_TRUE(d.JeNejakyCutout()) << "a screen that cannot be read counts as cut";
}

}  // namespace
