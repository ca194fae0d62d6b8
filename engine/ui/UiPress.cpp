// Press listeners of screen elements.
#include "engine/ui/UiPress.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Keeps press listeners under ids counted up from 1 and runs them in the order they were added.
int UiPress::AddOnPress(std::function<void()> f) {
    listeners_.push_back({nextId_, std::move(f)});
    return nextId_++;
}

void UiPress::RemoveListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
        listeners_.end());
}

void UiPress::FirePress() {
    // Copied: a listener may add or remove listeners.
    std::vector<Listener> now = listeners_;
    // A listener removed by an earlier one still runs in this press; one added waits for the next.
    // The catch keeps one failure from stopping the rest.
    for (auto& l : now) {
        try {
            if (l.f) l.f();
        } catch (const std::exception& e) {
            Log::Error("element " + Owner().Path() + ": a press listener failed: " + e.what());
        }
    }
}

}  // namespace engine
