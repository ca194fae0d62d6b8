// Places the active children one after another, horizontally or vertically, with spacing and padding; the
// row is aligned in the rectangle by childAlignment. Children keep their own sizes, unless stretchCross makes
// them as wide (vertical rows) or as high (horizontal rows) as the rectangle's inside.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class RowLayout : public LayoutGroup {
public:
    enum class Direction { Horizontal, Vertical };
    Direction direction = Direction::Horizontal;
    float spacing = 0;
    Padding padding;
    TextAlign childAlignment = TextAlign::Center;
    bool stretchCross = false;

    void OnEnable() override;
    void OnDisable() override;
    void Apply() override;

protected:
    bool SettingsChanged() override;

private:
    struct Settings {
        Direction direction;
        float spacing;
        Padding padding;
        TextAlign childAlignment;
        bool stretchCross;
    };
    Settings Now() const { return {direction, spacing, padding, childAlignment, stretchCross}; }
    Settings seen_ = Now();
};

}  // namespace engine
