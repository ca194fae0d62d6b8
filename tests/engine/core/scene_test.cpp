// Scene loading and unloading: they take frames, call back once, and the notices come before the callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Loads and unloads two small scenes through the shared World, one Frame at a time, and checks the
// order of what happens. The scene builders, the Marker on each root, the two listeners and the
// first test's completion callbacks append to this one vector, so a single comparison covers their
// relative order. A request only joins a queue; the work is done by the frames that follow, two
// for loading or unloading a registered scene.
std::vector<std::string> events;

struct Marker : Component {
    void Awake() override { events.push_back("awake " + Owner().Name()); }
    void OnDisable() override { events.push_back("disable " + Owner().Name()); }
    void OnDestroy() override { events.push_back("destroy " + Owner().Name()); }
};

void Frame() { World::Instance().Step(1.0f / 60.0f); }

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        // The builder runs in a later frame, after this loop has ended, so it holds its own copy
        // of the pointer; the literals behind it live as long as the program.
        for (const char* name : {"level_a", "level_b"})
            SceneRegistry::Register(name, [name](Scene& s) {
                events.push_back(std::string("build ") + name);
                s.CreateRoot(std::string(name) + "_root").AddComponent<Marker>();
            });
        auto& w = World::Instance();
        loadedId = w.AddSceneLoadedListener([](const std::string& n) { events.push_back("loaded " + n); });
        unloadedId = w.AddSceneUnloadedListener([](const std::string& n) { events.push_back("unloaded " + n); });
    }
    // The World outlives the fixture: listeners left behind would log each notice once more in the
    // tests that follow.
    void TearDown() override {
        World::Instance().RemoveSceneListener(loadedId);
        World::Instance().RemoveSceneListener(unloadedId);
    }
    int loadedId = 0, unloadedId = 0;
};

TEST_F(SceneTest, LoadAndUnloadTakeFramesAndCallBackOnceAfterTheNotices) {
    auto& w = World::Instance();
    int done = 0;
    ASSERT_TRUE(w.LoadSceneAsync("level_a", [&] {
        ++done;
        events.push_back("load done");
    }));
    EXPECT_FALSE(w.IsSceneLoaded("level_a"));
    EXPECT_TRUE(w.IsBusyLoading());
    Frame();
    EXPECT_FALSE(w.IsSceneLoaded("level_a")) << "loading takes more than one frame";
    EXPECT_EQ(events, (std::vector<std::string>{"build level_a"})) << "built, but nothing wakes yet";
    Frame();
    EXPECT_TRUE(w.IsSceneLoaded("level_a"));
    EXPECT_FALSE(w.IsBusyLoading());
    EXPECT_EQ(events, (std::vector<std::string>{"build level_a", "awake level_a_root", "loaded level_a", "load done"}));
    // Extra frames, to show that the callback does not come a second time.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(done, 1);

    events.clear();
    ASSERT_TRUE(w.UnloadSceneAsync("level_a", [&] {
        ++done;
        events.push_back("unload done");
    }));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"disable level_a_root"}));
    EXPECT_TRUE(w.IsSceneLoaded("level_a")) << "unloading takes more than one frame too";
    Frame();
    EXPECT_FALSE(w.IsSceneLoaded("level_a"));
    EXPECT_EQ(events,
              (std::vector<std::string>{"disable level_a_root", "destroy level_a_root", "unloaded level_a", "unload done"}));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(w.FindByName("level_a_root"), nullptr);
}

TEST_F(SceneTest, QueuedOperationsRunOneAfterAnother) {
    // The level switch: unload the current level, then load its neighbour.
    auto& w = World::Instance();
    w.LoadSceneAsync("level_a");
    Frame();
    Frame();
    events.clear();
    std::vector<std::string> order;
    // Both requests are queued before a frame runs. A 0 in both callbacks means that level_b had
    // not come in when level_a left, and that level_a was gone when level_b arrived.
    w.UnloadSceneAsync("level_a", [&] { order.push_back("a out, b loaded: " + std::to_string(w.IsSceneLoaded("level_b"))); });
    w.LoadSceneAsync("level_b", [&] { order.push_back("b in, a loaded: " + std::to_string(w.IsSceneLoaded("level_a"))); });
    // Two frames for the unload, then two for the load.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"a out, b loaded: 0", "b in, a loaded: 0"}));
    EXPECT_EQ(w.LoadedSceneNames(), (std::vector<std::string>{"level_b"}));
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALogLineAndUnloadingAnAbsentOneStillCallsBack) {
    auto& w = World::Instance();
    int done = 0;
    EXPECT_FALSE(w.LoadSceneAsync("no_such_level", [&] { ++done; }));
    EXPECT_TRUE(Log::Contains("no_such_level"));
    EXPECT_TRUE(w.UnloadSceneAsync("no_such_level", [&] { ++done; }));
    Frame();
    Frame();
    // Only the unload counts: the refused load drops its callback, while unloading an absent scene
    // completes, so a caller waiting for it can go on.
    EXPECT_EQ(done, 1);
}

}  // namespace
