// The orthographic camera of the world: its position is its object's position, its orthographic size half the
// height of the view in world units. Converts between world (y up) and screen (window pixels, top-left, y down).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 9.6f;
    bool isMain = true;  // the scene's main camera
    Color background = Color::Hex(0x2b2b2b);

    void OnEnable() override;
    void OnDisable() override;

    // The enabled camera marked main (the first one enabled), else any enabled camera; null when none.
    static Camera* Main();

    Vec2 Position() const;
    float HalfHeight() const { return orthographicSize; }
    float HalfWidth() const;
    // Window pixels per world unit.
    float PixelsPerUnit() const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    // The part of the world in view.
    Rect ViewRect() const;

private:
    static inline std::vector<Camera*> all_;
};

}  // namespace engine
