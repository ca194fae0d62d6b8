// Engine systems hooked into the frame: one may add or remove systems while it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

TEST(WorldSystems, SystemThatAddsAndRemovesSystemsWhileRunningKeepsItsOwnState) {
    // The first tween started from a button press creates the tween runner, which adds its system from inside
    // the input phase; the running system must not be moved or freed under its feet.
    auto& w = World::Instance();
    std::vector<std::string> seen;
    int selfId = 0;
    std::vector<int> added;
    const std::string label(64, 'x');  // a capture too large for the function's inline buffer
    selfId = w.AddSystem(Phase::Input, [&, label] {
        for (int i = 0; i < 32; ++i) added.push_back(w.AddSystem(Phase::Tweens, [&seen] { seen.push_back("t"); }));
        w.RemoveSystem(selfId);
        seen.push_back(label);
    });
    w.Step(1.0f / 60);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), label);
    EXPECT_EQ(seen.size(), 33u) << "systems added for a later phase run in the same frame";
    w.Step(1.0f / 60);
    EXPECT_EQ(seen.size(), 65u) << "the system that removed itself does not run again";
    for (int id : added) w.RemoveSystem(id);
    w.Step(1.0f / 60);
    EXPECT_EQ(seen.size(), 65u);
}

}  // namespace
