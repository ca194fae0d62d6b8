// Drag and glide of the map view.
#include "game/map/CustomDragTranslate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/world/Camera.h"
#include "game/map/CameraManagerGO.h"
#include "game/persistence/SettingsManager.h"
#include "game/shell/SceneManager.h"

namespace game {

namespace {
// Moves the map view with the finger and lets it glide on after release. The input listeners, held
// from OnEnable to OnDisable, keep the dragging flag and pass each gesture to Posun. LateUpdate
// measures the view's speed during a drag and spends it once the finger is up. Both ways of moving
// go through CameraManagerGO::Clamp, so neither leaves the level's limits.
constexpr float kNula = 1e-10f;
constexpr float kMinRychlost = 1.0f;  // world units per second
constexpr float kVyhladenie = 10.0f;  // per second

float Stvorec(engine::Vec3 a, engine::Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}
}  // namespace

void CustomDragTranslate::Awake() { trans = &GetTransform(); }

void CustomDragTranslate::OnEnable() {
    auto& in = engine::Input::Instance();
    downListener_ = in.AddFingerDownListener([this](const engine::Finger& f) { OnFingerDown(f); });
    upListener_ = in.AddFingerUpListener([this](const engine::Finger& f) { OnFingerUp(f); });
    gestureListener_ = in.AddGestureListener([this](const engine::GestureEvent& e) { OnGesture(e); });
}

void CustomDragTranslate::OnDisable() {
    auto& in = engine::Input::Instance();
    in.RemoveListener(downListener_);
    in.RemoveListener(upListener_);
    in.RemoveListener(gestureListener_);
    // A finger still down now will lift unheard, so the flag is cleared here; otherwise the next
    // enable would start in the middle of a drag.
    downListener_ = upListener_ = gestureListener_ = 0;
    dragging = false;
}

void CustomDragTranslate::OnFingerDown(const engine::Finger&) { dragging = true; }

// With two fingers down, lifting one ends the drag.
void CustomDragTranslate::OnFingerUp(const engine::Finger&) { dragging = false; }

void CustomDragTranslate::OnGesture(const engine::GestureEvent& e) {
    const SceneManager& sm = SceneManager::Instance();
    if (!dragging || sm.AreAnyWindowsActive() || sm.IsModalWindowShowing()) return;
    const engine::Vec2 d = e.fingers && !e.fingers->empty() ? e.meanDelta : engine::Vec2{};
    // kNula is compared with a squared length, so the cut-off is a movement of 0.00001.
    if (d.x * d.x + d.y * d.y < kNula) return;
    Posun(d);
}

void CustomDragTranslate::Posun(engine::Vec2 d) {
    engine::Camera* cam = _camera ? _camera : engine::Camera::Main();
    if (!cam) {
        engine::Log::Error(
            "Failed to find camera. Mark the scene's camera as its main camera, or set one in this component.");
        return;
    }
    // The finger's travel is added in screen space and converted back, so the world distance fits
    // the camera's current size. Only x of the result is kept.
    engine::Vec2 p = cam->WorldToScreen(trans->Position().XY());
    if (SettingsManager::Instance().InvertedScrolling())
        p = p - d;
    else
        p = p + d;
    const float x = cam->ScreenToWorld(p).x;
    trans->localPosition = {CameraManagerGO::Clamp(x), 0, 0};
}

void CustomDragTranslate::LateUpdate() {
    deltaTime = engine::Time::unscaledDeltaTime;
    // Besides skipping a missing transform, this protects the division by deltaTime below.
    if (!trans || deltaTime <= 0) return;
    if (!dragging && velocity.x * velocity.x + velocity.y * velocity.y >= kNula) {
        position = trans->localPosition;
        float* v[2] = {&velocity.x, &velocity.y};
        float* pos[2] = {&position.x, &position.y};
        for (int os = 0; os < 2; ++os) {
            // The power makes the slowdown independent of the frame rate: at 0.2, a speed of 10 is
            // 2 after one second, however many frames that took. It falls below kMinRychlost after
            // about 1.4 seconds and is then set to zero, which ends the glide.
            if (isInertia) {
                *v[os] *= std::pow(decelerationRate, deltaTime);
                if (std::fabs(*v[os]) < kMinRychlost) *v[os] = 0;
            } else {
                *v[os] = 0;
            }
            *pos[os] += *v[os] * deltaTime;
        }
        trans->localPosition = {CameraManagerGO::Clamp(position.x), 0, 0};
    }
    if (dragging && isInertia) {
        const engine::Vec3 teraz = trans->localPosition;
        newVelocity = {(teraz.x - prevPosition.x) / deltaTime, (teraz.y - prevPosition.y) / deltaTime,
                       (teraz.z - prevPosition.z) / deltaTime};
        // At 60 frames a second t is about 0.17, so one jerky frame hardly changes the speed,
        // while a finger held still before release lets it fade. From 0.1 seconds a frame t is
        // capped at 1, so the blend cannot overshoot.
        const float t = std::clamp(deltaTime * kVyhladenie, 0.0f, 1.0f);
        velocity.x += (newVelocity.x - velocity.x) * t;
        velocity.y += (newVelocity.y - velocity.y) * t;
    }
    // Must come after the speed is measured, or the difference above would be zero. It also runs
    // while gliding, so a new drag measures from where the view really is.
    if (Stvorec(trans->localPosition, prevPosition) >= kNula) prevPosition = trans->localPosition;
}

}  // namespace game
