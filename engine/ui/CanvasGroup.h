// Opacity and input for a whole subtree: alpha multiplies everything below; with interactable off the
// buttons below do not react (they still take the press); with blocksRaycasts off pointers pass through.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

}  // namespace engine
