// A place of its own for an element when the window is wider than it is tall. The layouts are drawn for a
// portrait canvas and a landscape one only gives the anchors more room, so an element that would land on the
// background's drawing there (the menu's round buttons on the painted bins) is moved aside: x as a share of the
// parent's width, y as authored for landscape. Back in portrait it returns to its authored place.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

class SirokaPolohaGO : public engine::Component {
public:
    // In landscape: the pivot's x from the anchors as a share of the parent's width, and its y in canvas units.
    float podielSirky = 0;
    float yNaSirku = 0;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    // Whether a parent of this size counts as landscape.
    static bool JeNaSirku(engine::Vec2 rodic) { return rodic.x > rodic.y; }

private:
    void Poloz();
    engine::RectTransform* rt_ = nullptr;
    engine::Vec2 autorska_{};
};

}  // namespace game
