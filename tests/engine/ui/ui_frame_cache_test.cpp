// What the screen remembers between frames must never show a stale screen: a settled picture that changes in
// any way is drawn changed on the very next frame, and components added, switched off or removed after an
// element was first drawn and hit are seen at once by drawing and by taps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/AssetCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiScreen.h"

using namespace engine;
using namespace engine::testing;

namespace {

// The settled picture, its parent and the group above both, for a change to act on.
struct Scene3 {
    GameObject* group;
    GameObject* parent;
    Image* image;
};

// One row of the table. GoogleTest builds the test's name from name, so it has to be unique within
// the table and made of letters, digits and underscores.
struct Change {
    std::string name;
    std::function<void(Scene3&)> apply;
    // What the next frame's record must show (compared with the record before the change).
    std::function<void(const DrawRecord& before, const DrawRecord& after)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the change's name in its messages;
// without it the parameter would be dumped as raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class SettledPictureTest : public UiScreen, public ::testing::WithParamInterface<Change> {};

// Each change runs on a fresh scene: settle, copy the record, apply the change, step one frame and
// compare. The group and the parent carry no picture, so the frame holds a single record, the
// image's own.
TEST_P(SettledPictureTest, ChangeShowsOnTheNextFrame) {
    GameObject& group = Add("Group");
    group.GetComponent<RectTransform>()->Stretch();
    group.AddComponent<CanvasGroup>();
    GameObject& parent = Add(group, "Parent");
    PlaceCentred(parent, {0, 0}, {400, 400});
    GameObject& pic = Add(parent, "Picture");
    PlaceCentred(pic, {0, 0}, {200, 100});
    Image& image = pic.AddComponent<Image>();
    image.SetPicture("svg/ui/cube.svg");
    // Long enough for the raster to settle at its drawn size and the frames to stop changing.
    Frame(CachedTexture::kSettleFrames + 5);
    ASSERT_EQ(renderer.Frame().size(), 1u);
    // A copy, not a reference, because the frames stepped below may replace what the renderer has
    // recorded while the check still needs the old values.
    const DrawRecord before = renderer.Frame()[0];
    Frame();
    ASSERT_EQ(renderer.Frame().size(), 1u);

    Scene3 s{&group, &parent, &image};
    GetParam().apply(s);
    Frame();
    ASSERT_EQ(renderer.Frame().size(), 1u) << "the picture is still drawn once";
    // Exactly one frame lies between the change and this check; with more, a change that shows
    // late would still pass.
    GetParam().check(before, renderer.Frame()[0]);
    // And it stays as changed.
    Frame(3);
    ASSERT_EQ(renderer.Frame().size(), 1u);
    // Compared with the same old record again, so a shift applied afresh on later frames would
    // fail: OwnPosition must still differ by 30, not by 60 or 120.
    GetParam().check(before, renderer.Frame()[0]);
}

// Some rows call a setter, while tint, alpha and preserveAspect are written by plain assignment;
// drawing has to show the new value on the next frame either way.
const Change kChanges[] = {
    {"Colour",
     [](Scene3& s) {
         s.image->SetColor({1, 0, 0, 1});
     },
     [](const DrawRecord&, const DrawRecord& a) { EXPECT_FLOAT_EQ(a.color.g, 0); }},
    {"Tint",
     [](Scene3& s) {
         s.image->tint = {0.5f, 0.5f, 0.5f, 1};
     },
     [](const DrawRecord&, const DrawRecord& a) { EXPECT_FLOAT_EQ(a.color.r, 0.5f); }},
    {"GroupAlpha", [](Scene3& s) { s.group->GetComponent<CanvasGroup>()->alpha = 0.5f; },
     [](const DrawRecord&, const DrawRecord& a) { EXPECT_FLOAT_EQ(a.color.a, 0.5f); }},
    {"OwnPosition",
     [](Scene3& s) {
         auto* rt = s.image->GetRectTransform();
         rt->SetAnchoredPosition(rt->AnchoredPosition() + Vec2{30, 0});
     },
     [](const DrawRecord& b, const DrawRecord& a) { EXPECT_FLOAT_EQ(a.screenRect.x - b.screenRect.x, 30); }},
    {"ParentMovedDirectly", [](Scene3& s) { s.parent->GetTransform().localPosition.x += 20; },
     [](const DrawRecord& b, const DrawRecord& a) { EXPECT_FLOAT_EQ(a.screenRect.x - b.screenRect.x, 20); }},
    {"Rotation", [](Scene3& s) { s.image->GetRectTransform()->SetRotation(90); },
     [](const DrawRecord&, const DrawRecord& a) { EXPECT_NEAR(a.rotation, 90, 1e-3f); }},
    {"Mirrored",
     [](Scene3& s) {
         s.image->GetRectTransform()->SetScale({-1, 1});
     },
     [](const DrawRecord& b, const DrawRecord& a) {
         // The absolute value accepts 180 and -180, which are the same half turn.
         EXPECT_NEAR(std::fabs(a.rotation), 180, 1e-3f) << "a mirrored quad is drawn turned over";
         EXPECT_FLOAT_EQ(a.screenRect.w, b.screenRect.w);
     }},
    {"Size",
     [](Scene3& s) {
         s.image->GetRectTransform()->SetSizeDelta({300, 100});
     },
     [](const DrawRecord&, const DrawRecord& a) { EXPECT_FLOAT_EQ(a.screenRect.w, 300); }},
    {"PreserveAspect", [](Scene3& s) { s.image->preserveAspect = true; },
     [](const DrawRecord& b, const DrawRecord& a) { EXPECT_LT(a.screenRect.w, b.screenRect.w); }},
    {"OtherPicture", [](Scene3& s) { s.image->SetPicture("svg/ui/icon_star.svg"); },
     [](const DrawRecord&, const DrawRecord& a) { EXPECT_NE(a.name.find("icon_star.svg"), std::string::npos); }},
    {"TexturesDropped", [](Scene3&) { AssetCache::Instance().Clear(); },
     [](const DrawRecord& b, const DrawRecord& a) {
         // Dropping the textures must leave no trace: one frame later the same picture is there
         // under its old name and at its old width.
         EXPECT_EQ(a.name, b.name);
         EXPECT_FLOAT_EQ(a.screenRect.w, b.screenRect.w);
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, SettledPictureTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& i) { return i.param.name; });

class ComponentChangeTest : public UiScreen {
protected:
    void TearDown() override {
        // Input is a singleton shared by the tests in this process, so pointer state left by a tap
        // is cleared here before the next test starts.
        Input::Instance().Reset();
        UiScreen::TearDown();
    }
    const Vec2 centre{540, 960};
};

TEST_F(ComponentChangeTest, PictureAddedSwitchedOffAndRemovedAfterTheElementWasDrawn) {
    GameObject& o = Add("Element");
    PlaceCentred(o, {0, 0}, {200, 200});
    // Drawn once while it is still bare, so the picture added next must overcome what was
    // remembered of an element with nothing to draw.
    Frame();
    EXPECT_TRUE(renderer.Frame().empty()) << "a bare rectangle draws nothing";
    Image& image = o.AddComponent<Image>();
    image.SetPicture("svg/ui/cube.svg");
    Frame();
    EXPECT_TRUE(renderer.Shows("cube.svg"));
    image.SetEnabled(false);
    Frame();
    EXPECT_FALSE(renderer.Shows("cube.svg"));
    image.SetEnabled(true);
    Frame();
    EXPECT_TRUE(renderer.Shows("cube.svg"));
    GameObject::Destroy(&image);
    Frame(2);
    EXPECT_FALSE(renderer.Shows("cube.svg"));
}

TEST_F(ComponentChangeTest, ButtonAddedSwitchedOffAndRemovedAfterTheElementWasTapped) {
    GameObject& o = Add("Element");
    PlaceCentred(o, {0, 0}, {300, 300});
    o.AddComponent<Image>();
    // A tap before the button exists, so that hit testing has already seen this element without
    // one.
    Tap(centre);
    int clicks = 0;
    Button& b = o.AddComponent<Button>();
    b.AddOnClick([&] { ++clicks; });
    Tap(centre);
    EXPECT_EQ(clicks, 1) << "a button added later takes the tap";
    b.SetEnabled(false);
    Tap(centre);
    EXPECT_EQ(clicks, 1) << "switched off, it does not click";
    b.SetEnabled(true);
    Tap(centre);
    EXPECT_EQ(clicks, 2);
    GameObject::Destroy(&b);
    Frame();
    Tap(centre);
    EXPECT_EQ(clicks, 2) << "removed, it does not click";
    // The result names the hit element and its button apart: the image keeps object at o while
    // button has become null.
    EXPECT_EQ(UiSystem::Instance().Raycast(centre).object, &o) << "the picture still takes the tap";
    EXPECT_EQ(UiSystem::Instance().Raycast(centre).button, nullptr);
}

TEST_F(ComponentChangeTest, GroupAddedAboveAButtonAfterItWasTappedSilencesIt) {
    GameObject& panel = Add("Panel");
    panel.GetComponent<RectTransform>()->Stretch();
    GameObject& o = Add(panel, "Element");
    PlaceCentred(o, {0, 0}, {300, 300});
    o.AddComponent<Image>();
    int clicks = 0;
    o.AddComponent<Button>().AddOnClick([&] { ++clicks; });
    Tap(centre);
    ASSERT_EQ(clicks, 1);
    auto& group = panel.AddComponent<CanvasGroup>();
    // The button itself is untouched; the tap has to look up the tree and find the group that was
    // not there at the first tap.
    group.interactable = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    // Interactable again, so the missing hit below can come from blocksRaycasts alone.
    group.interactable = true;
    group.blocksRaycasts = false;
    // No frame is stepped between the write above and this query, so the flag has to count at
    // once.
    EXPECT_EQ(UiSystem::Instance().Raycast(centre).object, nullptr) << "pointers pass through the panel";
}

}  // namespace
