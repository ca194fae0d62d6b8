// A tap target: press and release on it call its click listeners, in the order added. While pressed it tints
// its graphic and shrinks a little; with interactable off it is greyed and does nothing (but still takes
// the press, so what lies below is not clicked).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;

class Button : public Component {
public:
    bool interactable = true;
    Color pressedTint = Color(0.82f, 0.82f, 0.82f, 1);
    Color disabledTint = Color(0.6f, 0.6f, 0.6f, 0.75f);
    float pressedScale = 0.95f;
    // The graphic that shows the feedback; the Image or Label on the same object when not set.
    Graphic* targetGraphic = nullptr;

    int AddOnClick(std::function<void()> f);
    void RemoveOnClick(int id);
    void ClearOnClick();
    size_t ListenerCount() const { return listeners_.size(); }
    // Runs the click listeners as a tap would (if interactable and active).
    void Click();

    // Whether it reacts: interactable, active and not under a group that is not interactable.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_ > 0; }

    void OnDisable() override;
    void LateUpdate() override;

    // Used by the UI input handler.
    void PointerDown();
    void PointerUp(bool click);

private:
    Graphic* Target() const;
    void ApplyFeedback();
    struct Listener {
        int id;
        std::function<void()> f;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
    int pressed_ = 0;
};

}  // namespace engine
