// The per-frame calls (FixedUpdate, Update, LateUpdate) reach exactly the components whose class has its own
// version of them, in the order they were enabled, through enabling, disabling and changes made mid-pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;
Calls calls;

void Note(const Component& c, const char* what) { calls.push_back(c.Owner().Name() + "." + what); }

Calls Take() {
    Calls out;
    out.swap(calls);
    return out;
}

// Only Start of its own: never called per frame, but still started.
struct StartOnly : Component {
    void Start() override { Note(*this, "Start"); }
};
// Nothing of its own at all.
struct Plain : Component {};
struct LateOnly : Component {
    std::function<void()> hook;
    void LateUpdate() override {
        Note(*this, "Late");
        if (hook) hook();
    }
};
struct Everything : Component {
    std::function<void()> onUpdate;
    void Start() override { Note(*this, "Start"); }
    void FixedUpdate() override { Note(*this, "Fixed"); }
    void Update() override {
        Note(*this, "Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note(*this, "Late"); }
};
// Takes Update from the class it derives from, without declaring it itself.
struct InheritsUpdate : Everything {};
// Calls the empty base version from its own.
struct CallsBaseUpdate : Component {
    void Update() override {
        Component::Update();
        Note(*this, "Update");
    }
};
// Its own FixedUpdate, declared private.
class PrivateFixed : public Component {
    void FixedUpdate() override { Note(*this, "Fixed"); }
};

class FrameCalls : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        savedFixed_ = Time::fixedDeltaTime;
        // Exactly two fixed steps in each frame of a quarter second.
        Time::fixedDeltaTime = 0.125f;
        scene_.Activate();
    }
    void TearDown() override {
        scene_.DestroyAll();
        World::Instance().Step(0);
        Time::fixedDeltaTime = savedFixed_;
        calls.clear();
    }
    static void Frame() { World::Instance().Step(0.25f); }
    size_t Ticked(Tick t) const { return World::Instance().TickedComponentCount(t); }

    Scene scene_{"frame-calls"};
    float savedFixed_ = 0;
};

TEST_F(FrameCalls, EachCallReachesOnlyTheComponentsThatHaveItInEnableOrder) {
    const size_t live = World::Instance().LiveComponentCount();
    const size_t update = Ticked(Tick::Update), late = Ticked(Tick::LateUpdate), fixed = Ticked(Tick::FixedUpdate);

    scene_.CreateRoot("A").AddComponent<LateOnly>();
    scene_.CreateRoot("B").AddComponent<StartOnly>();
    GameObject& c = scene_.CreateRoot("C");
    c.AddComponent<Plain>();
    c.AddComponent<Everything>();
    scene_.CreateRoot("D").AddComponent<LateOnly>();
    scene_.CreateRoot("E").AddComponent<InheritsUpdate>();
    scene_.CreateRoot("F").AddComponent<CallsBaseUpdate>();
    scene_.CreateRoot("G").AddComponent<PrivateFixed>();

    EXPECT_EQ(World::Instance().LiveComponentCount(), live + 8);
    EXPECT_EQ(Ticked(Tick::Update), update + 3) << "C, E and F";
    EXPECT_EQ(Ticked(Tick::LateUpdate), late + 4) << "A, C, D and E";
    EXPECT_EQ(Ticked(Tick::FixedUpdate), fixed + 3) << "C, E and G";

    Frame();
    EXPECT_EQ(Take(), (Calls{"B.Start", "C.Start", "E.Start",  // every component starts
                             "C.Fixed", "E.Fixed", "G.Fixed", "C.Fixed", "E.Fixed", "G.Fixed",  // both fixed steps
                             "C.Update", "E.Update", "F.Update", "A.Late", "C.Late", "D.Late", "E.Late"}));
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(Take(), (Calls{"C.Fixed", "E.Fixed", "G.Fixed", "C.Fixed", "E.Fixed", "G.Fixed", "C.Update",
                                 "E.Update", "F.Update", "A.Late", "C.Late", "D.Late", "E.Late"}))
            << "frame " << frame;
    }

    // Gone from every list once destroyed; the lists go back to what they were.
    scene_.DestroyAll();
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(World::Instance().LiveComponentCount(), live);
    EXPECT_EQ(Ticked(Tick::Update), update);
    EXPECT_EQ(Ticked(Tick::LateUpdate), late);
    EXPECT_EQ(Ticked(Tick::FixedUpdate), fixed);
}

TEST_F(FrameCalls, DisabledComponentsAndHiddenObjectsMissTheCallAndComeBackAtTheEnd) {
    auto& a = scene_.CreateRoot("A").AddComponent<LateOnly>();
    GameObject& b = scene_.CreateRoot("B");
    b.AddComponent<LateOnly>();
    scene_.CreateRoot("C").AddComponent<LateOnly>();
    Frame();
    EXPECT_EQ(Take(), (Calls{"A.Late", "B.Late", "C.Late"}));

    a.SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (Calls{"B.Late", "C.Late"}));
    Frame();
    EXPECT_EQ(Take(), (Calls{"B.Late", "C.Late"}));

    a.SetEnabled(true);  // enabled again: called after those that stayed enabled
    Frame();
    EXPECT_EQ(Take(), (Calls{"B.Late", "C.Late", "A.Late"}));

    b.SetActive(false);
    Frame();
    EXPECT_EQ(Take(), (Calls{"C.Late", "A.Late"}));
    b.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Calls{"C.Late", "A.Late", "B.Late"}));

    // Off and on again between two frames: it comes back at the end all the same.
    a.SetEnabled(false);
    a.SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Calls{"C.Late", "B.Late", "A.Late"}));
}

TEST_F(FrameCalls, ChangesMadeDuringAPass) {
    auto& first = scene_.CreateRoot("First").AddComponent<LateOnly>();
    auto& later = scene_.CreateRoot("Later").AddComponent<LateOnly>();
    auto& doomed = scene_.CreateRoot("Doomed").AddComponent<LateOnly>();
    auto& off = scene_.CreateRoot("Off").AddComponent<LateOnly>();
    auto& updater = scene_.CreateRoot("Updater").AddComponent<Everything>();
    off.SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (Calls{"Updater.Start", "Updater.Fixed", "Updater.Fixed", "Updater.Update", "First.Late",
                             "Later.Late", "Doomed.Late", "Updater.Late"}));

    // From inside LateUpdate: disabling one further on skips it at once; enabling one waits for the next pass;
    // destroying one further on still lets it have this frame's call.
    first.hook = [&] {
        later.SetEnabled(false);
        off.SetEnabled(true);
        GameObject::Destroy(&doomed);
        first.hook = nullptr;
    };
    Frame();
    EXPECT_EQ(Take(),
              (Calls{"Updater.Fixed", "Updater.Fixed", "Updater.Update", "First.Late", "Doomed.Late", "Updater.Late"}));
    Frame();
    EXPECT_EQ(Take(),
              (Calls{"Updater.Fixed", "Updater.Fixed", "Updater.Update", "First.Late", "Updater.Late", "Off.Late"}));

    // A component added from Update starts next frame, then takes every call its class has.
    updater.onUpdate = [&] {
        scene_.CreateRoot("New").AddComponent<Everything>();
        updater.onUpdate = nullptr;
    };
    Frame();
    EXPECT_EQ(Take(),
              (Calls{"Updater.Fixed", "Updater.Fixed", "Updater.Update", "First.Late", "Updater.Late", "Off.Late"}));
    Frame();
    EXPECT_EQ(Take(), (Calls{"New.Start", "Updater.Fixed", "New.Fixed", "Updater.Fixed", "New.Fixed", "Updater.Update",
                             "New.Update", "First.Late", "Updater.Late", "Off.Late", "New.Late"}));
}

}  // namespace
