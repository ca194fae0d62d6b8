// A layout element that keeps a rectangle between a minimum and a maximum size (0 or less on an axis: no
// limit there). It takes part in the frame's layout pass after the grids and rows, so a size they give is
// clamped in the same frame, and it marks the axes it drives.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

class LayoutElementWithMax : public engine::Component {
public:
    // Which size axes this element drives, so that other layout code leaves them alone.
    struct DrivenProperties {
        bool sirka = false;
        bool vyska = false;
        void Clear() { sirka = vyska = false; }
    };

    engine::RectTransform* rect = nullptr;  // the rectangle it sizes (scene)

    engine::Vec2 maxSize() const { return m_maxSize; }
    engine::Vec2 minSize() const { return m_minSize; }
    // A value within a squared distance of 1e-10 of the current one changes nothing; another is stored and
    // asks for a layout pass if the element is active.
    void SetMaxSize(engine::Vec2 value);
    void SetMinSize(engine::Vec2 value);
    const DrivenProperties& Tracker() const { return m_Tracker; }

    // Called by the layout pass: clamp the width, then the height.
    void SetLayoutHorizontal();
    void SetLayoutVertical();
    // Both axes now (what the layout pass does for every active element).
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Clamp(int axis);
    engine::Vec2 m_maxSize{0, 0};
    engine::Vec2 m_minSize{0, 0};
    DrivenProperties m_Tracker;
};

}  // namespace game
