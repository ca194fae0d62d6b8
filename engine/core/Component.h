// The base of every behaviour attached to a GameObject, with the lifecycle callbacks the game relies on.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Routine.h"
#include "engine/core/Weak.h"

namespace engine {

class GameObject;
class Transform;

// The per-frame calls a component can take. The world keeps one list for each, holding only the components whose
// class gives that call a body of its own: the empty base versions are never called.
enum class Tick : uint8_t { Update = 0, LateUpdate, FixedUpdate, Count };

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
    uint8_t ticks_ = 0b111;  // bit per Tick: the class has its own version of that call
    int tickSlot_[static_cast<int>(Tick::Count)] = {-1, -1, -1};  // index in the world's list for each Tick
};

// True when T takes the base class's empty version of the call: T::Update names Component::Update itself. A class
// that declares the call anywhere between (even privately, or with another signature) counts as having its own.
template <class T>
concept KeepsBaseUpdate = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
concept KeepsBaseLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
template <class T>
concept KeepsBaseFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;

// The Tick bits of a component of exactly type T.
template <class T>
constexpr uint8_t TicksOf() {
    uint8_t ticks = 0;
    if constexpr (!KeepsBaseUpdate<T>) ticks |= 1u << static_cast<int>(Tick::Update);
    if constexpr (!KeepsBaseLateUpdate<T>) ticks |= 1u << static_cast<int>(Tick::LateUpdate);
    if constexpr (!KeepsBaseFixedUpdate<T>) ticks |= 1u << static_cast<int>(Tick::FixedUpdate);
    return ticks;
}

}  // namespace engine
