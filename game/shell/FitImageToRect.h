// Sizes a picture to fit inside a frame without distortion: as wide as the frame when that height fits,
// otherwise as high as the frame. Runs on its first frame, each time it is shown, and when a screen has just
// changed the picture.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class FitImageToRect : public engine::Component {
public:
    engine::RectTransform* rectToFitInto = nullptr;  // the frame (scene)
    engine::Image* imgToFit = nullptr;               // the picture (scene)
    engine::RectTransform* rectTrans = nullptr;      // the picture's own rectangle, found when first woken

    void FitImage();

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    bool started_ = false;
};

}  // namespace game
