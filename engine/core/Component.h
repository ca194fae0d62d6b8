// The base of every behaviour attached to a GameObject, with the lifecycle callbacks the game relies on.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Weak.h"

namespace engine {

class GameObject;
class Transform;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;

    // Called once, at the first activation of the object (or at once when added to an active object).
    virtual void Awake() {}
    // Each time the component becomes enabled and active in the hierarchy.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Before the first Update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    // When the object or component is destroyed (only if it ever woke).
    virtual void OnDestroy() {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return live_; }
    // Set to be destroyed at the end of the frame (or being destroyed now).
    bool IsDestroying() const { return destroying_; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    Lifetime& Life() { return life_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    Lifetime life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;      // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroying_ = false;
    int slot_ = -1;          // index in the world's list of live components
};

}  // namespace engine
