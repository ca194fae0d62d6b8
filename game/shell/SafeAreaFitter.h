// Sets the anchors of a screen's root panel from a rectangle of the screen, so the panel covers that part.
// The rectangle is the whole screen, taken when the panel first wakes: every screen is stretched over the
// window.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

class SafeAreaFitter : public engine::Component {
public:
    engine::RectTransform* panel = nullptr;
    engine::Rect safeArea{};  // screen pixels, origin bottom-left

    // Lower anchor = safeArea's bottom-left corner over the screen size, upper anchor = its top-right corner,
    // with the screen size of the moment.
    void ApplySafeArea();

    void Awake() override;
};

}  // namespace game
