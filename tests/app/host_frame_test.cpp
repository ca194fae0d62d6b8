// A window's frame loop: input that comes while the idle menu sleeps ends the sleep and is handled in the frame it
// woke, and the frames after it are paced ones again, not idle sleeps. A real SDL window (the offscreen video
// driver) behind the program's own host.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/Host.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

class HostFrames : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        ASSERT_TRUE(host.Open(game::HostKind::Window, false, error, 360, 640)) << error;
        host.StartUpShown();
        hook = engine::World::Instance().AddSystem(engine::Phase::Input, [this] {
            if (!engine::Input::Instance().Fingers().empty() && pressedInFrame < 0) pressedInFrame = frame;
        });
    }
    void TearDown() override {
        engine::World::Instance().RemoveSystem(hook);
        engine::Input::Instance().Reset();
        host.Close();
        unsetenv("SDL_VIDEODRIVER");
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i, ++frame) ASSERT_TRUE(host.Frame());
    }
    static void PushFinger(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = 1;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.5f;
        SDL_PushEvent(&e);
    }

    game::Host host;
    int hook = 0;
    int frame = 0;
    int pressedInFrame = -1;
};

TEST_F(HostFrames, InputThatEndsAnIdleSleepIsHandledInTheFrameItWokeAndTheNextFramesArePaced) {
    Run(40);  // nothing changes: the loop has gone idle
    ASSERT_TRUE(host.Idle());
    // The finger lands while the next frame sleeps.
    std::thread finger([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        PushFinger(SDL_FINGERDOWN);
    });
    const int woken = frame;
    Run(1);
    finger.join();
    EXPECT_EQ(pressedInFrame, woken) << "the press waited for a later frame";
    EXPECT_FALSE(host.Idle()) << "the frames after input sleep again at once";
    PushFinger(SDL_FINGERUP);
    Run(2);
    EXPECT_FALSE(host.Idle());
}

}  // namespace
