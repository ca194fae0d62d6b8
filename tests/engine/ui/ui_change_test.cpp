// What the screen skips on a frame in which nothing changed must never leave it stale: a change made by a
// tween, by game code writing a Transform, by moving an element to another parent or by showing a hidden screen
// is drawn and hit at its new place on the very next frame; a layout places its children again after anything it
// places them from changed; and a frame in which nothing changed lays out nothing and builds no draw item.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/AssetCache.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiScreen.h"

using namespace engine;
using namespace engine::testing;

namespace {

class ChangeTest : public UiScreen {
protected:
    void TearDown() override {
        Input::Instance().Reset();
        UiScreen::TearDown();
    }
    // A picture button that counts its clicks.
    GameObject& AddButton(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, int& clicks,
                          const char* picture = "svg/ui/cube.svg") {
        GameObject& b = Add(parent, name);
        PlaceCentred(b, pos, size);
        b.AddComponent<Image>().SetPicture(picture);
        b.AddComponent<Button>().AddOnClick([&clicks] { ++clicks; });
        return b;
    }
    // Until the pictures have settled and frames stop changing.
    static void Settle() { Frame(CachedTexture::kSettleFrames + 5); }
    // Where the last drawn frame shows the picture (its only record).
    Rect Drawn(const std::string& picture) {
        auto found = renderer.Find(picture);
        EXPECT_EQ(found.size(), 1u) << picture;
        return found.empty() ? Rect{} : found[0].screenRect;
    }
};

struct Move {
    std::string name;
    std::function<void(GameObject& panel, GameObject& button, GameObject& otherPanel)> apply;
    int frames;   // frames stepped after the change before looking
    Vec2 centre;  // where the button must be seen and hit then (screen pixels)
};

void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

class MoveTest : public ChangeTest, public ::testing::WithParamInterface<Move> {};

// The button starts at the screen's centre (540, 960) in a panel at the centre; the other panel is 300 px up.
TEST_P(MoveTest, IsDrawnAndHitAtItsNewPlace) {
    GameObject& panel = Add("Panel");
    PlaceCentred(panel, {0, 0}, {800, 800});
    GameObject& other = Add("OtherPanel");
    PlaceCentred(other, {0, 300}, {800, 800});
    int clicks = 0;
    GameObject& button = AddButton(panel, "Button", {0, 0}, {200, 200}, clicks);
    Settle();
    ASSERT_NEAR(Drawn("cube.svg").Center().x, 540, 0.01f);
    const long long applied = UiSystem::Instance().GetStats().layoutsApplied;

    GetParam().apply(panel, button, other);
    Frame(GetParam().frames);
    const Vec2 want = GetParam().centre;
    const Rect drawn = Drawn("cube.svg");
    EXPECT_NEAR(drawn.Center().x, want.x, 0.01f);
    EXPECT_NEAR(drawn.Center().y, want.y, 0.01f);
    // What the element says of itself agrees with what was drawn.
    const Rect own = button.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(own.x, drawn.x, 0.01f);
    EXPECT_NEAR(own.w, drawn.w, 0.01f);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0) << "nothing is left at the old place";
    Tap(want);
    EXPECT_EQ(clicks, 1) << "the tap at the new place reaches the button";
    EXPECT_EQ(UiSystem::Instance().GetStats().layoutsApplied, applied) << "there is no layout to run here";
}

const Move kMoves[] = {
    {"TweenOfTheAnchoredPosition",
     [](GameObject&, GameObject& b, GameObject&) {
         tween::AnchorPos(*b.GetComponent<RectTransform>(), {150, 0}, 0.1f);
     },
     8,
     {690, 960}},
    {"TweenOfTheParentsTransform",
     [](GameObject& p, GameObject&, GameObject&) { tween::MoveLocalX(p, -250, 0.1f); },
     8,
     {290, 960}},
    {"GameCodeWritesTheParentsTransform",
     [](GameObject& p, GameObject&, GameObject&) { p.GetTransform().localPosition.x += 200; },
     1,
     {740, 960}},
    {"GameCodeWritesItsOwnTransform",
     [](GameObject&, GameObject& b, GameObject&) { b.GetTransform().localPosition.y -= 100; },
     1,
     {540, 1060}},
    {"GameCodeScalesTheParent",
     [](GameObject& p, GameObject& b, GameObject&) {
         b.GetComponent<RectTransform>()->SetAnchoredPosition({100, 0});
         p.GetTransform().localScale = {2, 2, 1};
     },
     1,
     {740, 960}},
    {"MovedToAnotherParent", [](GameObject&, GameObject& b, GameObject& o) { b.SetParent(&o); }, 1, {540, 660}},
    {"ItsParentMovedUnderTheOther", [](GameObject& p, GameObject&, GameObject& o) { p.SetParent(&o); }, 1, {540, 660}},
};

INSTANTIATE_TEST_SUITE_P(Changes, MoveTest, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<Move>& i) { return i.param.name; });

TEST_F(ChangeTest, HiddenScreenShownIsLaidOutDrawnAndTappedOnItsFirstFrame) {
    GameObject& screen = Add("Screen");
    screen.GetComponent<RectTransform>()->Stretch();
    GameObject& row = Add(screen, "Row");
    PlaceCentred(row, {0, 0}, {900, 200});
    auto& layout = row.AddComponent<RowLayout>();
    layout.spacing = 30;
    int clicks[3] = {};
    const char* pictures[3] = {"svg/ui/cube.svg", "svg/ui/icon_star.svg", "svg/ui/icon_coin.svg"};
    GameObject* buttons[3];
    for (int i = 0; i < 3; ++i)
        buttons[i] = &AddButton(row, "B" + std::to_string(i), {0, 0}, {200, 200}, clicks[i], pictures[i]);
    screen.SetActive(false);
    // Hidden while the rest of the screen settles (and another screen is drawn).
    int others = 0;
    AddButton(*canvasObject, "Elsewhere", {0, -700}, {100, 100}, others, "svg/ui/icon_clock.svg");
    Settle();
    ASSERT_FALSE(renderer.Shows("icon_star.svg"));

    screen.SetActive(true);
    Frame();
    // A run of 3 × 200 with 30 between, centred in the row (90 to 990): 660 wide, from 210 to 870.
    EXPECT_NEAR(Drawn("cube.svg").x, 210, 0.01f);
    EXPECT_NEAR(Drawn("icon_star.svg").x, 440, 0.01f);
    EXPECT_NEAR(Drawn("icon_coin.svg").x, 670, 0.01f);
    TapOn(*buttons[2]);
    EXPECT_EQ(clicks[2], 1);

    // The middle one hidden: the row closes up on the next frame, in drawing and for taps.
    buttons[1]->SetActive(false);
    Frame();
    EXPECT_FALSE(renderer.Shows("icon_star.svg"));
    EXPECT_NEAR(Drawn("cube.svg").x, 325, 0.01f);
    EXPECT_NEAR(Drawn("icon_coin.svg").x, 555, 0.01f);
    Tap({640, 960});
    EXPECT_EQ(clicks[2], 2);
    EXPECT_EQ(clicks[1], 0);
}

// ---- Layouts ----

struct RowChange {
    std::string name;
    std::function<void(RowLayout& row, std::vector<GameObject*>& kids)> apply;
    bool runs = true;   // whether the row has to place its children again
    bool moves = true;  // whether a child ends up elsewhere in the window
};

void PrintTo(const RowChange& c, std::ostream* os) { *os << c.name; }

class RowChangeTest : public ChangeTest, public ::testing::WithParamInterface<RowChange> {};

std::vector<std::array<Vec2, 4>> Corners(const std::vector<GameObject*>& kids) {
    std::vector<std::array<Vec2, 4>> out;
    for (GameObject* k : kids) out.push_back(k->GetComponent<RectTransform>()->GetWorldCorners());
    return out;
}

// After the change and one frame, the children are where placing them afresh puts them.
TEST_P(RowChangeTest, ChildrenArePlacedAgainOnTheNextFrame) {
    GameObject& frame = Add("Frame");
    PlaceCentred(frame, {0, 0}, {1000, 300});
    GameObject& rowObject = Add(frame, "Row");
    Place(rowObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& row = rowObject.AddComponent<RowLayout>();
    row.spacing = 20;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 4; ++i) {
        GameObject& k = Add(rowObject, "K" + std::to_string(i));
        PlaceCentred(k, {0, 0}, {100 + 20.0f * i, 100});
        k.AddComponent<Image>();
        kids.push_back(&k);
    }
    Frame(3);
    const auto before = Corners(kids);
    const long long applied = UiSystem::Instance().GetStats().layoutsApplied;

    GetParam().apply(row, kids);
    Frame();
    const auto after = Corners(kids);
    EXPECT_EQ(UiSystem::Instance().GetStats().layoutsApplied > applied, GetParam().runs);
    row.Apply();
    const auto fresh = Corners(kids);
    bool moved = false;
    for (size_t i = 0; i < kids.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(after[i][c].x, fresh[i][c].x, 0.01f) << kids[i]->Name() << " corner " << c;
            EXPECT_NEAR(after[i][c].y, fresh[i][c].y, 0.01f) << kids[i]->Name() << " corner " << c;
            moved = moved || std::fabs(after[i][c].x - before[i][c].x) > 0.5f;
        }
    EXPECT_EQ(moved, GetParam().moves);
}

const RowChange kRowChanges[] = {
    {"ChildHidden", [](RowLayout&, std::vector<GameObject*>& k) { k[1]->SetActive(false); }},
    {"ChildResized",
     [](RowLayout&, std::vector<GameObject*>& k) {
         k[0]->GetComponent<RectTransform>()->SetSizeDelta({300, 100});
     }},
    {"ChildAdded",
     [](RowLayout& r, std::vector<GameObject*>& k) {
         GameObject& n = r.Owner().AddChild("New");
         n.AddComponent<RectTransform>().SetSizeDelta({150, 100});
     }},
    {"ChildReordered", [](RowLayout&, std::vector<GameObject*>& k) { k[3]->SetAsFirstSibling(); }},
    {"ChildDestroyed",
     [](RowLayout&, std::vector<GameObject*>& k) {
         GameObject::Destroy(k[0]);
         k.erase(k.begin());
     }},
    {"ChildMovedDirectlyGoesBack",
     [](RowLayout&, std::vector<GameObject*>& k) { k[2]->GetTransform().localPosition.x += 60; }, true, false},
    {"SpacingWrittenByGameCode", [](RowLayout& r, std::vector<GameObject*>&) { r.spacing = 50; }},
    {"AlignmentWrittenByGameCode", [](RowLayout& r, std::vector<GameObject*>&) { r.childAlignment = TextAlign::Left; }},
    {"ParentResized",
     [](RowLayout& r, std::vector<GameObject*>&) {
         r.Owner().Parent()->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
         r.childAlignment = TextAlign::Left;  // so that the new width shows in the children's places
     }},
    // Its children move with it, and where they are in it stays.
    {"RowMovedToAnotherPlace",
     [](RowLayout& r, std::vector<GameObject*>&) { r.Owner().Parent()->GetTransform().localPosition.x -= 80; }, false,
     true},
};

INSTANTIATE_TEST_SUITE_P(Changes, RowChangeTest, ::testing::ValuesIn(kRowChanges),
                         [](const ::testing::TestParamInfo<RowChange>& i) { return i.param.name; });

TEST_F(ChangeTest, WindowResizedLaysOutAndDrawsForTheNewSize) {
    GameObject& rowObject = Add("Row");
    Place(rowObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200});
    auto& row = rowObject.AddComponent<RowLayout>();
    row.childAlignment = TextAlign::Right;
    GameObject& k = Add(rowObject, "K");
    k.GetComponent<RectTransform>()->SetSizeDelta({100, 100});
    k.AddComponent<Image>().SetPicture("svg/ui/cube.svg");
    Settle();
    ASSERT_NEAR(Drawn("cube.svg").x + Drawn("cube.svg").w, 1080, 0.01f);
    renderer.Resize(1440, 1920);
    Frame();
    EXPECT_NEAR(Drawn("cube.svg").x + Drawn("cube.svg").w, 1440, 0.01f) << "the row's right edge is the window's";
}

// ---- Frames in which nothing changed ----

TEST_F(ChangeTest, UnchangedFramesLayOutNothingAndBuildNoDrawItem) {
    GameObject& rowObject = Add("Row");
    PlaceCentred(rowObject, {0, 0}, {1000, 200});
    rowObject.AddComponent<RowLayout>().spacing = 10;
    std::vector<Label*> labels;
    for (int i = 0; i < 6; ++i) {
        GameObject& k = Add(rowObject, "K" + std::to_string(i));
        k.GetComponent<RectTransform>()->SetSizeDelta({120, 120});
        k.AddComponent<Image>().SetPicture("svg/ui/cube.svg");
        GameObject& t = Add(k, "Text");
        t.GetComponent<RectTransform>()->Stretch();
        labels.push_back(&t.AddComponent<Label>());
        labels.back()->SetText(std::to_string(i));
    }
    Settle();
    const UiSystem::Stats s0 = UiSystem::Instance().GetStats();
    const long long presents = renderer.Stats().frames;
    Frame(30);
    const UiSystem::Stats s1 = UiSystem::Instance().GetStats();
    EXPECT_EQ(s1.layoutsApplied, s0.layoutsApplied) << "no layout ran again";
    EXPECT_EQ(s1.layoutsSkipped - s0.layoutsSkipped, 30);
    EXPECT_EQ(s1.elementsBuilt, s0.elementsBuilt) << "no element was worked out again";
    EXPECT_EQ(s1.canvasesReused - s0.canvasesReused, 30);
    EXPECT_EQ(renderer.Stats().frames, presents) << "nothing was drawn";

    // One label re-labelled: that element and the path down to it are worked out, the rest copied; the row
    // does not run (a text is not what it places from).
    labels[4]->SetText("Ž");
    Frame();
    const UiSystem::Stats s2 = UiSystem::Instance().GetStats();
    // Texts only: a picture's record carries its path on disk, which may hold a "4" of its own.
    const auto showsText = [&](const std::string& text) {
        for (const DrawRecord& r : renderer.Frame())
            if (r.kind == DrawKind::Text && r.name == text) return true;
        return false;
    };
    EXPECT_TRUE(showsText("Ž"));
    EXPECT_FALSE(showsText("4"));
    EXPECT_EQ(s2.layoutsApplied, s1.layoutsApplied);
    EXPECT_LE(s2.elementsBuilt - s1.elementsBuilt, 5) << "canvas, row, the element, its text";
    EXPECT_GE(s2.elementsReused - s1.elementsReused, 5) << "the other elements were copied";
    EXPECT_EQ(renderer.Frame().size(), 12u);
}

}  // namespace
