// Tweens as the game's animations use them: delays and callbacks, kills, takeover, rotation, shake and jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Checks single tweens by making them inside a frame's Update, stepping the world at 1/60 s, and
// reading the transform and the callback counters afterwards. InFrame hands a function to the Once
// component and steps one frame, in which that component runs it; Run then advances time and can
// sample the object after each frame, which is how the tests find peaks that the final value would
// not show. Exact comparisons are used for end values, bounds for values on the way.
constexpr float kFrame = 1.0f / 60.0f;

// Runs a function once, inside the Update of the next frame, as game code starts its tweens.
struct Once : Component {
    // Holds a function only from InFrame setting it until the next Update takes it out.
    std::function<void()> f;
    void Update() override {
        if (auto g = std::move(f)) {
            // A moved-from std::function is left in an unspecified state, so it is emptied by
            // hand. Doing so before the call keeps a function that g itself might set for the
            // frame after.
            f = nullptr;
            g();
        }
    }
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        obj = &World::Instance().CreateScene("tween").CreateRoot("Thing");
        once = &obj->AddComponent<Once>();
    }
    // Costs one frame of game time. The function has run when this returns, so it may capture the
    // caller's locals by reference; callbacks it gives to tweens run later and need those locals
    // to live longer.
    void InFrame(std::function<void()> f) {
        once->f = std::move(f);
        World::Instance().Step(kFrame);
    }
    // Steps the given time, calling `each` after every frame.
    void Run(float seconds, const std::function<void()>& each = {}) {
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) {
            World::Instance().Step(kFrame);
            if (each) each();
        }
    }
    Transform& T() { return obj->GetTransform(); }

    GameObject* obj = nullptr;
    Once* once = nullptr;
};

TEST_F(TweenTest, DelayedTweenStartsAfterItsDelayReachesItsEndAndCompletesOnce) {
    double madeAt = 0, startedAt = -1;
    int starts = 0, completions = 0;
    float valueAtStart = -1;
    T().localPosition.x = 3;
    InFrame([&] {
        madeAt = Time::time;
        tween::MoveLocalX(*obj, 10.3f, 0.5f)
            .Delay(0.2f)
            .OnStart([&] {
                ++starts;
                startedAt = Time::time;
                valueAtStart = T().localPosition.x;
            })
            .OnComplete([&] { ++completions; });
    });
    // The checks lie on either side of each event. After 9 frames the delay of 12 is still
    // running, after 15 the tween has started, after 33 it is on its way, and after 51 it is past
    // its end at 0.2 + 0.5 s, which is 42 frames.
    Run(0.15f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(T().localPosition.x, 3.0f) << "nothing moves during the delay";
    Run(0.1f);
    EXPECT_EQ(starts, 1);
    // The tolerance is far below a frame (0.0167 s), so a start one frame late would fail.
    EXPECT_NEAR(startedAt - madeAt, 0.2, 1e-4);
    EXPECT_EQ(valueAtStart, 3.0f);
    Run(0.3f);
    EXPECT_GT(T().localPosition.x, 3.0f);
    EXPECT_LT(T().localPosition.x, 10.3f);
    EXPECT_EQ(completions, 0);
    Run(0.3f);
    EXPECT_EQ(T().localPosition.x, 10.3f) << "the end value exactly, not a float near it";
    EXPECT_EQ(completions, 1);
    Run(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, KilledTweenRunsNoCallbackAndStopsWhereItIs) {
    int calls = 0;
    Tween before, during;
    InFrame([&] {
        // One tween is killed while still in its delay and the other in mid-motion, so both states
        // are covered.
        before = tween::MoveLocalY(*obj, 50, 0.5f).Delay(0.1f).OnStart([&] { ++calls; }).OnComplete([&] { ++calls; });
        during = tween::Scale(*obj, {3, 3, 3}, 0.5f).OnComplete([&] { ++calls; });
    });
    before.Kill();
    Run(0.2f);
    during.Kill();
    const float scaleAtKill = T().localScale.x;
    EXPECT_GT(scaleAtKill, 1.0f);
    // Goes past the time at which either tween would have ended, so one that survived its kill
    // would show in the count or the values.
    Run(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(T().localPosition.y, 0.0f);
    EXPECT_EQ(T().localScale.x, scaleAtKill);
    EXPECT_FALSE(before.IsActive());
    before.Kill();  // twice is harmless
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweens) {
    GameObject& other = World::Instance().CreateScene("other").CreateRoot("Doomed");
    int completions = 0;
    InFrame([&] {
        tween::MoveLocalX(other, 100, 0.5f).OnComplete([&] { ++completions; });
        tween::RotateZ(other, 90, 0.5f).Delay(0.3f).OnStart([&] { ++completions; });
    });
    Run(0.1f);
    // The tween still in its delay counts too. The number is the runner's, not the object's, so it
    // also needs no tween to be left from elsewhere.
    EXPECT_EQ(TweenRunner::Instance().Count(), 2u);
    GameObject::Destroy(&other);
    Run(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenRunner::Instance().Count(), 0u);
}

TEST_F(TweenTest, LaterTweenOfTheSamePropertyTakesOver) {
    int firstDone = 0, secondDone = 0;
    InFrame([&] {
        tween::MoveLocalX(*obj, 100, 1.0f).OnComplete([&] { ++firstDone; });
        tween::MoveLocalY(*obj, 20, 1.0f);  // another property: left alone
    });
    Run(0.3f);
    InFrame([&] { tween::MoveLocalX(*obj, -50, 0.5f).OnComplete([&] { ++secondDone; }); });
    // Sampling starts after the takeover, from wherever the first tween had brought x.
    float maxX = T().localPosition.x;
    // Long enough for the first tween to have reached 100 had it gone on, since it would have
    // ended at 1 s.
    Run(1.5f, [&] { maxX = std::max(maxX, T().localPosition.x); });
    EXPECT_EQ(T().localPosition.x, -50.0f);
    EXPECT_LT(maxX, 100.0f) << "the first tween never got back in";
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(T().localPosition.y, 20.0f);
}

// Whatever ends a tween, its end callback runs exactly once (and after the completion when it completes), so work
// that waits on an animation can never be left waiting by one that was lost.
TEST_F(TweenTest, EndCallbackRunsOnceHoweverTheTweenEnds) {
    enum class Ends { Completes, Killed, TakenOver, TargetDestroyed, AlreadyOver };
    for (Ends how : {Ends::Completes, Ends::Killed, Ends::TakenOver, Ends::TargetDestroyed, Ends::AlreadyOver}) {
        SCOPED_TRACE(static_cast<int>(how));
        // A fresh target each round, because one of the endings destroys it.
        GameObject& target = World::Instance().CreateScene("ends").CreateRoot("Target");
        std::vector<std::string> calls;
        Tween t;
        InFrame([&] {
            t = tween::MoveLocalX(target, 100, 0.5f).OnComplete([&] { calls.push_back("complete"); });
            // In the AlreadyOver round the end callback is held back and given below, once the
            // tween has completed.
            if (how != Ends::AlreadyOver) t.OnEnd([&] { calls.push_back("end"); });
        });
        Run(0.2f);
        if (how == Ends::Killed) t.Kill();
        if (how == Ends::TakenOver) InFrame([&] { tween::MoveLocalX(target, -10, 0.5f); });
        if (how == Ends::TargetDestroyed) GameObject::Destroy(&target);
        if (how == Ends::AlreadyOver) {
            // With the 0.2 s above this makes 0.7 s, past the tween's 0.5 s, so the callback is
            // added to a finished tween and must still be called.
            Run(0.5f);
            t.OnEnd([&] { calls.push_back("end"); });
        }
        Run(1.0f);
        if (how == Ends::Completes || how == Ends::AlreadyOver)
            EXPECT_EQ(calls, (std::vector<std::string>{"complete", "end"}));
        else
            EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
        // The callbacks hold calls by reference and it dies with this round, so the target goes
        // first and a few frames pass before the next one.
        if (how != Ends::TargetDestroyed) GameObject::Destroy(&target);
        Run(0.1f);
    }
}

TEST_F(TweenTest, RelativeRotationTurnsMoreThanOnce) {
    T().localRotation = 10;
    float maxAngle = 0;
    // From 10 a turn by 380 must end at 390, not at the equal angle 30. Linear easing stays
    // between its ends, so the highest angle seen has to be the last.
    InFrame([&] { tween::RotateZBy(*obj, 380, 1.0f).Ease(Ease::Linear); });
    Run(1.2f, [&] { maxAngle = std::max(maxAngle, T().localRotation); });
    EXPECT_EQ(T().localRotation, 390.0f);
    EXPECT_EQ(maxAngle, 390.0f) << "it went the long way, past a full turn, and did not overshoot";
}

TEST_F(TweenTest, ShakeWandersAndReturnsToRest) {
    // A fixed seed gives the same shake on each run, so the bounds below cannot pass one time and
    // fail the next.
    tween::SeedShakes(7);
    T().localPosition = {5, 7, 1};
    float maxOffset = 0;
    int completions = 0;
    tween::ShakeParams p;
    p.duration = 0.5f;
    p.strength = 12;
    InFrame([&] { tween::ShakeLocal(*obj, p).OnComplete([&] { ++completions; }); });
    Run(0.7f, [&] {
        Vec2 d = T().localPosition.XY() - Vec2(5, 7);
        maxOffset = std::max(maxOffset, d.Length());
    });
    // A shake that hardly moved would also return to rest, so a real offset is asked for; the
    // upper bound is the strength plus a little for float rounding.
    EXPECT_GT(maxOffset, 3.0f);
    EXPECT_LE(maxOffset, 12.0f + 1e-3f);
    EXPECT_EQ(T().localPosition, Vec3(5, 7, 1));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, JumpArcsUpAndEndsAtItsEnd) {
    T().localPosition = {0, 0, 0};
    float maxY = 0;
    InFrame([&] { tween::JumpLocal(*obj, {100, -30}, 40, 2, 1.0f); });
    Run(1.2f, [&] { maxY = std::max(maxY, T().localPosition.y); });
    EXPECT_EQ(T().localPosition.XY(), Vec2(100, -30));
    // The end lies at y -30, so a straight slide would not rise above 0. Passing 20 shows an arc,
    // and staying under 40 shows that the path sinks towards its end while it arcs.
    EXPECT_GT(maxY, 20.0f);
    EXPECT_LT(maxY, 40.0f);
}

}  // namespace
