// A tap target in the world: a box or a circle in its object's local units. A press on it calls the press
// listeners; a press and a release on the same collider, not over the screen UI, call the tap listeners.
// Overlapping colliders: the one with the higher order (its sprite's sorting order unless set) wins.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class Collider : public Component {
public:
    enum class Shape { Box, Circle };
    Shape shape = Shape::Box;
    Vec2 size{1, 1};      // box, local units; (0, 0): the sprite's size
    float radius = 0.5f;  // circle, local units
    Vec2 offset{};
    bool useOrder = false;  // use `order` instead of the sprite's sorting order
    int order = 0;

    int AddOnPress(std::function<void()> f);
    int AddOnTap(std::function<void()> f);
    void RemoveListener(int id);

    bool ContainsWorld(Vec2 world) const;
    int EffectiveOrder() const;

    void OnEnable() override;
    void OnDisable() override;

    // The topmost enabled collider under a screen point (through the main camera), or null.
    static Collider* HitTest(Vec2 screen);

    // Used by the world input handler.
    void FirePress();
    void FireTap();

private:
    struct Listener {
        int id;
        bool tap;
        std::function<void()> f;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
    long long serial_ = 0;
    static inline std::vector<Collider*> all_;
    static inline long long nextSerial_ = 1;
    friend class ColliderInput;
};

// Receives the pointers the UI did not take and turns press + release on one collider into a tap.
class ColliderInput : public WorldInputHandler {
public:
    static ColliderInput& Instance();
    void Install();
    bool OnPointer(const PointerEvent& e) override;

    ~ColliderInput() override;

private:
    friend class Engine;
    ColliderInput() = default;
    struct Press {
        int fingerId;
        Weak<Collider> collider;
    };
    std::vector<Press> presses_;
    bool installed_ = false;
};

// Through the current engine; inline, as it is asked for on every frame's hot paths.
inline ColliderInput& ColliderInput::Instance() { return Engine::Current().Colliders(); }

}  // namespace engine
