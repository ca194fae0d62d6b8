// Pointers on screen elements through the real input path: the topmost element takes the tap, groups block
// or let through, the input switches silence the UI, a click is a press and a release on the same button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPress.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiScreen.h"

using namespace engine;
using namespace engine::testing;

namespace {

// The buttons made here append their names to clicks, so a comparison with a list of names checks
// which were clicked, how often and in what order.
class UiInputTest : public UiScreen {
protected:
    void TearDown() override {
        // Tests here press pointers and flip switches on the shared Input singleton, so it is
        // reset before the next one starts.
        Input::Instance().Reset();
        UiScreen::TearDown();
    }
    // A button with an image, counting its clicks into `clicks` under its name.
    Button& MakeButton(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
        GameObject& o = Add(parent, name);
        PlaceCentred(o, pos, size);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        // name is captured by copy, since the caller's string may be gone when a click comes;
        // clicks is reached through this, so the button must not outlive the fixture.
        b.AddOnClick([this, name] { clicks.push_back(name); });
        return b;
    }
    Button& MakeButton(const std::string& name, Vec2 pos, Vec2 size) {
        return MakeButton(*canvasObject, name, pos, size);
    }
    std::vector<std::string> clicks;
    const Vec2 centre{540, 960};
};

TEST_F(UiInputTest, TopmostOfTwoOverlappingButtonsTakesTheTap) {
    MakeButton("Lower", {0, 0}, {400, 400});
    MakeButton("Upper", {100, 0}, {400, 400});  // a later sibling draws on top
    Frame();
    Tap(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper"}));
    clicks.clear();
    // Lower spans x 340 to 740 and Upper 440 to 840, so 360 is left of Upper, while the earlier
    // tap at 540 was on both.
    Tap({540 - 180, 960});  // only the lower one is here
    EXPECT_EQ(clicks, (std::vector<std::string>{"Lower"}));

    // Hit testing is the reverse of the draw order: the recording renderer saw Lower first.
    auto order = UiSystem::Instance().RaycastAll(centre);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0]->Name(), "Upper");
    EXPECT_EQ(order[1]->Name(), "Lower");
}

TEST_F(UiInputTest, LaterCanvasSortOrderIsOnTopWhateverTheLoadOrder) {
    GameObject& overlay = scene->CreateRoot("Overlay");
    // The two buttons cover the same square on two canvases, so the sort order alone decides; by
    // creation order OnMain would be on top.
    overlay.AddComponent<Canvas>().sortOrder = 10;
    MakeButton(overlay, "OnOverlay", {0, 0}, {300, 300});
    MakeButton("OnMain", {0, 0}, {300, 300});  // added later, but its canvas sorts lower
    Frame();
    Tap(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"OnOverlay"}));
}

TEST_F(UiInputTest, ButtonUnderAGroupThatIsNotInteractableIsNotClickedAndHidesWhatIsBelow) {
    MakeButton("Below", {0, 0}, {600, 600});
    GameObject& panel = Add("Panel");
    PlaceCentred(panel, {0, 0}, {400, 400});
    auto& group = panel.AddComponent<CanvasGroup>();
    group.interactable = false;
    Button& inside = MakeButton(panel, "Inside", {0, 0}, {200, 200});
    Frame();
    Tap(centre);
    EXPECT_TRUE(clicks.empty()) << "neither the blocked button nor the one under it";
    // The button's own flag was not touched: the answer takes in the group above it.
    EXPECT_FALSE(inside.IsInteractable());

    group.interactable = true;
    Tap(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Inside"}));
}

TEST_F(UiInputTest, GroupThatDoesNotBlockRaycastsLetsTapsThrough) {
    MakeButton("Below", {0, 0}, {600, 600});
    GameObject& panel = Add("Panel");
    PlaceCentred(panel, {0, 0}, {400, 400});
    // Unlike interactable = false, which still shields what lies below, this takes the panel's
    // whole subtree out of hit testing, so the tap falls through Inside to Below.
    panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
    MakeButton(panel, "Inside", {0, 0}, {200, 200});
    Frame();
    Tap(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
}

TEST_F(UiInputTest, ImageOnTopHidesTheButtonUnlessItIsNoRaycastTarget) {
    MakeButton("Button", {0, 0}, {300, 300});
    GameObject& cover = Add("Cover");
    PlaceCentred(cover, {0, 0}, {100, 100});
    Image& img = cover.AddComponent<Image>();
    GameObject& caption = Add("Caption");  // labels never take the pointer by default
    PlaceCentred(caption, {0, 0}, {300, 300});
    caption.AddComponent<Label>().SetText("Hra");
    Frame();
    Tap(centre);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(UiSystem::Instance().IsPointerOverUI(centre));
    // The caption stays on top of everything, so the click that follows also proves that its label
    // lets the pointer through.
    img.raycastTarget = false;
    Tap(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button"}));
}

TEST_F(UiInputTest, EachInputSwitchOffMeansNothingIsClicked) {
    MakeButton("Button", {0, 0}, {300, 300});
    Frame();
    Input& in = Input::Instance();
    in.SetUiDispatchEnabled(false);
    Tap(centre);
    // Restored before the other switch goes off, so each tap tests one switch by itself.
    in.SetUiDispatchEnabled(true);
    in.SetUiInputEnabled(false);
    Tap(centre);
    EXPECT_TRUE(clicks.empty());
    in.SetUiInputEnabled(true);
    Tap(centre);
    // Exactly one: the taps made while a switch was off are dropped, not kept and delivered later.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiInputTest, ReleaseWhileTheUiIsOffLetsTheButtonGoWithoutAClick) {
    Button& b = MakeButton("Button", {0, 0}, {300, 300});
    Frame();
    // Run once per switch, since either one can close while a finger is down and both must end the
    // press the same way.
    for (bool dispatch : {true, false}) {
        Press(centre);
        Frame();
        ASSERT_TRUE(b.IsPressed());
        // A window opens while the finger is still down and the input gate shuts the UI.
        if (dispatch)
            Input::Instance().SetUiDispatchEnabled(false);
        else
            Input::Instance().SetUiInputEnabled(false);
        // The release comes while the gate is shut: the button has to drop its pressed state and
        // shrunken look, yet must not count a click.
        Release(centre);
        Frame();
        EXPECT_FALSE(b.IsPressed()) << "no button stays pressed waiting for a release";
        EXPECT_FLOAT_EQ(renderer.Frame().back().screenRect.w, 300) << "drawn at rest again";
        EXPECT_TRUE(clicks.empty());
        Input::Instance().SetUiDispatchEnabled(true);
        Input::Instance().SetUiInputEnabled(true);
    }
    // Switched off and on again within one press (a swap animation): the release still clicks.
    Press(centre);
    Frame();
    // Here the pointer stays down and still during the gap, so the press is kept; in the loop
    // above it was the release inside the gap that ended it.
    Input::Instance().SetUiInputEnabled(false);
    Frame();
    Input::Instance().SetUiInputEnabled(true);
    Release(centre);
    Frame();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiInputTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    Button& a = MakeButton("A", {-300, 0}, {300, 300});
    MakeButton("B", {300, 0}, {300, 300});
    Frame();
    // A spans x 90 to 390 and B 690 to 990, so 540 is in the gap between them.
    const Vec2 onA{540 - 300, 960}, onB{540 + 300, 960}, offBoth{540, 960};

    Press(onA);
    Frame();
    EXPECT_TRUE(a.IsPressed());
    Move(onB);
    Frame();
    Release(onB);
    Frame();
    EXPECT_FALSE(a.IsPressed());
    // The reverse case: a press that began on no button and is released over A must not be taken
    // for a click on A.
    Press(offBoth);
    Frame();
    Release(onA);
    Frame();
    EXPECT_TRUE(clicks.empty()) << "dragged off, or pressed elsewhere: no click";

    // Sliding off and back on before letting go still counts.
    Press(onA);
    Frame();
    Move(offBoth);
    Frame();
    Move(onA);
    Frame();
    Release(onA);
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(UiInputTest, PressedButtonShowsFeedbackAndDisabledOneIsGreyedButStillTakesThePress) {
    Button& b = MakeButton("Button", {0, 0}, {300, 300});
    Frame();
    auto* rt = b.Owner().GetComponent<RectTransform>();
    Press(centre);
    Frame();
    ASSERT_FALSE(renderer.Frame().empty());
    EXPECT_LT(renderer.Frame().back().screenRect.w, 300) << "pressed: drawn a little smaller";
    EXPECT_LT(renderer.Frame().back().color.r, 1.0f) << "pressed: tinted";
    Release(centre);
    Frame();
    EXPECT_FLOAT_EQ(renderer.Frame().back().screenRect.w, 300);
    EXPECT_FLOAT_EQ(rt->feedbackScale, 1.0f);
    EXPECT_EQ(clicks.size(), 1u);
    clicks.clear();

    b.interactable = false;
    Frame();
    EXPECT_LT(renderer.Frame().back().color.a, 1.0f) << "disabled: greyed";
    // Created last, it would lie on top and take the tap itself, so it is moved to the start of
    // the siblings to be drawn first and end up underneath.
    MakeButton("Behind", {0, 0}, {600, 600}).Owner().SetAsFirstSibling();
    Tap(centre);
    EXPECT_TRUE(clicks.empty()) << "a disabled button does nothing and shields what lies under it";
}

TEST_F(UiInputTest, GroupAlphaMultipliesDownTheTreeAndZeroHidesIt) {
    GameObject& outer = Add("Outer");
    outer.GetComponent<RectTransform>()->Stretch();
    auto& g1 = outer.AddComponent<CanvasGroup>();
    g1.alpha = 0.5f;
    GameObject& inner = Add(outer, "Inner");
    inner.GetComponent<RectTransform>()->Stretch();
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& pic = Add(inner, "Picture");
    PlaceCentred(pic, {0, 0}, {100, 100});
    pic.AddComponent<Image>().SetColor({1, 1, 1, 0.8f});
    Frame();
    ASSERT_EQ(renderer.Frame().size(), 1u);
    // 0.5 × 0.5 × 0.8 = 0.2: both groups and the image's own alpha.
    EXPECT_NEAR(renderer.Frame()[0].color.a, 0.2f, 1e-5f);
    g1.alpha = 0;
    Frame();
    // At zero the picture is left out of the frame altogether, not recorded with alpha 0.
    EXPECT_TRUE(renderer.Frame().empty());
}

TEST_F(UiInputTest, DrawOrderIsHierarchyOrderWithLaterSiblingsOnTop) {
    GameObject& a = Add("A");
    a.AddComponent<Image>().SetPicture("svg/ui/cube.svg");
    GameObject& a1 = Add(a, "A1");
    a1.AddComponent<Image>().SetPicture("svg/ui/icon_star.svg");
    GameObject& b = Add("B");
    b.AddComponent<Image>().SetPicture("svg/ui/icon_coin.svg");
    Frame();
    std::vector<std::string> names;
    // Keeps what follows the last slash, svg/ui/cube.svg becoming cube.svg; without a slash rfind
    // gives npos and npos + 1 wraps to 0, which keeps the whole name.
    for (auto& r : renderer.Frame()) names.push_back(r.name.substr(r.name.rfind('/') + 1));
    EXPECT_EQ(names, (std::vector<std::string>{"cube.svg", "icon_star.svg", "icon_coin.svg"}));
    // Moving A takes its child along, so the star still comes directly after the cube.
    a.SetAsLastSibling();
    Frame();
    names.clear();
    for (auto& r : renderer.Frame()) names.push_back(r.name.substr(r.name.rfind('/') + 1));
    EXPECT_EQ(names, (std::vector<std::string>{"icon_coin.svg", "cube.svg", "icon_star.svg"}));
}

}  // namespace

namespace {

// The board's cubes: an element with a picture inside, pressed (not clicked) through the UI's own dispatch.
TEST_F(UiInputTest, APressReachesTheNearestPressHandlerAtTheDownOnlyWhileTheUiTakesPointers) {
    std::vector<std::string> presses;
    GameObject& panel = Add("Panel");
    PlaceCentred(panel, {0, 0}, {600, 600});
    panel.AddComponent<UiPress>().AddOnPress([&] { presses.push_back("panel"); });
    GameObject& cube = Add(panel, "Cube");
    PlaceCentred(cube, {0, 0}, {200, 200});
    cube.AddComponent<Image>();
    cube.AddComponent<UiPress>().AddOnPress([&] { presses.push_back("cube"); });
    GameObject& icon = Add(cube, "Icon");
    PlaceCentred(icon, {0, 0}, {100, 100});
    // The icon has a picture and takes the hit but has no handler, so the search climbs to the
    // cube and stops there, leaving the panel's handler unrun.
    icon.AddComponent<Image>();
    Frame();

    Press(centre);  // on the icon: the cube's handler is the nearest
    Frame();
    EXPECT_EQ(presses, (std::vector<std::string>{"cube"})) << "at the press, not at the release";
    Release(centre);
    Frame();
    EXPECT_EQ(presses.size(), 1u);

    Input& in = Input::Instance();
    in.SetUiInputEnabled(false);
    Tap(centre);
    in.SetUiInputEnabled(true);
    in.SetUiDispatchEnabled(false);
    Tap(centre);
    in.SetUiDispatchEnabled(true);
    // Both switches are on again before the group is added, so the last tap is silenced by the
    // group alone.
    panel.AddComponent<CanvasGroup>().interactable = false;
    Tap(centre);
    EXPECT_EQ(presses.size(), 1u) << "switches off or a group that is not interactable: no press";
}

}  // namespace
