// What grid and row layouts share: while enabled they are registered with the UI system, whose layout pass
// calls Apply on them every frame, outer ones first.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class LayoutGroup : public Component {
public:
    // Places the children now.
    virtual void Apply() = 0;
};

}  // namespace engine
