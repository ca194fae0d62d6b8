// Anchors, pivots and canvas scaling: rectangles against the screen rectangles a player sees, for portrait,
// tall, wide and landscape windows; world corners of rotated elements and screen points in local units.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "tests/engine/ui/UiScreen.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct RectCase {
    const char* name;
    // Builds the element under the canvas and returns it.
    std::function<GameObject&(GameObject& canvas)> build;
    // The expected screen rectangle in canvas units (top-left origin, y down) for a canvas of size (W, H).
    std::function<Rect(float W, float H)> expected;
};

void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

GameObject& Child(GameObject& parent, const char* name) {
    GameObject& o = parent.AddChild(name);
    o.AddComponent<RectTransform>();
    return o;
}

const RectCase kRectCases[] = {
    {"TopLeftCorner",
     [](GameObject& c) -> GameObject& {
         GameObject& o = Child(c, "A");
         Place(o, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100});
         return o;
     },
     [](float, float) {
         return Rect{20, 30, 200, 100};
     }},
    {"StretchedWithMargins",
     [](GameObject& c) -> GameObject& {
         GameObject& o = Child(c, "A");
         Place(o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200});
         return o;
     },
     [](float W, float H) {
         return Rect{50, 100, W - 100, H - 200};
     }},
    {"BottomRightWithItsPivot",
     [](GameObject& c) -> GameObject& {
         GameObject& o = Child(c, "A");
         Place(o, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 50});
         return o;
     },
     [](float W, float H) {
         return Rect{W - 310, H - 60, 300, 50};
     }},
    {"CentredAndMovedUp",
     [](GameObject& c) -> GameObject& {
         GameObject& o = Child(c, "A");
         PlaceCentred(o, {0, 100}, {400, 400});
         return o;
     },
     [](float W, float H) {
         return Rect{W / 2 - 200, H / 2 - 300, 400, 400};
     }},
    {"TopStripAcross",
     [](GameObject& c) -> GameObject& {
         GameObject& o = Child(c, "A");
         Place(o, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-40, 120});
         return o;
     },
     [](float W, float) {
         return Rect{20, 50, W - 40, 120};
     }},
    {"ScaledAboutBottomLeftPivot",
     [](GameObject& c) -> GameObject& {
         GameObject& o = Child(c, "A");
         Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}).SetScale({2, 2});
         return o;
     },
     [](float W, float H) {
         return Rect{W / 2, H / 2 - 100, 200, 100};
     }},
    {"TopHalfOfAMovedParent",
     [](GameObject& c) -> GameObject& {
         GameObject& parent = Child(c, "Parent");
         PlaceCentred(parent, {100, 0}, {600, 400});
         GameObject& o = Child(parent, "A");
         Place(o, {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
         return o;
     },
     [](float W, float H) {
         return Rect{W / 2 - 200, H / 2 - 200, 600, 200};
     }},
    {"InsideAScaledParent",
     [](GameObject& c) -> GameObject& {
         GameObject& parent = Child(c, "Parent");
         PlaceCentred(parent, {0, 0}, {400, 400}).SetScale({0.5f, 0.5f});
         GameObject& o = Child(parent, "A");
         Place(o, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
         return o;
     },
     [](float W, float H) {
         return Rect{W / 2 + 50, H / 2 - 100, 50, 50};
     }},
    {"RotatedQuarterTurn",
     [](GameObject& c) -> GameObject& {
         GameObject& o = Child(c, "A");
         PlaceCentred(o, {0, 0}, {200, 100}).SetRotation(90);
         return o;
     },
     [](float W, float H) {
         return Rect{W / 2 - 50, H / 2 - 100, 100, 200};
     }},
};

struct Window {
    int w, h;
};
const Window kWindows[] = {{1080, 1920}, {540, 960}, {1080, 2400}, {1200, 1600}, {1920, 1080}};

class RectTransformTable : public UiScreen, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformTable, ScreenRectangleForEveryWindowSize) {
    const RectCase& c = GetParam();
    GameObject& o = c.build(*canvasObject);
    for (const Window& win : kWindows) {
        renderer.Resize(win.w, win.h);
        // The canvas keeps the reference size on its shorter fit and gives the extra room to the anchors.
        float s = std::min(win.w / 1080.0f, win.h / 1920.0f);
        float W = win.w / s, H = win.h / s;
        ASSERT_NEAR(canvas->ScaleFactor(), s, 1e-5f);
        Rect e = c.expected(W, H);
        Rect want{e.x * s, e.y * s, e.w * s, e.h * s};
        ExpectRectNear(o.GetComponent<RectTransform>()->ScreenRect(), want, 0.05f,
                       std::string(c.name) + " in " + std::to_string(win.w) + "x" + std::to_string(win.h));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, RectTransformTable, ::testing::ValuesIn(kRectCases),
                         [](const ::testing::TestParamInfo<RectCase>& i) { return std::string(i.param.name); });

class RectTransformTest : public UiScreen {};

TEST_F(RectTransformTest, WorldCornersOfARotatedElementAndScreenPointsBackToLocal) {
    renderer.Resize(540, 960);  // half scale: world units are window pixels
    GameObject& o = Add("Rotated");
    RectTransform& rt = PlaceCentred(o, {0, 0}, {400, 200});
    rt.SetRotation(30);
    auto corners = rt.GetWorldCorners();
    // Bottom-left, top-left, top-right, bottom-right of a 200 × 100 pixel box turned 30° about the centre
    // of the window (270, 480 with y up).
    const float c = std::cos(30 * 3.14159265f / 180), s = std::sin(30 * 3.14159265f / 180);
    const Vec2 local[4] = {{-100, -50}, {-100, 50}, {100, 50}, {100, -50}};
    for (int i = 0; i < 4; ++i) {
        Vec2 want{270 + local[i].x * c - local[i].y * s, 480 + local[i].x * s + local[i].y * c};
        EXPECT_NEAR(corners[i].x, want.x, 0.01f) << "corner " << i;
        EXPECT_NEAR(corners[i].y, want.y, 0.01f) << "corner " << i;
        // The same corner as a screen point (y down) comes back as the local corner, in canvas units.
        Vec2 back;
        ASSERT_TRUE(rt.ScreenPointToLocal({want.x, 960 - want.y}, back));
        EXPECT_NEAR(back.x, local[i].x * 2, 0.05f);
        EXPECT_NEAR(back.y, local[i].y * 2, 0.05f);
    }
    // Inside the turned box but outside where it would be unturned, and the reverse.
    Vec2 alongLongSide{270 + 90 * c, 480 + 90 * s};  // near the right end of the long axis
    EXPECT_TRUE(rt.ContainsScreenPoint({alongLongSide.x, 960 - alongLongSide.y}));
    const Vec2 unturnedCorner{270 + 95, 960 - (480 + 45)};  // screen, y down
    EXPECT_FALSE(rt.ContainsScreenPoint(unturnedCorner));
    EXPECT_TRUE(rt.ScreenRect().Contains(unturnedCorner)) << "the bounding box still covers it";
}

TEST_F(RectTransformTest, ZeroScaleHasNoLocalPointAndIsNeverHit) {
    GameObject& o = Add("Collapsed");
    PlaceCentred(o, {0, 0}, {100, 100}).SetScale({0, 0});
    Vec2 local;
    EXPECT_FALSE(o.GetComponent<RectTransform>()->ScreenPointToLocal({540, 960}, local));
    EXPECT_FALSE(o.GetComponent<RectTransform>()->ContainsScreenPoint({540, 960}));
}

TEST_F(RectTransformTest, DirectMovesOfTheTransformShowInTheAnchoredPosition) {
    // Tweens move screen elements through their Transform; the anchored position must follow, and a later
    // anchored-position write must not be undone by the old Transform value.
    GameObject& o = Add("Moved");
    RectTransform& rt = PlaceCentred(o, {10, 20}, {100, 100});
    Frame();
    o.GetTransform().localPosition.x += 50;
    EXPECT_EQ(rt.AnchoredPosition(), (Vec2{60, 20}));
    rt.SetAnchoredPosition({0, 0});
    Frame();
    ExpectRectNear(rt.ScreenRect(), {490, 910, 100, 100}, 0.01f, "back at the centre");
}

}  // namespace
