// The world seen through the orthographic camera: world ↔ screen, sprites where the camera puts them, and
// taps on colliders through the real input path (press and release on one collider, not over the screen UI).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/engine/ui/UiScreen.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Places objects in a scene, runs frames and compares either the draws the renderer recorded or
// the names of pressed and tapped colliders with what the camera predicts. SetUp adds the camera,
// MakeCollider connects a collider to the shared lists presses and taps, and TapWorld turns a
// world point into the screen point handed to the inherited Tap. After a collider is made or the
// camera moved, a Frame runs before the next tap. The two lists keep growing until a test clears
// them, so later expectations may include earlier names.
class WorldTest : public UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        GameObject& cam = scene->CreateRoot("Camera");
        camera = &cam.AddComponent<Camera>();
        // The size is half the view's height; the pixel positions expected in the tests below are
        // worked out from this value.
        camera->orthographicSize = 5;  // 10 units high: 192 pixels a unit in a 1080 × 1920 window
    }
    void TearDown() override {
        // Input is one instance for the whole process, so it is reset before the next test starts.
        Input::Instance().Reset();
        UiScreen::TearDown();
    }
    // A box collider of the given size at a world position, recording its presses and taps.
    Collider& MakeCollider(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
        GameObject& o = scene->CreateRoot(name);
        o.GetTransform().localPosition = {at.x, at.y, 0};
        auto& c = o.AddComponent<Collider>();
        c.size = size;
        // The lambdas keep a copy of the name: the parameter is a reference, and a literal such as
        // "A" becomes a temporary string that is gone after the call.
        c.AddOnPress([this, name] { presses.push_back(name); });
        c.AddOnTap([this, name] { taps.push_back(name); });
        return c;
    }
    void TapWorld(Vec2 world) { Tap(camera->WorldToScreen(world)); }

    // Not owned: the component belongs to the Camera object that SetUp creates for each test.
    Camera* camera = nullptr;
    std::vector<std::string> presses, taps;
    using Names = std::vector<std::string>;
};

// No frame runs in this test, so the conversions must take up the moved camera and each Resize at
// once.
TEST_F(WorldTest, CameraMapsWorldToScreenAndBackForAnyWindow) {
    camera->Owner().GetTransform().localPosition = {3, 2, 0};
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 192);
    EXPECT_EQ(camera->WorldToScreen({3, 2}), (Vec2{540, 960})) << "the camera's position is the window's centre";
    EXPECT_EQ(camera->WorldToScreen({4, 3}), (Vec2{540 + 192, 960 - 192})) << "world y up, screen y down";
    Rect view = camera->ViewRect();
    EXPECT_FLOAT_EQ(view.h, 10);
    // The width follows the window's shape: 10 * 1080 / 1920 = 5.625 units, which puts the left
    // edge at 3 - 2.8125 = 0.1875.
    EXPECT_FLOAT_EQ(view.w, 10 * 1080.0f / 1920.0f);
    EXPECT_FLOAT_EQ(view.x, 3 - view.w / 2);

    renderer.Resize(540, 960);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 96) << "the view's height in units stays, whatever the window";
    renderer.Resize(1200, 1600);
    // The view now spans x from -0.75 to 6.75 and y from -3 to 7. The point {-7.5, 11} lies
    // outside it, so a conversion that clamped to the window would fail here.
    for (Vec2 p : {Vec2{0, 0}, Vec2{-7.5f, 11}, Vec2{3.25f, -0.5f}}) {
        Vec2 back = camera->ScreenToWorld(camera->WorldToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
    EXPECT_EQ(camera->ScreenToWorld({0, 0}), (Vec2{3 - 5 * 1200.0f / 1600.0f, 2 + 5}));
}

TEST_F(WorldTest, SpritesAreDrawnWhereTheCameraSeesThemInOrderAndCulledOffScreen) {
    GameObject& a = scene->CreateRoot("Pole");
    a.GetTransform().localPosition = {1, 0, 0};
    auto& field = a.AddComponent<SpriteRenderer>();
    field.SetPicture("svg/ui/cube.svg");  // 256 pixels: 2.56 units at 100 pixels a unit
    // The cube is created before the background but drawn after it, so creation order alone cannot
    // give the expected result.
    field.sortingOrder = 5;
    GameObject& b = scene->CreateRoot("Pozadie");
    auto& back = b.AddComponent<SpriteRenderer>();
    back.SetPicture("svg/ui/bg_round.svg");
    back.size = {20, 10};
    GameObject& far = scene->CreateRoot("Daleko");
    far.GetTransform().localPosition = {40, 0, 0};
    far.AddComponent<SpriteRenderer>().SetPicture("svg/ui/cube.svg");
    Frame();
    const auto& f = renderer.Frame();
    ASSERT_EQ(f.size(), 2u) << "the far sprite is out of view";
    EXPECT_NE(f[0].name.find("bg_round.svg"), std::string::npos) << "lower order first";
    EXPECT_NE(f[1].name.find("cube.svg"), std::string::npos);
    const float side = 2.56f * 192;
    // The sprite is centred on its position: the centre is at 540 + 192 = 732 and the side is
    // 491.52, so the left edge is at 486.24 and the top at 714.24.
    ExpectRectNear(f[1].screenRect, {540 + 192 - side / 2, 960 - side / 2, side, side}, 0.05f, "field sprite");
    // The rectangle is not cut to the window: it starts at 540 - 1920 = -1380 and is 3840 pixels
    // wide.
    ExpectRectNear(f[0].screenRect, {540 - 10 * 192, 0, 20 * 192, 1920}, 0.05f, "sized background");

    camera->Owner().GetTransform().localPosition = {40, 0, 0};
    Frame();
    ASSERT_EQ(renderer.Frame().size(), 1u) << "only the far sprite is in view now";
    EXPECT_NEAR(renderer.Frame()[0].screenRect.Center().x, 540, 0.05f);
}

TEST_F(WorldTest, TapIsPressAndReleaseOnTheSameCollider) {
    MakeCollider("A", {0, 0});
    MakeCollider("B", {2, 0});
    Frame();
    TapWorld({0.2f, -0.3f});
    EXPECT_EQ(presses, (Names{"A"}));
    EXPECT_EQ(taps, (Names{"A"}));

    presses.clear();
    taps.clear();
    // A frame after each step lets the press, the move and the release be handled one by one.
    Press(camera->WorldToScreen({0, 0}));
    Frame();
    Move(camera->WorldToScreen({2, 0}));
    Frame();
    Release(camera->WorldToScreen({2, 0}));
    Frame();
    EXPECT_EQ(presses, (Names{"A"}));
    EXPECT_TRUE(taps.empty()) << "pressed on A and released on B is no tap";

    TapWorld({1, 0});  // between them
    EXPECT_EQ(presses, (Names{"A"}));
    EXPECT_TRUE(taps.empty());
}

TEST_F(WorldTest, TapUnderAScreenImageDoesNotReachTheCollider) {
    MakeCollider("Pole", {0, 0});
    GameObject& panel = Add("Panel");
    PlaceCentred(panel, {0, 0}, {400, 400});
    Image& img = panel.AddComponent<Image>();
    Frame();
    TapWorld({0, 0});
    EXPECT_TRUE(presses.empty());
    EXPECT_TRUE(taps.empty());

    // With the UI switched off the panel takes nothing, but a finger on it is still over the UI: no tap.
    Input::Instance().SetUiDispatchEnabled(false);
    TapWorld({0, 0});
    EXPECT_TRUE(taps.empty());
    // Dispatch is back on before the last case, so that only raycastTarget explains why the tap
    // gets through.
    Input::Instance().SetUiDispatchEnabled(true);

    img.raycastTarget = false;  // a picture that lets pointers through
    presses.clear();
    TapWorld({0, 0});
    EXPECT_EQ(taps, (Names{"Pole"}));
}

TEST_F(WorldTest, ReleaseOverAPanelThatAppearedMeanwhileIsNoTap) {
    MakeCollider("Pole", {0, 0});
    GameObject& panel = Add("Panel");
    PlaceCentred(panel, {0, 0}, {400, 400});
    panel.AddComponent<Image>();
    // Hidden during the press, so that the press reaches the collider and only the release meets
    // the panel.
    panel.SetActive(false);
    Frame();
    const Vec2 at = camera->WorldToScreen({0, 0});
    Press(at);
    Frame();
    panel.SetActive(true);  // a window opened between press and release
    Release(at);
    Frame();
    EXPECT_EQ(presses, (Names{"Pole"}));
    EXPECT_TRUE(taps.empty());
}

TEST_F(WorldTest, OverlappingCollidersTheHigherOrderWinsAndCirclesHaveNoCorners) {
    MakeCollider("Low", {0, 0}, {3, 3}).useOrder = true;
    Collider& high = MakeCollider("High", {0, 0});
    high.useOrder = true;
    // High is created between the two larger colliders, so neither being first nor being last
    // explains why it wins.
    high.order = 2;
    MakeCollider("Later", {0, 0}, {3, 3}).useOrder = true;  // same order as Low, enabled later: on top of it
    Frame();
    TapWorld({0, 0});
    EXPECT_EQ(taps, (Names{"High"}));
    // 1.2 is outside High, which reaches 0.5 from the centre, but inside Low and Later, which
    // reach 1.5.
    TapWorld({1.2f, 0});
    EXPECT_EQ(taps, (Names{"High", "Later"}));

    taps.clear();
    Collider& round = MakeCollider("Round", {10, 0});
    round.shape = Collider::Shape::Circle;
    round.radius = 1;
    camera->Owner().GetTransform().localPosition = {10, 0, 0};
    Frame();
    TapWorld({10.9f, 0});
    // The distance from the centre is the root of 0.64 + 0.64, about 1.13, which exceeds the
    // radius of 1; the tap before it was at 0.9.
    TapWorld({10.8f, 0.8f});  // inside the square around it, outside the circle
    EXPECT_EQ(taps, (Names{"Round"}));
}

TEST_F(WorldTest, ColliderWithoutASizeTakesItsSpritesAndFollowsScaleAndParent) {
    GameObject& parent = scene->CreateRoot("Level");
    parent.GetTransform().localPosition = {5, 0, 0};
    parent.GetTransform().localScale = {2, 2, 1};
    GameObject& o = parent.AddChild("Projekt");
    o.GetTransform().localPosition = {1, 0, 0};  // world x = 7
    o.AddComponent<SpriteRenderer>().SetPicture("svg/ui/cube.svg");
    auto& c = o.AddComponent<Collider>();
    // A zero size makes the collider take its extent from the sprite on the same object.
    c.size = {0, 0};
    c.AddOnTap([this] { taps.push_back("Projekt"); });
    camera->Owner().GetTransform().localPosition = {7, 0, 0};
    Frame();
    // Half the scaled width is 2.56, so 2.4 hits and 2.7 misses. Without the parent's scale it
    // would be 1.28 and both would miss.
    TapWorld({7 + 2.4f, 0});  // 2.56 units wide, times two
    TapWorld({7 + 2.7f, 0});
    EXPECT_EQ(taps, (Names{"Projekt"}));
}

}  // namespace
