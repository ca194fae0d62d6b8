// The world's part of the frame (scenes, fixed steps, Start/Update/LateUpdate, destruction); Engine::Step puts
// these stages and the other systems in their order.
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Carries components and scenes through the stages of a frame. BeginFrame sets the clock that
// RunFixedSteps, the updates and late updates then read, and EndFrame carries out queued
// destruction and closes the gaps it left. Live components sit in one general list and one list
// per tick kind, and remember their slots; removal only blanks a slot, so a list can be walked
// while callbacks change it. Scene loads and unloads wait in a queue that AdvanceSceneOps moves on
// by one stage per call. Systems are likewise blanked first and erased once none is running.
constexpr double kFixedEpsilon = 1e-9;
constexpr float kMaxFrame = 0.25f;  // a longer stall is treated as a quarter of a second
constexpr int kMaxFixedSteps = 16;
}  // namespace

World::~World() = default;

void World::Step(float dt) { Engine::Current().Step(dt); }

// Switches off all scenes before destroying the first, both in reverse order, so objects of other
// scenes still exist while one is being deactivated. Queued loads and unloads are dropped without
// calling their onDone.
void World::DestroyAllScenes() {
    ops_.clear();
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) (*it)->Deactivate();
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) (*it)->DestroyAll();
    if (building_) building_->DestroyAll();
    // Destroy callbacks may destroy more; what they leave is removed here too.
    ProcessDestroyed();
    scenes_.clear();
    building_.reset();
    ProcessDestroyed();
    listeners_.clear();
}

void World::RegisterLive(Component* c) {
    c->slot_ = static_cast<int>(live_.size());
    live_.push_back(c);
    ++liveCount_;
    for (int t = 0; t < static_cast<int>(Tick::Count); ++t) {
        // Bit t of the mask selects list t: a mask of 5 enters the component in lists 0 and 2.
        if (!(c->ticks_ & (1u << t))) continue;
        TickList& list = ticked_[t];
        c->tickSlot_[t] = static_cast<int>(list.items.size());
        list.items.push_back(c);
        ++list.count;
    }
    // Queued as a weak reference, so a component destroyed before its turn is skipped. One that
    // was started earlier and is enabled again does not get a second Start.
    if (!c->started_) pendingStart_.emplace_back(c);
}

void World::UnregisterLive(Component* c) {
    for (int t = 0; t < static_cast<int>(Tick::Count); ++t) {
        int slot = c->tickSlot_[t];
        if (slot < 0) continue;
        TickList& list = ticked_[t];
        if (static_cast<size_t>(slot) < list.items.size() && list.items[slot] == c) {
            // Blanked instead of erased: erasing would shift later components under a RunTick loop
            // and make their stored slots wrong.
            list.items[slot] = nullptr;
            --list.count;
            list.dirty = true;
        }
        c->tickSlot_[t] = -1;
    }
    // A slot of -1 means not registered, so a repeated call does nothing.
    if (c->slot_ < 0) return;
    if (static_cast<size_t>(c->slot_) < live_.size() && live_[c->slot_] == c) {
        live_[c->slot_] = nullptr;
        --liveCount_;
        liveDirty_ = true;
    }
    c->slot_ = -1;
}

// Slides the remaining entries down in order and renumbers them: [A, null, B] becomes [A, B], and
// B's slot goes from 2 to 1. It must not run inside RunTick, whose index would then skip
// components.
void World::CompactLive() {
    for (int t = 0; t < static_cast<int>(Tick::Count); ++t) {
        TickList& list = ticked_[t];
        if (!list.dirty) continue;
        size_t w = 0;
        for (size_t r = 0; r < list.items.size(); ++r) {
            if (!list.items[r]) continue;
            list.items[w] = list.items[r];
            list.items[w]->tickSlot_[t] = static_cast<int>(w);
            ++w;
        }
        list.items.resize(w);
        list.dirty = false;
    }
    if (!liveDirty_) return;
    size_t w = 0;
    for (size_t r = 0; r < live_.size(); ++r) {
        if (!live_[r]) continue;
        live_[w] = live_[r];
        live_[w]->slot_ = static_cast<int>(w);
        ++w;
    }
    live_.resize(w);
    liveDirty_ = false;
}

// Held weakly, so marking the same object twice, or one that is freed before its turn, does no
// harm.
void World::MarkForDestroy(GameObject* o) { destroyObjects_.emplace_back(o); }
void World::MarkForDestroy(Component* c) { destroyComponents_.emplace_back(c); }

int World::AddSystem(Phase phase, std::function<void()> f) {
    // Each system has its own allocation, so the one being run stays put when its callback adds
    // another.
    systems_.push_back(std::make_unique<System>(System{nextSystemId_, phase, std::move(f)}));
    return nextSystemId_++;
}

void World::RemoveSystem(int id) {
    // Zero is the mark of a removed system, so it can't be used as an id to look for.
    if (id <= 0) return;
    for (auto& s : systems_)
        if (s->id == id) {
            s->id = 0;
            systemsRemoved_ = true;
        }
    CompactSystems();
}

void World::CompactSystems() {
    // A system may remove itself; erasing it now would destroy the function while it is still
    // executing.
    if (runningSystems_ > 0 || !systemsRemoved_) return;
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [](const auto& s) { return s->id == 0; }),
                   systems_.end());
    systemsRemoved_ = false;
}

void World::RunSystems(Phase p) {
    // A count and not a flag, so a nested run does not allow erasing before the outer one ends.
    ++runningSystems_;
    // The size is read each round, so a system added during the pass for this same phase still
    // runs in it.
    for (size_t i = 0; i < systems_.size(); ++i) {
        System* s = systems_[i].get();
        if (s->id != 0 && s->phase == p) s->f();
    }
    --runningSystems_;
    CompactSystems();
}

void World::ReportFatal(const std::string& message) {
    // Keeps the first message, as later failures often follow from it; each one is logged.
    if (fatal_.empty()) fatal_ = message;
    Log::Error(message);
}

bool World::LoadSceneAsync(const std::string& name, std::function<void()> onDone) {
    if (!SceneRegistry::Has(name)) {
        Log::Error("scene is not shipped: " + name);
        return false;
    }
    ops_.push_back({true, name, std::move(onDone)});
    return true;
}

// Accepts unknown names too: AdvanceSceneOps finishes such a request at once and still calls
// onDone.
bool World::UnloadSceneAsync(const std::string& name, std::function<void()> onDone) {
    ops_.push_back({false, name, std::move(onDone)});
    return true;
}

// Works immediately, past the queue, and notifies no scene listener. The reference holds until the
// scene is unloaded.
Scene& World::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& s = *scenes_.back();
    s.Activate();
    return s;
}

Scene* World::GetScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

std::vector<std::string> World::LoadedSceneNames() const {
    std::vector<std::string> out;
    for (auto& s : scenes_) out.push_back(s->Name());
    return out;
}

int World::AddSceneLoadedListener(SceneListener f) {
    // Both kinds of listener draw ids from one counter, so RemoveSceneListener needs no kind.
    listeners_.push_back({nextListenerId_, true, std::move(f)});
    return nextListenerId_++;
}

int World::AddSceneUnloadedListener(SceneListener f) {
    listeners_.push_back({nextListenerId_, false, std::move(f)});
    return nextListenerId_++;
}

void World::RemoveSceneListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
        listeners_.end());
}

// Handles only the front request. A load takes two calls, one to build and one to activate;
// unloading a present scene also takes two, one to deactivate and one to destroy.
void World::AdvanceSceneOps() {
    if (ops_.empty()) return;
    SceneOp& op = ops_.front();
    bool finished = false;
    if (op.load) {
        if (op.stage == 0) {
            // Build the objects; they wake next frame, when the scene becomes active.
            building_ = std::make_unique<Scene>(op.name);
            try {
                (*SceneRegistry::Get(op.name))(*building_);
            } catch (const std::exception& e) {
                // A failed build does not end the request: what was built so far is activated by
                // the next call.
                ReportFatal("scene " + op.name + " could not be built: " + e.what());
            }
            op.stage = 1;
        } else {
            scenes_.push_back(std::move(building_));
            scenes_.back()->Activate();
            finished = true;
        }
    } else {
        Scene* s = GetScene(op.name);
        if (!s) {
            // The scene may never have been loaded, or may have gone since the previous stage;
            // either way nothing is left to do.
            finished = true;
        } else if (op.stage == 0) {
            s->Deactivate();
            op.stage = 1;
        } else {
            s->DestroyAll();
            auto it = std::find_if(scenes_.begin(), scenes_.end(), [s](auto& p) { return p.get() == s; });
            scenes_.erase(it);
            finished = true;
        }
    }
    if (!finished) return;
    // Taken off the queue before any callback runs, so callbacks can queue further requests
    // freely.
    SceneOp done = std::move(ops_.front());
    ops_.pop_front();
    // A copy, because a listener may add or remove listeners. One removed during this round is
    // therefore still called in it.
    auto listeners = listeners_;
    for (auto& l : listeners)
        if (l.loaded == done.load) l.f(done.name);
    if (done.onDone) done.onDone();
}

void World::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Weak<Component>> batch;
        // Start may enable more components; they collect in the emptied list and get their turn in
        // the next round of this same call.
        batch.swap(pendingStart_);
        for (auto& w : batch) {
            Component* c = w.Get();
            // A component disabled before its Start is dropped here, and RegisterLive queues it
            // again when it is enabled.
            if (!c || !c->live_ || c->started_) continue;
            // Set before the call, so a nested run of this method cannot start it twice.
            c->started_ = true;
            c->Start();
        }
    }
}

void World::ProcessDestroyed() {
    // Components go before objects. The size is read each round, since callbacks may append to the
    // queue being walked.
    for (size_t i = 0; i < destroyComponents_.size(); ++i) {
        Component* c = destroyComponents_[i].Get();
        if (!c || c->destroying_) continue;
        GameObject& o = c->Owner();
        if (c->live_) {
            c->live_ = false;
            UnregisterLive(c);
            c->OnDisable();
            // Routines hosted by the component must not resume after it is gone.
            routines_.StopAllOf(c);
        }
        // A component that never awoke gets no OnDestroy.
        if (c->awoken_) c->OnDestroy();
        c->destroying_ = true;
        ++o.componentsVersion_;
        // From here on weak references read as none, including duplicates further along this
        // queue.
        c->life_.EndLife();
        o.RemoveDestroyedComponents();
    }
    destroyComponents_.clear();
    // Destroy callbacks may destroy more objects: keep going until none is left.
    for (size_t i = 0; i < destroyObjects_.size(); ++i) {
        GameObject* o = destroyObjects_[i].Get();
        if (!o) continue;
        o->DestroyNow();
        auto owned = o->DetachFromParent();
        // Frees the object only after DestroyNow has finished with it; a later duplicate entry
        // then reads as none.
        owned.reset();
    }
    destroyObjects_.clear();
}

// Components enabled during the pass wait for the next one; those disabled or destroyed during it are skipped.
void World::RunTick(Tick t) {
    const std::vector<Component*>& items = ticked_[static_cast<int>(t)].items;
    // By index, to the length at the start: callbacks may add to the list (it may move in memory).
    size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        // The slot may have been blanked by an earlier callback. A component whose Start has not
        // run yet gets no ticks.
        if (!c || !c->started_) continue;
        switch (t) {
            case Tick::Update:
                c->Update();
                break;
            case Tick::LateUpdate:
                c->LateUpdate();
                break;
            case Tick::FixedUpdate:
                c->FixedUpdate();
                break;
            case Tick::Count:
                break;
        }
    }
}

void World::BeginFrame(float dt) {
    if (dt < 0) dt = 0;
    // A stall of 0.4 s counts as 0.25 s; at a time scale of 0.5 the game then advances by 0.125 s.
    if (dt > kMaxFrame) dt = kMaxFrame;
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::unscaledTime += dt;
    Time::time += Time::deltaTime;
}

void World::RunFixedSteps() {
    RunPendingStarts();
    // Carries the remainder between frames: with a step of 0.02 and a frame of 0.05, two steps run
    // and about 0.01 stays for the next frame.
    fixedAccumulator_ += Time::deltaTime;
    int steps = 0;
    // The tolerance keeps rounding from delaying a step when the remainder falls a hair short of
    // it.
    while (fixedAccumulator_ + kFixedEpsilon >= Time::fixedDeltaTime && steps < kMaxFixedSteps) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        Time::inFixedStep = true;
        float frameDelta = Time::deltaTime;
        // FixedUpdate code reads the step length from deltaTime; the frame's own value is put back
        // for the updates that follow.
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        RunTick(Tick::FixedUpdate);
        Time::deltaTime = frameDelta;
        Time::inFixedStep = false;
    }
    // Drops the backlog at the limit, so slow frames cannot pile up ever more steps. A frame of
    // 0.5 s runs 16 steps of 0.02, and the remaining 0.18 s is discarded.
    if (steps == kMaxFixedSteps) fixedAccumulator_ = 0;
}

void World::RunStartsAndUpdate() {
    // Needed again after the fixed steps, which may have enabled new components.
    RunPendingStarts();
    RunTick(Tick::Update);
}

void World::RunLateUpdate() { RunTick(Tick::LateUpdate); }

void World::EndFrame() {
    ProcessDestroyed();
    // Follows the destruction, which leaves blank slots behind.
    CompactLive();
}

GameObject* World::FindByPath(std::string_view path) const {
    for (auto& s : scenes_)
        if (auto* f = s->Find(path)) return f;
    return nullptr;
}

GameObject* World::FindByName(std::string_view name, bool includeInactive) const {
    for (auto& s : scenes_)
        for (auto& r : s->Roots()) {
            // Skips a root that is being destroyed and is already inactive, even when inactive
            // objects are wanted.
            if (r->IsDestroying() && !r->ActiveInHierarchy()) continue;
            if (r->Name() == name && (includeInactive || r->ActiveInHierarchy())) return r.get();
            if (auto* f = r->FindDeep(name, includeInactive)) return f;
        }
    return nullptr;
}

namespace {
void CollectByName(GameObject* o, std::string_view name, bool includeInactive, std::vector<GameObject*>& out) {
    // An inactive object cuts off its whole subtree. Otherwise a parent is listed before its
    // children.
    if (!includeInactive && !o->ActiveInHierarchy()) return;
    if (o->Name() == name) out.push_back(o);
    for (auto& c : o->Children()) CollectByName(c.get(), name, includeInactive, out);
}
}  // namespace

std::vector<GameObject*> World::FindAllByName(std::string_view name, bool includeInactive) const {
    std::vector<GameObject*> out;
    for (auto& s : scenes_)
        for (auto& r : s->Roots()) CollectByName(r.get(), name, includeInactive, out);
    return out;
}

}  // namespace engine
