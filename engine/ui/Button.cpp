// Buttons: click listeners, pressed and disabled feedback.
#include "engine/ui/Button.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {

// Keeps a list of numbered listeners and a count of the pointers holding the button down, and
// turns both, with the interactable state, into calls and looks. PointerDown and PointerUp move
// the count and refresh the look at once. LateUpdate refreshes it again, so a change of
// interactable here or on a group above shows without any notice. IsInteractable decides for both
// the click and the look.
int Button::AddOnClick(std::function<void()> f) {
    listeners_.push_back({nextId_, std::move(f)});
    return nextId_++;
}

void Button::RemoveOnClick(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
        listeners_.end());
}

void Button::ClearOnClick() { listeners_.clear(); }

bool Button::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // The walk starts at the button's own object; a disabled group does not block it.
    for (GameObject* o = &Owner(); o; o = o->Parent())
        if (auto* g = UiPartsOf(*o).firstGroup; g && g->IsActiveAndEnabled() && !g->interactable) return false;
    return true;
}

void Button::Click() {
    if (!IsInteractable()) return;
    // Listeners may add or remove listeners, or hide this button.
    auto copy = listeners_;
    // A listener removed during this click still runs, and one added waits for the next.
    for (auto& l : copy) {
        try {
            if (l.f) l.f();
        } catch (const std::exception& e) {
            Log::Error("button " + Owner().Path() + ": a click listener failed: " + e.what());
        }
    }
}

Graphic* Button::Target() const {
    if (targetGraphic) return targetGraphic;
    return UiPartsOf(Owner()).firstGraphic;
}

void Button::ApplyFeedback() {
    bool on = IsInteractable();
    // Disabled wins over pressed.
    if (Graphic* g = Target()) g->tint = !on ? disabledTint : pressed_ > 0 ? pressedTint : Color::White();
    if (auto* rt = UiPartsOf(Owner()).firstRect) rt->feedbackScale = on && pressed_ > 0 ? pressedScale : 1.0f;
}

void Button::PointerDown() {
    ++pressed_;
    ApplyFeedback();
}

void Button::PointerUp(bool click) {
    // With two pointers down, one release leaves 1 and the button stays pressed; a release after
    // OnDisable zeroed the count must not make it negative.
    if (pressed_ > 0) --pressed_;
    ApplyFeedback();
    if (click) Click();
}

void Button::OnDisable() {
    pressed_ = 0;
    if (Graphic* g = Target()) g->tint = Color::White();
    if (auto* rt = UiPartsOf(Owner()).firstRect) rt->feedbackScale = 1.0f;
}

void Button::LateUpdate() { ApplyFeedback(); }

}  // namespace engine
