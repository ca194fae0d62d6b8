// The world: loaded scenes, the frame loop, live components, routines and end-of-frame destruction.
// The backend calls Step once a frame; the core never owns the loop.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

// Points in the frame where further systems hook in; each runs right after the engine's own system of that
// phase (see Engine::Step for the whole order).
enum class Phase { Input = 0, Tweens, Layout, Render, EndOfFrame, Count };

class Engine;

class World {
public:
    // The current engine's world.
    static World& Instance();

    // One frame of dt seconds (unscaled): the current engine's frame (Engine::Step).
    void Step(float dt);

    // Scenes. Load and unload advance one step per frame; the callback runs once, after the notices.
    bool LoadSceneAsync(const std::string& name, std::function<void()> onDone = {});
    bool UnloadSceneAsync(const std::string& name, std::function<void()> onDone = {});
    // A scene created and activated at once (tests, tools).
    Scene& CreateScene(const std::string& name);
    Scene* GetScene(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;
    std::vector<std::string> LoadedSceneNames() const;
    bool IsSceneLoaded(const std::string& name) const { return GetScene(name) != nullptr; }
    bool IsBusyLoading() const { return !ops_.empty(); }
    using SceneListener = std::function<void(const std::string&)>;
    int AddSceneLoadedListener(SceneListener f);
    int AddSceneUnloadedListener(SceneListener f);
    void RemoveSceneListener(int id);

    // Lookups across the loaded scenes, in load order and hierarchy order.
    GameObject* FindByPath(std::string_view path) const;  // "Root/Child/..."
    GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
    std::vector<GameObject*> FindAllByName(std::string_view name, bool includeInactive = true) const;
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (auto* s : LoadedScenes())
            for (auto& r : s->Roots())
                if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* s : LoadedScenes())
            for (auto& r : s->Roots()) r->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    RoutineScheduler& Routines() { return routines_; }

    int AddSystem(Phase phase, std::function<void()> f);
    void RemoveSystem(int id);

    // A content or start-up error that should end the program with a clear message.
    void ReportFatal(const std::string& message);
    const std::string& FatalError() const { return fatal_; }

    size_t LiveComponentCount() const { return liveCount_; }
    // Live components the frame loop calls for one Tick (those whose class has its own version of it).
    size_t TickedComponentCount(Tick t) const { return ticked_[static_cast<int>(t)].count; }

    // Used by GameObject and Component.
    void RegisterLive(Component* c);
    void UnregisterLive(Component* c);
    void MarkForDestroy(GameObject* o);
    void MarkForDestroy(Component* c);

    ~World();

private:
    friend class Engine;
    World() = default;
    // The stages of a frame, called by Engine::Step in its order.
    void BeginFrame(float dt);
    void RunFixedSteps();
    void RunStartsAndUpdate();
    void RunLateUpdate();
    void EndFrame();
    // Every scene (and what is still being built) destroyed, with its components' callbacks.
    void DestroyAllScenes();
    struct SceneOp {
        bool load;
        std::string name;
        std::function<void()> onDone;
        int stage = 0;
    };
    void AdvanceSceneOps();
    void RunPendingStarts();
    void ProcessDestroyed();
    void CompactLive();
    void RunTick(Tick t);
    void RunSystems(Phase p);
    void CompactSystems();

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> building_;
    std::deque<SceneOp> ops_;
    struct Listener {
        int id;
        bool loaded;
        SceneListener f;
    };
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;

    std::vector<Component*> live_;
    size_t liveCount_ = 0;
    bool liveDirty_ = false;
    // For each Tick, the live components that take it, in the order of live_ (removed ones are null until the
    // end of the frame, like in live_).
    struct TickList {
        std::vector<Component*> items;
        size_t count = 0;
        bool dirty = false;
    };
    TickList ticked_[static_cast<int>(Tick::Count)];
    std::vector<Weak<Component>> pendingStart_;
    std::vector<Weak<GameObject>> destroyObjects_;
    std::vector<Weak<Component>> destroyComponents_;
    RoutineScheduler routines_;
    struct System {
        int id;  // 0 once removed
        Phase phase;
        std::function<void()> f;
    };
    // Heap records, removed only between runs: a system may add or remove systems while it runs.
    std::vector<std::unique_ptr<System>> systems_;
    int runningSystems_ = 0;
    bool systemsRemoved_ = false;
    int nextSystemId_ = 1;
    double fixedAccumulator_ = 0;
    std::string fatal_;
};

// Through the current engine; inline, as it is asked for on every frame's hot paths.
inline World& World::Instance() { return Engine::Current().GetWorld(); }

}  // namespace engine
