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
};

}  // namespace engine
