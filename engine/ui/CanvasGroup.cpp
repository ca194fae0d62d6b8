// A group's change marks.
#include "engine/ui/CanvasGroup.h"

#include "engine/core/BitCast.h"
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool CanvasGroup::Changed() const {
    // Alpha is compared by its bits, so an unchanged NaN does not count as a change on every poll.
    return FloatBits(alpha) != FloatBits(seenAlpha_) || interactable != seenInteractable_ ||
           blocksRaycasts != seenBlocks_;
}

void CanvasGroup::Poll() {
    if (!Changed()) return;
    // Taking all three copies makes the next Poll quiet until a field changes again.
    seenAlpha_ = alpha;
    seenInteractable_ = interactable;
    seenBlocks_ = blocksRaycasts;
    Owner().GetTransform().MarkChanged();
}

void CanvasGroup::SetAlpha(float a) {
    alpha = a;
    // This also picks up pending edits to interactable and blocksRaycasts.
    Poll();
}

void CanvasGroup::OnEnable() {
    // Edits made while disabled are absorbed here, so the first Poll does not report them.
    seenAlpha_ = alpha;
    seenInteractable_ = interactable;
    seenBlocks_ = blocksRaycasts;
    UiSystem::Instance().AddGroup(this);
}

void CanvasGroup::OnDisable() {
    if (ui_) ui_->RemoveGroup(this);
}

void CanvasGroup::OnDestroy() {
    if (ui_) ui_->RemoveGroup(this);
}

// Also when its object is freed without being destroyed first (a screen dropped half-built).
CanvasGroup::~CanvasGroup() {
    // Null if the group was never registered.
    if (ui_) ui_->RemoveGroup(this);
}

}  // namespace engine
