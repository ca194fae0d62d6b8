// The notice queues as the player meets them in the real game: notices of one kind follow one another in one
// screen, kinds stay apart, callbacks come after the exit and before the next entrance, and a stray
// confirmation changes nothing. Also the loading screen's timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "game/core/EventManager.h"
#include "game/shell/NotificationManager.h"
#include "game/shell/SceneManager.h"
#include "tests/support/GameHarness.h"

namespace {

using game::NotificationManager;
using testsupport::GameHarness;

constexpr const char* kGenericOk = "Canvas/GenericOznam/Panel/Pokracovat";
constexpr const char* kMaterialOk = "Canvas/MaterialOznam/Panel/Pokracovat";

class NoticesTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        BootGame();
        ASSERT_TRUE(game.StepUntilIdle());
    }
    GameHarness::Json Notices() { return game.State()["notices"]; }
    bool InputOn() {
        const auto& in = engine::Input::Instance();
        return in.UiDispatchEnabled() && in.UiInputEnabled() && in.GesturesEnabled();
    }
    bool InputOff() {
        const auto& in = engine::Input::Instance();
        return !in.UiDispatchEnabled() && !in.UiInputEnabled() && !in.GesturesEnabled();
    }
    // Taps a notice's button as the player would and waits until it has gone and the next one (if any) is in.
    void Confirm(const char* button) {
        ASSERT_TRUE(game.StepUntilIdle());
        auto a = game.Command({{"cmd", "tap"}, {"path", button}});
        ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
        game.StepFrames(a["frames"].get<int>());
        ASSERT_TRUE(game.StepUntilIdle());
    }
    static game::MessageId StrayId() {
        game::MessageId id;
        id.bytes.fill(0xab);
        return id;
    }
};

TEST_F(NoticesTest, ThreeGenericNoticesFollowInOneScreenThatStaysUpWithItsWindow) {
    auto& n = NotificationManager::Instance();
    std::vector<std::string> order;
    for (const char* t : {"first", "second", "third"})
        n.ShowGenericMessageToUser(t, [&order, &n, t] {
            // After the exit, before the next entrance: the confirmed notice is still the one in the screen.
            order.push_back(std::string(t) + (n.genericMessageList.Size() > 0 ? "" : "?"));
        });
    ASSERT_TRUE(game.StepUntilIdle());
    GameHarness::Json g = Notices()["generic"];
    EXPECT_EQ(g["text"], "first");
    EXPECT_EQ(g["waiting"], 2);

    for (const char* next : {"second", "third"}) {
        // Watch every frame of the change: the screen never hides and the window never closes.
        auto a = game.Command({{"cmd", "tap"}, {"path", kGenericOk}});
        ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
        bool alwaysUp = true;
        game.StepUntil(
            [&] {
                alwaysUp = alwaysUp && game.IsShown("GenericOznam") && game.WindowOpen("modalGenericOznam");
                return Notices()["generic"]["text"] == next && InputOn();
            },
            5);
        EXPECT_TRUE(alwaysUp) << next;
        EXPECT_EQ(Notices()["generic"]["text"], next);
    }
    EXPECT_TRUE(game.State()["modal"].get<bool>());
    Confirm(kGenericOk);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_FALSE(game.IsShown("GenericOznam"));
    EXPECT_FALSE(game.WindowOpen("modalGenericOznam"));
    EXPECT_FALSE(game.State()["modal"].get<bool>());
    EXPECT_EQ(Notices()["generic"]["waiting"], 0);
}

TEST_F(NoticesTest, ACallbackAskingForAnotherNoticeOfItsKindGetsItInTheSameScreen) {
    auto& n = NotificationManager::Instance();
    bool secondDone = false;
    n.ShowGenericMessageToUser("ask again", [&] {
        n.ShowGenericMessageToUser("asked from the callback", [&] { secondDone = true; });
        // Queued, not shown at once: the first still counts as shown while its callback runs.
        EXPECT_EQ(n.genericMessageList.Size(), 2u);
    });
    ASSERT_TRUE(game.StepUntilIdle());
    auto a = game.Command({{"cmd", "tap"}, {"path", kGenericOk}});
    ASSERT_TRUE(a["ok"].get<bool>());
    bool alwaysUp = true;
    game.StepUntil(
        [&] {
            alwaysUp = alwaysUp && game.IsShown("GenericOznam");
            return Notices()["generic"]["text"] == "asked from the callback" && InputOn();
        },
        5);
    EXPECT_TRUE(alwaysUp);
    Confirm(kGenericOk);
    EXPECT_TRUE(secondDone);
    EXPECT_FALSE(game.IsShown("GenericOznam"));
}

TEST_F(NoticesTest, AGenericAndAMaterialNoticeStandSideBySideUntilBothAreConfirmed) {
    auto& n = NotificationManager::Instance();
    int done = 0;
    n.ShowGenericMessageToUser("generic", [&] { ++done; });
    auto pic = engine::Sprite::Load("svg/materials/sklo_1.svg");
    n.ShowMaterialMessageToUser("sklenené fľaše", "material text", pic, pic, pic, pic, [&] { ++done; });
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(game.IsShown("GenericOznam"));
    EXPECT_TRUE(game.IsShown("MaterialOznam"));
    EXPECT_TRUE(game.WindowOpen("modalGenericOznam"));
    EXPECT_TRUE(game.WindowOpen("modalMaterialOznam"));
    GameHarness::Json m = Notices()["material"];
    // The title in capitals by rules that know Slovak letters; the text as it was given.
    EXPECT_EQ(m["title"], "SKLENENÉ FĽAŠE");
    EXPECT_EQ(m["text"], "material text");

    Confirm(kGenericOk);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(game::SceneManager::Instance().IsModalWindowShowing());
    EXPECT_FALSE(game.WindowOpen("modalGenericOznam"));
    Confirm(kMaterialOk);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(game::SceneManager::Instance().IsModalWindowShowing());
}

TEST_F(NoticesTest, AStrayConfirmationRunsNoCallbackAndRemovesNothing) {
    auto& bus = game::EventManager::Instance();
    // Nothing shown: nothing moves, input stays on, no window appears.
    bus.GenericMessageFinished(StrayId());
    game.StepFrames(2);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(game.WindowOpen("modalGenericOznam"));

    int done = 0;
    NotificationManager::Instance().ShowGenericMessageToUser("still here", [&] { ++done; });
    ASSERT_TRUE(game.StepUntilIdle());
    bus.GenericMessageFinished(StrayId());
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Notices()["generic"]["text"], "still here");
    EXPECT_TRUE(game.IsShown("GenericOznam"));
    Confirm(kGenericOk);
    EXPECT_EQ(done, 1);
}

TEST_F(NoticesTest, ADoubleTapOnTheButtonConfirmsOnce) {
    int done = 0;
    NotificationManager::Instance().ShowGenericMessageToUser("once", [&] { ++done; });
    NotificationManager::Instance().ShowGenericMessageToUser("twice");
    ASSERT_TRUE(game.StepUntilIdle());
    game.Command({{"cmd", "tap"}, {"path", kGenericOk}});
    game.Command({{"cmd", "tap"}, {"path", kGenericOk}});
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Notices()["generic"]["text"], "twice");
}

// ---- The loading screen ----

struct LoadingRun {
    int started = 0, middle = 0, ended = 0;
    double middleAt = -1, endAt = -1;
    bool inputOffThroughout = true;
};

class LoadingTest : public NoticesTest {
protected:
    double Now() { return game.State()["time"].get<double>(); }
    // Starts the loading screen and follows it frame by frame until it has gone (or 10 s).
    LoadingRun Run(double stopAfter) {
        LoadingRun r;
        auto& n = NotificationManager::Instance();
        n.StartLoading([&] { ++r.started; },
                       [&] {
                           ++r.middle;
                           r.middleAt = Now();
                       },
                       [&] {
                           ++r.ended;
                           r.endAt = Now();
                       });
        const double start = Now();
        bool stopped = false;
        game.StepUntil(
            [&] {
                if (!stopped && Now() - start >= stopAfter) {
                    n.StopLoading();
                    stopped = true;
                }
                if (r.ended == 0) r.inputOffThroughout = r.inputOffThroughout && InputOff();
                return r.ended > 0;
            },
            10);
        game.Step(2);  // nothing more may come
        return r;
    }
};

TEST_F(LoadingTest, CallsEachCallbackOnceAndLeavesAtTheFirstCheckAfterTheStop) {
    LoadingRun r = Run(3.0);
    EXPECT_EQ(r.started, 1);
    EXPECT_EQ(r.middle, 1);
    EXPECT_EQ(r.ended, 1);
    EXPECT_TRUE(r.inputOffThroughout);
    EXPECT_FALSE(game.IsShown("Loading"));
    EXPECT_TRUE(InputOn());
}

TEST_F(LoadingTest, AStopBeforeTheMiddleStillRunsTheMiddleAndLeavesAtTheNextCheck) {
    LoadingRun r = Run(0.0);
    EXPECT_EQ(r.middle, 1);
    EXPECT_EQ(r.ended, 1);
    EXPECT_TRUE(r.inputOffThroughout);
    // One check (0.25 s) and the way out (a small turn, then the 0.4 s slide); a second check would add more
    // than a second (another wait and a whole spin).
    EXPECT_NEAR(r.endAt - r.middleAt, 0.85, 0.05);
}

TEST_F(LoadingTest, TheLogoTurnsWhileTheScreenWaits) {
    auto& n = NotificationManager::Instance();
    n.StartLoading();
    game.Step(2.5);
    auto rotation = [&] {
        auto found = game.Command({{"cmd", "find"}, {"name", "LogoKontainer"}});
        return found["objects"][0]["rect"];
    };
    // The rectangle of a turning square changes its bounding box; a frozen frame keeps it.
    std::vector<GameHarness::Json> boxes;
    for (int i = 0; i < 6; ++i) {
        boxes.push_back(rotation());
        game.Step(0.1);
    }
    bool moved = false;
    for (size_t i = 1; i < boxes.size(); ++i) moved = moved || boxes[i] != boxes[0];
    EXPECT_TRUE(moved);
    n.StopLoading();
    game.Step(3);
    EXPECT_FALSE(game.IsShown("Loading"));
}

TEST_F(LoadingTest, StaysUntilItIsStoppedHoweverLongThatTakes) {
    auto& n = NotificationManager::Instance();
    int ended = 0;
    n.StartLoading(nullptr, nullptr, [&] { ++ended; });
    game.Step(4);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(game.IsShown("Loading"));
    EXPECT_TRUE(InputOff());
    n.StopLoading();
    game.Step(2);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(game.IsShown("Loading"));
}

}  // namespace
