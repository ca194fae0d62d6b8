// The orthographic camera: world (y up) ↔ screen (window pixels, top-left, y down).
#include "engine/world/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

// Enabled cameras keep themselves in a shared list, and Main picks from it the one that hit
// testing and sprite drawing look through. WorldToScreen and ScreenToWorld undo each other: both
// take the scale from PixelsPerUnit and the centre from Position, so a change to one has to be
// mirrored in the other. Enabling a camera also installs the sprite layer, because that layer sets
// the clear color from the camera even when no sprite exists.
void Camera::OnEnable() {
    all_.push_back(this);
    SpriteRenderer::InstallLayer();
}

void Camera::OnDisable() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

Camera* Camera::Main() {
    for (Camera* c : all_)
        if (c->isMain) return c;
    return all_.empty() ? nullptr : all_.front();
}

Vec2 Camera::Position() const { return GetTransform().Position().XY(); }

float Camera::PixelsPerUnit() const {
    // With the default size 9.6 and a window 1920 pixels high, this gives 1920 / 19.2 = 100 pixels
    // per unit.
    return orthographicSize > 0 ? static_cast<float>(Screen::Height()) / (2 * orthographicSize) : 1.0f;
}

float Camera::HalfWidth() const {
    return Screen::Height() > 0 ? orthographicSize * static_cast<float>(Screen::Width()) / Screen::Height() : 0;
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    float k = PixelsPerUnit();
    Vec2 c = Position();
    return {(world.x - c.x) * k + Screen::Width() * 0.5f, Screen::Height() * 0.5f - (world.y - c.y) * k};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    float k = PixelsPerUnit();
    Vec2 c = Position();
    return {(screen.x - Screen::Width() * 0.5f) / k + c.x, (Screen::Height() * 0.5f - screen.y) / k + c.y};
}

Rect Camera::ViewRect() const {
    Vec2 c = Position();
    float hw = HalfWidth(), hh = HalfHeight();
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

}  // namespace engine
