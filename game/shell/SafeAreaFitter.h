// Sets the anchors of a screen's root panel from a rectangle of the screen, so the panel covers that part.
// The rectangle is the platform's safe area (the whole window on a desktop; a phone's browser leaves out its
// notch and rounded corners), taken when the panel first wakes and again whenever the platform's safe area or
// the screen's size changes (a rotation), so the buttons stay clear of the cut-outs.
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
    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    // Once applied, a changed safe area or screen size is applied again.
    void Follow();
    bool applied_ = false;
    engine::Rect appliedArea_{};
    int appliedWidth_ = 0, appliedHeight_ = 0;
};

}  // namespace game
