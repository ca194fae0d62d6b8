// What grid and row layouts share: while enabled they are registered with the UI system, whose layout pass
// calls Apply on them every frame, outer ones first.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    // Places the children now.
    virtual void Apply() = 0;

protected:
    // The rectangles of the children that take part (shown, not being destroyed), in order, in the UI system's
    // scratch list (no allocation per frame); empty when this object has no rectangle of its own.
    std::vector<RectTransform*>& LaidOutChildren(RectTransform*& self) const;
};

}  // namespace engine
