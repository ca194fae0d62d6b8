// Opacity and input for a whole subtree: alpha multiplies everything below; with interactable off the
// buttons below do not react (they still take the press); with blocksRaycasts off pointers pass through.
// The fields are public: the UI system compares them with the copy it saw last (once a frame, before
// drawing) and marks the object changed on a difference; SetAlpha marks at once.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class UiSystem;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    float Alpha() const { return alpha; }
    void SetAlpha(float a);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Poll();
    ~CanvasGroup() override;

private:
    friend class UiSystem;
    bool Changed() const;
    float seenAlpha_ = 1.0f;
    bool seenInteractable_ = true, seenBlocks_ = true;
    int registry_ = -1;       // place in the UI system's list of polled groups
    UiSystem* ui_ = nullptr;  // the UI system it is registered with
};

}  // namespace engine
