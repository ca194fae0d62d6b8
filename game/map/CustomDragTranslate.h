// Dragging the map: a finger (or the mouse) moves the view along x, and after release the map glides on and
// slows down. Sits on the camera's holder, so it moves the same position as the camera controller. The glide
// step runs after every other per-frame update and allocates nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Transform;
struct Finger;
struct GestureEvent;
}  // namespace engine

namespace game {

class CustomDragTranslate : public engine::Component {
public:
    bool isInertia = true;
    // The fraction of the glide velocity left after one second.
    float decelerationRate = 0.2f;

    engine::Camera* Camera() const { return _camera; }
    void Camera(engine::Camera* c) { _camera = c; }

    engine::Vec2 Velocity() const { return velocity; }
    bool Dragging() const { return dragging; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnFingerDown(const engine::Finger&);
    void OnFingerUp(const engine::Finger&);
    void OnGesture(const engine::GestureEvent& e);

private:
    void Posun(engine::Vec2 d);

    engine::Camera* _camera = nullptr;
    engine::Transform* trans = nullptr;
    engine::Vec2 velocity{};
    engine::Vec3 prevPosition{};
    float deltaTime = 0;
    engine::Vec3 position{};
    engine::Vec3 newVelocity{};
    bool dragging = false;
    int downListener_ = 0, upListener_ = 0, gestureListener_ = 0;
};

}  // namespace game
