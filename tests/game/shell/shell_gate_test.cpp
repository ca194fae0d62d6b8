// The input gate and the app holder, driven through the real input path (engine::Input::Push): taps on a button,
// finger flicks and the back key, with the gate's switches off and on; pause and resume notices; one holder each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/shell/AppManagerGO.h"
#include "shell_scene.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;
using game::EventManager;
using shelltest::ShellScene;
using shelltest::Step;

// What reached the player's side: clicks on the menu's map button, fingers the gesture layer saw, and the bus.
class Gate : public ::testing::Test {
protected:
    void SetUp() override {
        // Hiding the other full screens matters because the tests aim at real window positions: a
        // screen left active could lie over the map button or the open spot and take the touch.
        s = ShellScene::Build();
        // Only the main menu is shown, as after start-up; the other full screens are hidden.
        for (const char* hidden : {"Loading", "Sklad", "Nastavenia"}) s.Obj(hidden).SetActive(false);
        button = s.Obj("Menu/Mapa").GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        button->AddOnClick([this] { ++clicks; });
        auto& in = engine::Input::Instance();
        // Only finger-down is counted, so a tap adds one and a flick adds one too, however many
        // moves it makes.
        listeners.push_back(in.AddFingerDownListener([this](const engine::Finger&) { ++fingers; }));
        auto& bus = EventManager::Instance();
        // The order of these five subscriptions is a contract with TearDown, which removes them by
        // index: up 0, down 1, left 2, right 3, back 4. A new subscription goes at the end, with
        // its own removal there.
        keys.push_back(bus.OnSwipeUp += [this] { events.push_back("up"); });
        keys.push_back(bus.OnSwipeDown += [this] { events.push_back("down"); });
        keys.push_back(bus.OnSwipeLeft += [this] { events.push_back("left"); });
        keys.push_back(bus.OnSwipeRight += [this] { events.push_back("right"); });
        keys.push_back(bus.OnBackButtonPress += [this] { events.push_back("back"); });
    }
    void TearDown() override {
        // Input and the bus are singletons that outlive the fixture, and the handlers capture
        // this. Left registered, they would run on a destroyed fixture as soon as a later test
        // pushed input.
        for (int id : listeners) engine::Input::Instance().RemoveListener(id);
        auto& bus = EventManager::Instance();
        bus.OnSwipeUp -= keys[0];
        bus.OnSwipeDown -= keys[1];
        bus.OnSwipeLeft -= keys[2];
        bus.OnSwipeRight -= keys[3];
        bus.OnBackButtonPress -= keys[4];
    }

    // The centre of an element in window pixels (y down), where a finger would touch it.
    Vec2 CentreOf(const std::string& path) const {
        // Corners 0 and 2 are diagonal opposites, so their average is the centre. World y grows
        // upwards and pointer y downwards, hence the subtraction: in a window 1920 high, corners
        // at y 400 and 600 average 500 and give a touch at 1420.
        const auto c = s.Rect(path).GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, float(engine::Input::Instance().WindowHeight()) - (c[0].y + c[2].y) / 2};
    }
    static void Push(PointerEvent::Type type, Vec2 at) { engine::Input::Instance().Push(PointerEvent{type, 0, at}); }
    void Tap(Vec2 at) {
        // Press and release each get a frame of their own, so the press is handled before the
        // release arrives, as with a real finger.
        Push(PointerEvent::Type::Down, at);
        Step();
        Push(PointerEvent::Type::Up, at);
        Step();
    }
    // One quick flick of a finger: 300 px in three frames.
    void Flick(Vec2 from, Vec2 by) {
        Push(PointerEvent::Type::Down, from);
        Step();
        for (int i = 1; i <= 3; ++i) {
            // Each move is measured from the start point, not from the last one: for by = {-300,
            // 0} the finger is at -100, -200, then -300. The float cast keeps i / 3 from being an
            // integer division, which would give 0, 0, 1 and make the flick a single jump.
            Push(PointerEvent::Type::Move, from + by * (float(i) / 3));
            Step();
        }
        // Released where the last move ended, so the release itself adds no distance.
        Push(PointerEvent::Type::Up, from + by);
        Step();
    }
    static void Back() {
        engine::Input::Instance().Push(engine::KeyEvent{engine::KeyEvent::Key::Back, {}});
        Step();
    }

    // The counters start at zero for each test, because GoogleTest builds a new fixture object
    // every time.
    ShellScene s;
    engine::Button* button = nullptr;
    int clicks = 0, fingers = 0;
    std::vector<std::string> events;
    std::vector<int> listeners;
    std::vector<game::HandlerKey> keys;
};

const Vec2 kOpenSpot{540, 500};  // over the menu's background, away from its button

TEST_F(Gate, OffStopsTapsGesturesAndSwipesTogetherAndOnRestoresAll) {
    s.gate->VypnutEventSystem();
    EXPECT_TRUE(s.gate->JeEventSystemVypnuty());
    EXPECT_FALSE(s.gate->JeEventSystemZapnuty());
    // The same tap and flick are made with the gate off and then on, so the gate alone explains
    // the difference in the counts.
    Tap(CentreOf("Menu/Mapa"));
    Flick(kOpenSpot, {-300, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(fingers, 0);
    EXPECT_TRUE(events.empty());

    s.gate->ZapnutEventSystem();
    EXPECT_TRUE(s.gate->JeEventSystemZapnuty());
    EXPECT_FALSE(s.gate->JeEventSystemVypnuty());
    Tap(CentreOf("Menu/Mapa"));
    Flick(kOpenSpot, {-300, 0});
    EXPECT_EQ(clicks, 1);
    // One finger-down from the tap and one from the flick. A total of 4 would mean that the
    // touches made while the gate was off had been kept and delivered later.
    EXPECT_EQ(fingers, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"left"}));
}

TEST_F(Gate, OneOnAfterSeveralOffsTurnsInputFullyOn) {
    // The gate's own switch does not count its calls: two offs are undone by a single on. Named
    // holds, tested further down, behave differently.
    s.gate->VypnutEventSystem();
    s.gate->VypnutEventSystem();
    s.gate->ZapnutEventSystem();
    Tap(CentreOf("Menu/Mapa"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Gate, EachFlickDirectionRaisesItsSwipeOnce) {
    // Pointer y grows downwards, so -300 is a flick up. Comparing the whole list also proves that
    // three moves in one flick raise one event, not three.
    Flick(kOpenSpot, {0, -300});
    Flick(kOpenSpot, {0, 300});
    Flick(kOpenSpot, {300, 0});
    Flick(kOpenSpot, {-300, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"up", "down", "right", "left"}));
}

// The engine's three switches in every combination: the read-only flags and the back key.
TEST_F(Gate, BackKeyCountsOnlyWithAllThreeSwitchesOnAndTheFlagsAgreeOnlyWhenTheSwitchesDo) {
    auto& in = engine::Input::Instance();
    for (int mask = 0; mask < 8; ++mask) {
        // One bit per switch: mask 5, for example, is dispatch and gestures on with UI input off.
        const bool dispatch = mask & 1, uiInput = mask & 2, gestures = mask & 4;
        SCOPED_TRACE("dispatch " + std::to_string(dispatch) + ", UI input " + std::to_string(uiInput) + ", gestures " +
                     std::to_string(gestures));
        in.SetUiDispatchEnabled(dispatch);
        in.SetUiInputEnabled(uiInput);
        in.SetGesturesEnabled(gestures);
        events.clear();
        Back();
        EXPECT_EQ(events.size(), mask == 7 ? 1u : 0u);
        // With mixed switches, masks 1 to 6, both flags are false. Neither is the negation of the
        // other, so "not off" must not be read as "on".
        EXPECT_EQ(s.gate->JeEventSystemZapnuty(), mask == 7);
        EXPECT_EQ(s.gate->JeEventSystemVypnuty(), mask == 0);
    }
}

TEST_F(Gate, BackKeyIsOncePerFrameAndAPressWhileOffIsDroppedNotKept) {
    // Pushed without a step, so this press is still waiting when Back() adds the second and runs
    // the frame that handles both.
    engine::Input::Instance().Push(engine::KeyEvent{engine::KeyEvent::Key::Back, {}});
    Back();  // two presses in one frame
    EXPECT_EQ(events, (std::vector<std::string>{"back"}));

    events.clear();
    s.gate->VypnutEventSystem();
    Back();
    s.gate->ZapnutEventSystem();
    // Three frames with input on again give a stored press time to surface; the press after them
    // shows that the key itself still works.
    Step(3);
    EXPECT_TRUE(events.empty());
    Back();
    EXPECT_EQ(events, (std::vector<std::string>{"back"}));
}

TEST_F(Gate, ASecondGateInALaterSceneRemovesItselfAndTheFirstStays) {
    engine::Scene& later = engine::World::Instance().CreateScene("1_level");
    // If both gates stayed alive, each would raise its own events and the list below would hold
    // two of each.
    later.CreateRoot("EventSystem").AddComponent<game::EventManagerGO>();
    Step();
    EXPECT_EQ(later.Find("EventSystem"), nullptr);
    EXPECT_EQ(game::EventManagerGO::Instance(), s.gate);
    Back();
    Flick(kOpenSpot, {0, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"back", "down"})) << "one gate, one event each";
}

// ---- The app holder ----

TEST(AppHolder, PauseAndResumeNoticesBecomeBusEvents) {
    engine::Scene& scene = engine::World::Instance().CreateScene("main");
    scene.CreateRoot("AppManagerGO").AddComponent<game::AppManagerGO>();
    std::vector<std::string> events;
    auto& bus = EventManager::Instance();
    auto p = bus.OnAppPause += [&] { events.push_back("pause"); };
    auto u = bus.OnAppUnpause += [&] { events.push_back("resume"); };
    // What the window backend reports when the window is minimised and restored.
    game::AppManagerGO::OznamPauzu(true);
    game::AppManagerGO::OznamPauzu(false);
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume"}));
    bus.OnAppPause -= p;
    bus.OnAppUnpause -= u;
}

TEST(AppHolder, AppliesTheDisplayPolicyOnceOnItsFirstFrameAndASecondHolderRemovesItself) {
    std::vector<game::PolitikaZobrazenia> applied;
    // The callback captures a local by reference, so it is set back to nullptr at the end of the
    // test, before that local is gone.
    game::AppManagerGO::NastavPlatformu([&](const game::PolitikaZobrazenia& p) { applied.push_back(p); });
    engine::Scene& scene = engine::World::Instance().CreateScene("main");
    auto& first = scene.CreateRoot("AppManagerGO").AddComponent<game::AppManagerGO>();
    EXPECT_TRUE(applied.empty()) << "not before the first frame";
    scene.CreateRoot("AppManagerGO (2)").AddComponent<game::AppManagerGO>();
    // Several frames with two holders: a single entry shows both that the first does not apply the
    // policy every frame and that the second never applies it.
    Step(3);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].sleepTimeout, -1);
    EXPECT_TRUE(applied[0].obrazovkaNikdyNezhasne);
    EXPECT_TRUE(applied[0].vsync);
    EXPECT_FALSE(applied[0].backKeyOpustaAplikaciu);
    EXPECT_FALSE(applied[0].startNaCelejObrazovke) << "the desktop starts windowed";
    EXPECT_EQ(game::AppManagerGO::Instance(), &first);
    EXPECT_EQ(scene.Find("AppManagerGO (2)"), nullptr);
    game::AppManagerGO::NastavPlatformu(nullptr);
}

TEST(AppHolder, ANoticeBeforeAnyHolderIsLoggedAndRaisesNothing) {
    int raised = 0;
    auto key = EventManager::Instance().OnAppPause += [&] { ++raised; };
    // No holder is created here, and the test needs none to be registered: the log line is
    // expected only in that state.
    game::AppManagerGO::OznamPauzu(true);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(engine::Log::Contains("app paused before the app holder exists"));
    EventManager::Instance().OnAppPause -= key;
}

// ---- Holds: input off by name and owner ----

TEST_F(Gate, InputStaysOffUntilTheLastHoldGoesAndEachCallerHoldsOnce) {
    using game::EventManagerGO;
    EventManagerGO::VypniVstup("the board's animation");
    EventManagerGO::VypniVstup("a transition");
    EventManagerGO::VypniVstup("the board's animation");  // the same caller again: still one hold
    // Holds are listed in the order they were first taken; taking one again neither adds an entry
    // nor moves it to the end.
    EXPECT_EQ(EventManagerGO::Drziaci(), (std::vector<std::string>{"the board's animation", "a transition"}));

    EventManagerGO::ZapniVstup("a transition");
    EXPECT_TRUE(s.gate->JeEventSystemVypnuty()) << "the board still holds input off";
    Tap(CentreOf("Menu/Mapa"));
    EXPECT_EQ(clicks, 0);

    EventManagerGO::ZapniVstup("a transition");  // not held any more: nothing changes
    // One release ends the board's hold although it was asked for twice, since a hold is kept by
    // name and not by number of calls.
    EventManagerGO::ZapniVstup("the board's animation");
    EXPECT_TRUE(s.gate->JeEventSystemZapnuty());
    EXPECT_TRUE(EventManagerGO::Drziaci().empty());
    Tap(CentreOf("Menu/Mapa"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Gate, AHoldWhoseOwnerIsDestroyedGoesAtTheNextFrameAndTheLogNamesIt) {
    using game::EventManagerGO;
    engine::GameObject& flight = s.Obj("Menu").AddChild("Flight");
    // The second argument ties the hold to an object, so that it can end without a matching
    // ZapniVstup call once that object is destroyed.
    EventManagerGO::VypniVstup("the camera's flight", &flight);
    EventManagerGO::VypniVstup("a transition", &s.Obj("Menu"));
    engine::GameObject::Destroy(&flight);
    Step(2);
    EXPECT_EQ(EventManagerGO::Drziaci(), (std::vector<std::string>{"a transition"}));
    EXPECT_TRUE(engine::Log::Contains("input hold \"the camera's flight\" outlived its owner"));
    // The other hold's owner, the flight's parent, is still alive, so its hold must be neither
    // dropped nor logged.
    EXPECT_FALSE(engine::Log::Contains("input hold \"a transition\" outlived"));
    EXPECT_TRUE(s.gate->JeEventSystemVypnuty());

    // The map button goes with the menu, so the fixture's button pointer must not be used after
    // this.
    engine::GameObject::Destroy(&s.Obj("Menu"));
    Step(2);
    EXPECT_TRUE(EventManagerGO::Drziaci().empty());
    EXPECT_TRUE(s.gate->JeEventSystemZapnuty()) << "the last hold gone with its owner: input is back";
}

TEST_F(Gate, TheGatesOwnOnLetsEveryHoldGo) {
    using game::EventManagerGO;
    EventManagerGO::VypniVstup("a transition");
    EventManagerGO::VypniVstup("the round's end");
    // ZapniVstup releases one name; the gate's own switch clears them all, whoever took them. Code
    // that must respect other callers' holds should release by name.
    s.gate->ZapnutEventSystem();
    EXPECT_TRUE(EventManagerGO::Drziaci().empty());
    EXPECT_TRUE(s.gate->JeEventSystemZapnuty());
}

}  // namespace
