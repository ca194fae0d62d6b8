// Routines: waits measured in game time, stopping (by hiding the host, by handle, twice), awaited children.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Starts coroutines on a bare component and steps the shared World by hand, then checks when and
// how often their bodies ran. Each routine reports through a vector, counter or log that the test
// can read. StartRoutine runs the body at once up to its first wait; later parts run inside
// World::Step. Game time and frame count are static and carry on from test to test, so they are
// compared with a value read during the test.
struct Host : Component {};

// The board's way of waiting: poll, wait 0.1 s, poll again.
Routine Poll(std::vector<double>& at) {
    // Has no end of its own: it runs until stopped, and it keeps a reference to the vector, so the
    // vector has to outlive the routine.
    for (;;) {
        at.push_back(Time::time);
        co_await Wait(0.1f);
    }
}

Host& MakeHost(const std::string& name) {
    return World::Instance().CreateScene(name).CreateRoot(name).AddComponent<Host>();
}

TEST(Routine, PollingEveryTenthOfASecondFollowsGameTime) {
    struct Case {
        int fps;
        float timeScale;
        int frames;
    };
    // One second of frames at 30 and 60 fps, and at 60 fps with game time running at half speed.
    const Case cases[] = {{30, 1.0f, 30}, {60, 1.0f, 60}, {60, 0.5f, 60}};
    for (const Case& c : cases) {
        Time::timeScale = c.timeScale;
        Host& host = MakeHost("poll" + std::to_string(c.fps) + "_" + std::to_string(c.timeScale));
        std::vector<double> at;
        host.StartRoutine(Poll(at));
        const double t0 = Time::time;
        for (int i = 0; i < c.frames; ++i) World::Instance().Step(1.0f / c.fps);
        const double elapsed = Time::time - t0;
        // A poll at the start and one per full 0.1 s of game time since.
        const size_t expected = 1 + static_cast<size_t>(std::floor(elapsed / 0.1 + 1e-6));
        // One second at full speed gives 1 + 10 = 11 polls; 60 frames at half speed cover 0.5 s
        // and give 1 + 5 = 6. The 1e-6 keeps a quotient such as 9.9999999 from being floored to 9.
        EXPECT_EQ(at.size(), expected) << c.fps << " fps, time scale " << c.timeScale;
        // 0.1 s is a whole number of frames in each case (3, 6 and 12), so a wait ends on time
        // rather than up to a frame late.
        for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.1, 1e-4) << c.fps << " fps";
        // Ends the routine before the vector it writes to goes out of scope; the next case steps
        // the same World.
        host.Owner().SetActive(false);
        Time::timeScale = 1;
    }
}

TEST(Routine, HidingTheHostStopsItsRoutinesForGood) {
    Host& host = MakeHost("hide");
    std::vector<double> at;
    RoutineHandle h = host.StartRoutine(Poll(at));
    ASSERT_TRUE(h);
    for (int i = 0; i < 12; ++i) World::Instance().Step(1.0f / 60);
    EXPECT_EQ(at.size(), 3u);
    host.Owner().SetActive(false);
    EXPECT_FALSE(World::Instance().Routines().IsRunning(h));
    for (int i = 0; i < 30; ++i) World::Instance().Step(1.0f / 60);
    host.Owner().SetActive(true);
    for (int i = 0; i < 30; ++i) World::Instance().Step(1.0f / 60);
    EXPECT_EQ(at.size(), 3u) << "showing the host again does not bring its routine back";
    EXPECT_FALSE(host.StartRoutine(Routine{})) << "an empty routine gives an empty handle";
}

TEST(Routine, HiddenHostCannotStartARoutine) {
    Host& host = MakeHost("asleep");
    host.Owner().SetActive(false);
    std::vector<double> at;
    // Calling Poll only creates the coroutine; its body has not run yet, which is why the vector
    // stays empty when the start is refused.
    EXPECT_FALSE(host.StartRoutine(Poll(at)));
    EXPECT_TRUE(at.empty());
}

TEST(Routine, StoppingTwiceAndStoppingAnEndedRoutineAreHarmless) {
    Host& host = MakeHost("stop");
    std::vector<double> a, b;
    RoutineHandle ha = host.StartRoutine(Poll(a));
    RoutineHandle hb = host.StartRoutine(Poll(b));
    host.StopRoutine(ha);
    host.StopRoutine(ha);
    host.StopRoutine(RoutineHandle{});
    for (int i = 0; i < 12; ++i) World::Instance().Step(1.0f / 60);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 3u) << "the other routine of the same host runs on";
    EXPECT_TRUE(World::Instance().Routines().IsRunning(hb));
    host.StopRoutine(hb);
    host.StopAllRoutines();
    host.StopRoutine(hb);
    World::Instance().Step(1.0f / 60);
    EXPECT_EQ(World::Instance().Routines().Count(), 0u);
}

Routine StopsItself(Component& host, RoutineHandle& self, int& after) {
    // This first wait also lets StartRoutine return and the caller store the handle; before that,
    // self is still empty.
    co_await NextFrame();
    host.StopRoutine(self);
    host.StopRoutine(self);
    // A stop does not cut off the code that is running: the body goes on to this wait and ends
    // there, so the increment is not reached.
    co_await NextFrame();
    ++after;
}

TEST(Routine, RoutineStoppingItselfEndsAtItsNextWait) {
    Host& host = MakeHost("self");
    RoutineHandle self;
    int after = 0;
    self = host.StartRoutine(StopsItself(host, self, after));
    for (int i = 0; i < 5; ++i) World::Instance().Step(1.0f / 60);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(World::Instance().Routines().IsRunning(self));
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child starts at frame " + std::to_string(Time::frameCount));
    co_await Wait(0.1f);
    log.push_back("child ends at frame " + std::to_string(Time::frameCount));
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent starts");
    co_await Child(log);
    log.push_back("parent resumes at frame " + std::to_string(Time::frameCount));
    co_await WaitUntil([&log] { return log.size() >= 5; });
    log.push_back("never");
}

TEST(Routine, AwaitedChildRunsToItsEndBeforeTheParentGoesOn) {
    Host& host = MakeHost("child");
    std::vector<std::string> log;
    const long long f0 = Time::frameCount;
    RoutineHandle h = host.StartRoutine(Parent(log));
    for (int i = 0; i < 10; ++i) World::Instance().Step(1.0f / 60);
    // 0.1 s at 60 fps is six frames, and the parent goes on in the same frame in which the child
    // ends.
    const std::string end = std::to_string(f0 + 6);
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts at frame " + std::to_string(f0),
                                             "child ends at frame " + end, "parent resumes at frame " + end}));
    EXPECT_TRUE(World::Instance().Routines().IsRunning(h));

    // Stopping the parent while it waits inside a child ends both.
    log.clear();
    RoutineHandle h2 = host.StartRoutine(Parent(log));
    World::Instance().Step(1.0f / 60);
    host.StopRoutine(h2);
    for (int i = 0; i < 10; ++i) World::Instance().Step(1.0f / 60);
    // These are the two starting lines; a child that survived the stop would have added its end
    // after six of the ten frames.
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace

namespace {

// Counts its resumes in a place that outlives the host, so that a resume after the host is gone shows.
Routine CountResumes(std::shared_ptr<int> resumes) {
    for (;;) {
        co_await Wait(0.1f);
        ++*resumes;
    }
}

TEST(Routine, DestroyingTheHostComponentWhileItsRoutineWaitsNeverResumesIt) {
    Host& host = MakeHost("destroyed");
    GameObject& owner = host.Owner();
    auto resumes = std::make_shared<int>(0);
    host.StartRoutine(CountResumes(resumes));
    // Nine frames are 0.15 s: past the resume at 0.1 s and in the middle of the wait that ends at
    // 0.2 s.
    for (int i = 0; i < 9; ++i) World::Instance().Step(1.0f / 60);
    ASSERT_EQ(*resumes, 1);
    // The component alone goes; its object stays active, so nothing but the removal itself stops the routine.
    GameObject::Destroy(&host);
    for (int i = 0; i < 60; ++i) World::Instance().Step(1.0f / 60);
    EXPECT_EQ(*resumes, 1);
    EXPECT_EQ(World::Instance().Routines().Count(), 0u);
    EXPECT_TRUE(owner.ActiveInHierarchy());
}

}  // namespace
