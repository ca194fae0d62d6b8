// A press handler for a screen element, like the collider's for the world: when a press lands on this element
// or on one below it (the topmost element under the finger, as the UI hit test finds it), the listeners run
// during the input stage, as long as the UI takes pointers and no group above makes the element uninteractable.
// The nearest handler up the hierarchy from the element hit takes the press.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class UiPress : public Component {
public:
    int AddOnPress(std::function<void()> f);
    void RemoveListener(int id);
    // Used by the UI dispatcher.
    void FirePress();

private:
    struct Listener {
        int id;
        std::function<void()> f;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
