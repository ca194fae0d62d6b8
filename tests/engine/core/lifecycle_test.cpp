// The lifecycle callbacks of a small hierarchy, in the order the game's components rely on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

// Writes "<object>.<callback>" for every callback; optional hooks let a test act from inside one.
struct Recorder : Component {
    std::function<void(Recorder&)> onAwake, onUpdate, onDestroy, onEnable;
    void Note(const char* what) { calls.push_back(Owner().Name() + "." + what); }
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

void Frame() { World::Instance().Step(1.0f / 60.0f); }

std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
}

using Calls = std::vector<std::string>;

TEST(Lifecycle, HierarchyBuiltShownHiddenShownAgainAndDestroyed) {
    calls.clear();
    // Built inside a scene that is not active yet, like a scene builder does: nothing wakes while building.
    Scene scene("test");
    GameObject& root = scene.CreateRoot("Root");
    root.AddComponent<Recorder>();
    GameObject& a = root.AddChild("A");
    a.AddComponent<Recorder>();
    GameObject& b = root.AddChild("B");
    b.AddComponent<Recorder>();
    GameObject& hidden = root.AddChild("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());

    scene.Activate();
    EXPECT_EQ(Take(), (Calls{"Root.Awake", "Root.OnEnable", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    Frame();
    EXPECT_EQ(Take(), (Calls{"Root.Start", "A.Start", "B.Start", "Root.Update", "A.Update", "B.Update"}));

    root.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"Root.OnDisable", "A.OnDisable", "B.OnDisable"}));
    Frame();
    EXPECT_TRUE(Take().empty()) << "a hidden object gets no Update";

    root.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"Root.OnEnable", "A.OnEnable", "B.OnEnable"})) << "Awake runs once only";
    Frame();
    EXPECT_EQ(Take(), (Calls{"Root.Update", "A.Update", "B.Update"})) << "Start runs once only";

    hidden.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"Hidden.Awake", "Hidden.OnEnable"}));
    hidden.SetActive(false);
    Take();

    GameObject::Destroy(&root);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    Frame();
    // Updates of the frame still run; then the subtree is disabled and destroyed. Hidden woke once, so it gets
    // its OnDestroy too.
    EXPECT_EQ(Take(), (Calls{"Root.Update", "A.Update", "B.Update", "Root.OnDisable", "A.OnDisable", "B.OnDisable",
                             "Root.OnDestroy", "A.OnDestroy", "B.OnDestroy", "Hidden.OnDestroy"}));
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(scene.Roots().empty());
}

TEST(Lifecycle, ObjectThatNeverWokeGetsNoDestroyCallback) {
    calls.clear();
    Scene& scene = World::Instance().CreateScene("never");
    GameObject& o = scene.CreateRoot("Sleeper");
    o.SetActive(false);
    o.AddComponent<Recorder>();
    GameObject::Destroy(&o);
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST(Lifecycle, CallbacksThatAddAndDestroyObjects) {
    calls.clear();
    Scene& scene = World::Instance().CreateScene("dynamic");
    GameObject* victim = nullptr;
    GameObject* other = nullptr;

    GameObject& spawner = scene.CreateRoot("Spawner");
    spawner.SetActive(false);  // so that the hooks are in place before it wakes
    auto& rec = spawner.AddComponent<Recorder>();
    // A child added from Awake wakes during the same activation; one added from Update wakes at once, but starts
    // and updates from the next frame on.
    rec.onAwake = [](Recorder& r) { r.Owner().AddChild("FromAwake").AddComponent<Recorder>(); };
    int frame = 0;
    rec.onUpdate = [&](Recorder& r) {
        if (++frame == 1) r.Owner().AddChild("FromUpdate").AddComponent<Recorder>();
        if (frame == 2) GameObject::Destroy(victim);
    };
    spawner.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"Spawner.Awake", "FromAwake.Awake", "FromAwake.OnEnable", "Spawner.OnEnable"}));

    victim = &scene.CreateRoot("Victim");
    auto& v = victim->AddComponent<Recorder>();
    // Destroying another object from a destroy callback takes it down in the same frame.
    v.onDestroy = [&](Recorder&) { GameObject::Destroy(other); };
    other = &scene.CreateRoot("Other");
    other->AddComponent<Recorder>();
    Take();

    Frame();
    Calls first = Take();
    // Start and Update follow the order in which components were enabled: FromAwake before its parent.
    EXPECT_EQ(first, (Calls{"FromAwake.Start", "Spawner.Start", "Victim.Start", "Other.Start", "FromAwake.Update",
                            "Spawner.Update", "FromUpdate.Awake", "FromUpdate.OnEnable", "Victim.Update",
                            "Other.Update"}));

    Frame();
    EXPECT_EQ(Take(), (Calls{"FromUpdate.Start", "FromAwake.Update", "Spawner.Update", "Victim.Update", "Other.Update",
                             "FromUpdate.Update", "Victim.OnDisable", "Victim.OnDestroy", "Other.OnDisable",
                             "Other.OnDestroy"}));
    EXPECT_EQ(World::Instance().FindByName("Victim"), nullptr);
    EXPECT_EQ(World::Instance().FindByName("Other"), nullptr);
    EXPECT_NE(World::Instance().FindByName("FromUpdate"), nullptr);

    Frame();
    EXPECT_EQ(Take(), (Calls{"FromAwake.Update", "Spawner.Update", "FromUpdate.Update"}));

    // The hooks hold this test's locals: nothing of the scene may update after it.
    scene.DestroyAll();
    Frame();
    Take();
}

TEST(Lifecycle, HidingFromOnEnableAndDestroyingTwice) {
    calls.clear();
    Scene& scene = World::Instance().CreateScene("odd");
    GameObject& o = scene.CreateRoot("Shy");
    auto& r = o.AddComponent<Recorder>();
    Take();
    r.onEnable = [](Recorder& self) { self.Owner().SetActive(false); };
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"Shy.OnDisable", "Shy.OnEnable", "Shy.OnDisable"}));
    EXPECT_FALSE(o.ActiveInHierarchy());
    r.onEnable = nullptr;

    GameObject::Destroy(&o);
    GameObject::Destroy(&o);
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Calls{"Shy.OnDestroy"}));
}

}  // namespace
