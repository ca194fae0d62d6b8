// Tweens that compose: a parallel group completes once with its last tween, a sequence starts each step from
// where the one before left off, both can be awaited by a routine, and a killed member ends the whole without
// its completion (an awaiting routine still goes on).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenGroup.h"

using namespace engine;

namespace {

// Simulated seconds in one World step; every duration below is turned into whole steps of this
// length.
constexpr float kFrame = 1.0f / 60.0f;

// Carries no behaviour; it exists because a routine is started on a component.
struct Host : Component {};

class TweenComposeTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = &World::Instance().CreateScene("compose").CreateRoot("A");
        // B hangs under A, and the host sits on A, so a test can destroy B while the routine's
        // host lives on.
        b = &a->AddChild("B");
        host = &a->AddComponent<Host>();
    }
    static void Run(float seconds) {
        // Rounds to the nearest step count: 0.3 s is 18 steps, even if the float quotient falls a
        // hair below 18.
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) World::Instance().Step(kFrame);
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    Host* host = nullptr;
};

TEST_F(TweenComposeTest, GroupCompletesOnceInTheFrameItsLastTweenCompletes) {
    int completions = 0;
    double completedAt = -1;
    // Declared outside the callback, which captures it by reference to check its state at the
    // moment the group completes.
    Tween longer;
    TweenGroup g;
    g.Add(tween::MoveLocalX(*a, 10, 0.2f));
    longer = tween::MoveLocalX(*b, 10, 0.5f);
    g.Add(longer).OnComplete([&] {
        ++completions;
        completedAt = Time::time;
        EXPECT_FALSE(longer.IsActive()) << "the last member has completed by then";
    });
    Run(0.3f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(g.IsActive());
    Run(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(g.IsComplete());
    // The first step only starts the tweens, so 0.5 s is reached on step 31, at 31/60 s; the two
    // runs make 48 steps, enough to pass it.
    EXPECT_NEAR(completedAt, 0.5 + kFrame, 1e-6) << "the frame the tweens were made in is their time zero";
    // With nothing to wait for, the callback runs inside OnComplete itself, which takes the count
    // from 1 to 2.
    EXPECT_EQ(TweenGroup().OnComplete([&] { ++completions; }).IsComplete(), true) << "an empty group";
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenComposeTest, CallbackMembersCountOnceAndOneNeverCalledKeepsTheGroupOpen) {
    int completions = 0;
    TweenGroup g;
    // Each Member call adds one thing to wait for and returns the function that reports its end;
    // with the tween added below, the group waits for three.
    auto first = g.Member();
    auto second = g.Member();
    g.Add(tween::MoveLocalX(*a, 1, 0.1f)).OnComplete([&] { ++completions; });
    first();
    // Were this counted, the two calls and the tween would make three ends, and the group would
    // complete during the run below.
    first();  // a second call is not another member's end
    Run(0.2f);
    EXPECT_TRUE(g.IsActive());
    EXPECT_EQ(completions, 0);
    second();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(g.IsActive());
    std::function<void()> late;
    {
        TweenGroup gone;
        late = gone.Member();
    }
    late();  // the group is gone: nothing happens
}

TEST_F(TweenComposeTest, SequenceStartsEachStepFromWhereTheOneBeforeLeftOff) {
    std::vector<float> startsAt;
    int completions = 0;
    TweenSequence s;
    // Steps are functions, not ready tweens, so each tween is made only when its turn comes; the
    // second then reads x as 10 and, being relative, ends at 10 + 4 = 14.
    s.Then([&] { return tween::MoveLocalX(*a, 10, 0.2f); })
        .Then([&] {
            startsAt.push_back(a->GetTransform().localPosition.x);
            return tween::MoveLocalX(*a, 4, 0.2f).Relative();
        })
        .OnComplete([&] { ++completions; })
        .Play();
    Run(0.3f);
    ASSERT_EQ(startsAt.size(), 1u);
    EXPECT_FLOAT_EQ(startsAt[0], 10.0f);
    EXPECT_TRUE(s.IsActive());
    Run(0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(a->GetTransform().localPosition.x, 14.0f);
}

// A step may hand back a tween that has already finished (work done earlier): the sequence goes straight on.
TEST_F(TweenComposeTest, AStepGivingAFinishedTweenIsPassedAndTheSequenceGoesOn) {
    Tween done = tween::MoveLocalX(*a, 3, 0.1f);
    Run(0.2f);
    ASSERT_TRUE(done.IsComplete());
    int completions = 0;
    TweenSequence s;
    s.Then([&] { return done; })
        .Then([&] { return tween::MoveLocalY(*a, 6, 0.1f); })
        .OnComplete([&] { ++completions; })
        .Play();
    Run(0.3f);
    EXPECT_FLOAT_EQ(a->GetTransform().localPosition.y, 6.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(s.IsComplete());
}

// The handles are taken by value, so the coroutine keeps its own copies; the log is a reference
// and must outlive the routine.
Routine AwaitBoth(TweenGroup g, TweenSequence s, std::vector<std::string>& log) {
    co_await g;
    log.push_back(g.IsComplete() ? "group complete" : "group ended");
    co_await s;
    log.push_back(s.IsComplete() ? "sequence complete" : "sequence ended");
}

TEST_F(TweenComposeTest, RoutinesAwaitGroupsAndSequencesAndAKilledMemberEndsWithoutCompletion) {
    std::vector<std::string> log;
    int completions = 0;
    TweenGroup g;
    Tween doomed = tween::MoveLocalY(*b, 5, 1.0f);
    g.Add(tween::MoveLocalX(*a, 5, 0.1f)).Add(doomed).OnComplete([&] { ++completions; });
    TweenSequence s;
    s.Then([&] { return tween::Scale(*a, {2, 2, 2}, 0.2f); }).OnComplete([&] { ++completions; }).Play();
    host->StartRoutine(AwaitBoth(g, s, log));
    Run(0.3f);
    // The sequence has already completed by now, but the routine still waits at the group, which
    // the one-second tween holds open.
    EXPECT_TRUE(log.empty());
    doomed.Kill();
    Run(2 * kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"group ended", "sequence complete"}));
    EXPECT_EQ(completions, 1) << "only the sequence completed";
    // Runs past the killed tween's natural end, so a late group completion would show in the
    // count.
    Run(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenComposeTest, ATweenAwaitedByARoutineEndsTheWaitWhenItsTargetGoes) {
    std::vector<std::string> log;
    Tween t = tween::MoveLocalX(*b, 5, 1.0f);
    // The tween is passed as a parameter, which the coroutine frame copies; a capture would live
    // in the temporary lambda and be gone once this statement ends.
    host->StartRoutine([](Tween t, std::vector<std::string>& log) -> Routine {
        co_await t;
        log.push_back(t.IsComplete() ? "complete" : "ended");
    }(t, log));
    Run(0.2f);
    GameObject::Destroy(b);
    Run(3 * kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"ended"}));
}

}  // namespace
