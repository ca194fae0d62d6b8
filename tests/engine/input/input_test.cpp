// Input dispatch through the World's frame: routing to UI, world and gestures, the switches, swipes and drags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Tests push pointer, key and text events into the shared Input singleton, step the World by one
// sixtieth of a second, and compare what handlers and listeners recorded. The push helpers only
// queue, so a check placed before Frame sees the state of the previous frame. Handlers stand for
// the UI and the world and may claim a press, while the fixture's listeners collect swipes, finger
// counts and gesture frames whoever claimed it. Because the singleton outlives each test, the
// fixture resets it on entry and takes its listeners and handlers out on exit.
constexpr float kFrame = 1.0f / 60.0f;
using Type = PointerEvent::Type;

// A UI with one button rectangle that takes presses on it, and records what reached it.
struct FakeUi : UiInputHandler {
    // Covers x 100 to 300 and y 100 to 200: (150, 150) hits it, (600, 900) misses.
    Rect button{100, 100, 200, 100};
    std::vector<PointerEvent> pointers;
    std::string typed;
    bool OnPointer(const PointerEvent& e) override {
        // Recorded before the hit test, so a press that is refused still shows that the UI was
        // asked.
        pointers.push_back(e);
        // True claims the press for the UI; false lets it go on to the world handler.
        return button.Contains(e.screen);
    }
    bool IsPointerOverUI(Vec2 p) const override { return button.Contains(p); }
    bool OnKey(const KeyEvent& k) override {
        if (k.key == KeyEvent::Key::Text) typed += k.text;
        // The empty check is needed because pop_back on an empty string is undefined.
        if (k.key == KeyEvent::Key::Backspace && !typed.empty()) typed.pop_back();
        return true;
    }
};

struct FakeWorld : WorldInputHandler {
    std::vector<PointerEvent> pointers;
    bool OnPointer(const PointerEvent& e) override {
        pointers.push_back(e);
        return true;
    }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        in.Reset();
        in.SetWindowSize(1080, 1920);
        // The id is kept because the callback captures the fixture and has to be removed before
        // the fixture dies.
        ids.push_back(in.AddSwipeListener([this](SwipeDirection d) { swipes.push_back(d); }));
        ids.push_back(in.AddFingerDownListener([this](const Finger&) { ++downs, dragging = true; }));
        ids.push_back(in.AddFingerUpListener([this](const Finger&) { ++ups, dragging = false; }));
        // One entry per gesture frame goes into both vectors, so their last elements describe the
        // same frame.
        ids.push_back(in.AddGestureListener([this](const GestureEvent& g) {
            gestureFingers.push_back(static_cast<int>(g.fingers->size()));
            gestureDeltas.push_back(g.meanDelta);
        }));
    }
    void TearDown() override {
        // The list may hold an id that a test has already removed, so removing an id twice has to
        // be harmless.
        for (int id : ids) in.RemoveListener(id);
        in.SetUiHandler(nullptr);
        in.SetWorldHandler(nullptr);
    }
    static void Frame() { World::Instance().Step(kFrame); }
    void Press(Vec2 p, int finger = 0) { in.Push(PointerEvent{Type::Down, finger, p}); }
    void MoveTo(Vec2 p, int finger = 0) { in.Push(PointerEvent{Type::Move, finger, p}); }
    void Release(Vec2 p, int finger = 0) { in.Push(PointerEvent{Type::Up, finger, p}); }
    // A press at `from`, moved to `to` in equal steps over `frames` frames, released there.
    void Drag(Vec2 from, Vec2 to, int frames) {
        // Sends one Down, `frames` moves and one Up, all for finger 0, and takes frames + 2 steps
        // in total.
        Press(from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            // The cast avoids integer division, which would give 0 until the last step. From y
            // 1000 to 800 in 4 frames the moves land on 950, 900, 850 and 800.
            MoveTo(from + (to - from) * (float(i) / frames));
            Frame();
        }
        // The last move already reached `to`, so the release adds no movement of its own.
        Release(to);
        Frame();
    }

    Input& in = Input::Instance();
    std::vector<int> ids;  // listeners to remove when the test ends
    std::vector<SwipeDirection> swipes;
    int downs = 0, ups = 0;
    // Set by any finger going down and cleared by any finger going up, without counting how many
    // still touch.
    bool dragging = false;
    std::vector<int> gestureFingers;
    std::vector<Vec2> gestureDeltas;
};

TEST_F(InputTest, QuickFlickGivesExactlyOneSwipeOfItsDirection) {
    struct Case {
        Vec2 to;
        SwipeDirection dir;
    };
    // Screen y grows downwards: a flick towards the top of the screen is "up".
    const Case cases[] = {{{540, 800}, SwipeDirection::Up},
                          {{540, 1200}, SwipeDirection::Down},
                          {{340, 1010}, SwipeDirection::Left},
                          {{740, 970}, SwipeDirection::Right}};
    for (const Case& c : cases) {
        swipes.clear();
        // 200 px in four frames. The sideways cases also drift 10 px vertically, about 3 degrees
        // off the axis, and still have to count as left or right.
        Drag({540, 1000}, c.to, 4);
        // Idle frames give a second, late swipe the chance to show up before the count is checked.
        for (int i = 0; i < 10; ++i) Frame();
        ASSERT_EQ(swipes.size(), 1u) << SwipeDirectionName(c.dir);
        EXPECT_EQ(swipes[0], c.dir);
    }
}

TEST_F(InputTest, SlowDragShortFlickAndDiagonalGiveNoSwipe) {
    Drag({540, 1000}, {540, 400}, 90);  // 600 px over a second and a half
    EXPECT_TRUE(swipes.empty());
    Drag({540, 1000}, {548, 1004}, 2);  // a tap that wobbled
    EXPECT_TRUE(swipes.empty());
    // The next drag goes 160 px right and 160 px up, 45 degrees from both axes, so a limit of 30
    // excludes it from each.
    in.Swipe().maxAngle = 30;
    Drag({540, 1000}, {700, 840}, 3);  // 45 degrees: neither axis
    EXPECT_TRUE(swipes.empty());
    // Drags that give no swipe are still reported to the finger listeners, one press and one
    // release each.
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(ups, 3);
}

TEST_F(InputTest, GestureCarriesMeanMovementAndLiftingOneOfTwoFingersEndsTheDrag) {
    Press({100, 500}, 1);
    Press({300, 500}, 2);
    Frame();
    EXPECT_TRUE(dragging);
    // Two fingers landing in the same frame share one gesture event instead of getting one each.
    ASSERT_EQ(gestureFingers.size(), 1u);
    EXPECT_EQ(gestureFingers.back(), 2);
    // A finger that has just landed has no earlier position, so it contributes no movement.
    EXPECT_EQ(gestureDeltas.back(), Vec2(0, 0));

    MoveTo({110, 500}, 1);
    MoveTo({330, 520}, 2);
    Frame();
    // Finger 1 moved (10, 0) and finger 2 moved (30, 20); the sum (40, 20) over two fingers is
    // (20, 10).
    EXPECT_EQ(gestureDeltas.back(), Vec2(20, 10));

    Release({110, 500}, 1);
    Frame();
    EXPECT_FALSE(dragging) << "one finger still touches, but lifting the other ends the drag";
    EXPECT_EQ(gestureFingers.back(), 1);

    MoveTo({340, 520}, 2);
    Frame();
    // Only the remaining finger counts now: it went from x 330 to 340, and the mean is divided by
    // one.
    EXPECT_EQ(gestureDeltas.back(), Vec2(10, 0));
    Release({340, 520}, 2);
    Frame();
    // Taken after the frame of the last release, so only a gesture frame sent with no finger down
    // could change it.
    size_t n = gestureFingers.size();
    Frame();
    EXPECT_EQ(gestureFingers.size(), n) << "no gesture frames without fingers";
    EXPECT_TRUE(in.Fingers().empty());
}

TEST_F(InputTest, PressTakenByUiStaysWithUiAndOthersGoToTheWorld) {
    FakeUi ui;
    FakeWorld world;
    in.SetUiHandler(&ui);
    in.SetWorldHandler(&world);
    bool startedOverUI = false;
    ids.push_back(in.AddFingerDownListener([&](const Finger& f) { startedOverUI = f.startedOverUI; }));

    Drag({150, 150}, {160, 150}, 1);  // on the button
    // Down, one move and Up: a press claimed by the UI brings its later events along.
    EXPECT_EQ(ui.pointers.size(), 3u);
    EXPECT_TRUE(world.pointers.empty());
    EXPECT_TRUE(startedOverUI);
    EXPECT_EQ(downs, 1) << "gestures see fingers that started on UI (the board's cubes are UI)";

    ui.pointers.clear();
    Drag({600, 900}, {600, 905}, 1);  // on the map
    ASSERT_EQ(ui.pointers.size(), 1u) << "the UI is asked about the press only";
    // The refused Down is passed on too, so the world gets a complete press and not just its tail.
    ASSERT_EQ(world.pointers.size(), 3u);
    EXPECT_EQ(world.pointers[0].type, Type::Down);
    EXPECT_EQ(world.pointers[2].type, Type::Up);
    EXPECT_FALSE(startedOverUI);
    EXPECT_TRUE(in.IsPointerOverUI({150, 150}));
    EXPECT_FALSE(in.IsPointerOverUI({600, 900}));
}

TEST_F(InputTest, EventsOfOneFrameAreDispatchedInTheOrderPushed) {
    FakeUi ui;
    in.SetUiHandler(&ui);
    std::vector<std::string> order;
    ids.push_back(
        in.AddKeyListener([&](const KeyEvent& k) { order.push_back(k.key == KeyEvent::Key::Back ? "back" : "key"); }));
    ids.push_back(in.AddFingerDownListener([&](const Finger&) { order.push_back("down"); }));
    ids.push_back(in.AddFingerUpListener([&](const Finger&) { order.push_back("up"); }));
    in.PushText("4");
    Press({150, 150});
    in.Push(KeyEvent{KeyEvent::Key::Back, {}});
    Release({150, 150});
    in.PushText("2");
    in.Push(KeyEvent{KeyEvent::Key::Backspace, {}});
    in.PushText("7");
    // A push that delivered at once would already have filled the list here.
    EXPECT_TRUE(order.empty()) << "nothing is delivered before the frame's input phase";
    Frame();
    // Press and release within one frame are both delivered, with the back key between them. No
    // "key" entry appears, so the text and Backspace events did not reach the key listener.
    EXPECT_EQ(order, (std::vector<std::string>{"down", "back", "up"}));
    // Traced in order: "4", then "42", Backspace leaves "4", then "47". Handling text and keys
    // from separate queues would give another result.
    EXPECT_EQ(ui.typed, "47");
}

TEST_F(InputTest, SwitchesStopTheirPart) {
    struct Case {
        const char* name;
        // The three switches as set for the case; the next three fields are the outcome expected
        // from them.
        bool dispatch, uiInput, gestures;
        bool uiGetsPointers, uiGetsText, gesturesRun;
    };
    const Case cases[] = {
        {"all on", true, true, true, true, true, true},
        {"UI dispatch off", false, true, true, false, true, true},
        {"UI input off", true, false, true, false, false, true},
        {"gestures off", true, true, false, true, true, false},
        {"all off", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        FakeUi ui;
        FakeWorld world;
        // The listeners registered in SetUp have to survive this call, since the swipe and press
        // counts below come from them.
        in.Reset();
        in.SetUiHandler(&ui);
        in.SetWorldHandler(&world);
        in.SetUiDispatchEnabled(c.dispatch);
        in.SetUiInputEnabled(c.uiInput);
        in.SetGesturesEnabled(c.gestures);
        swipes.clear();
        downs = ups = 0;
        int backs = 0;
        int backId = in.AddBackListener([&] { ++backs; });

        // Starts at y 150 inside the button and moves to 250, 350 and 450, so it is a UI press and
        // a swipe at once.
        Drag({150, 150}, {150, 450}, 3);  // a flick down that starts on the button
        in.PushText("x");
        in.Push(KeyEvent{KeyEvent::Key::Back, {}});
        Frame();

        EXPECT_EQ(!ui.pointers.empty(), c.uiGetsPointers) << c.name;
        EXPECT_EQ(ui.typed == "x", c.uiGetsText) << c.name;
        EXPECT_EQ(swipes.size(), c.gesturesRun ? 1u : 0u) << c.name;
        EXPECT_EQ(downs, c.gesturesRun ? 1 : 0) << c.name;
        // A press the UI could not take goes on to the world.
        EXPECT_EQ(!world.pointers.empty(), !c.uiGetsPointers) << c.name;
        // The back key always reaches its listeners: the game's input gate decides whether it counts.
        EXPECT_EQ(backs, 1) << c.name;
        // The callback refers to `backs`, which ends with this pass of the loop, so it cannot stay
        // registered.
        in.RemoveListener(backId);
        in.SetUiHandler(nullptr);
        in.SetWorldHandler(nullptr);
    }
}

TEST_F(InputTest, GesturesTurnedOffDuringAPressGiveNoSwipeButStillTheRelease) {
    Press({540, 1000});
    Frame();
    EXPECT_TRUE(dragging);
    in.SetGesturesEnabled(false);
    // These 300 px pass while gestures are off; turning them on again before the release must not
    // credit them as a flick.
    MoveTo({540, 700});
    Frame();
    in.SetGesturesEnabled(true);
    Release({540, 700});
    Frame();
    EXPECT_FALSE(dragging) << "a press seen by the listeners is always followed by its release";
    EXPECT_TRUE(swipes.empty());
    ASSERT_FALSE(gestureFingers.empty());
    // The one entry comes from the first frame, before the switch was turned off.
    EXPECT_EQ(gestureFingers.size(), 1u) << "no gesture frames for a finger that was down while gestures were off";
}

TEST_F(InputTest, ListenerRemovingItselfDuringItsCallIsSafe) {
    int calls = 0, other = 0;
    // Declared before the registration because the callback needs to refer to the id that
    // AddSwipeListener returns.
    int id = 0;
    id = in.AddSwipeListener([&](SwipeDirection) {
        ++calls;
        // The callback goes on using its captures after this call, so Input has to keep it alive
        // until it returns.
        in.RemoveListener(id);
        ids.push_back(in.AddSwipeListener([&](SwipeDirection) { ++other; }));
    });
    ids.push_back(id);
    Drag({540, 1000}, {540, 700}, 3);
    Drag({540, 1000}, {540, 700}, 3);
    // The first drag calls this listener, which replaces itself; the second reaches only the
    // replacement, while the fixture's own listener hears both.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 1) << "a listener added during a delivery hears from the next one";
    EXPECT_EQ(swipes.size(), 2u);
}

}  // namespace
