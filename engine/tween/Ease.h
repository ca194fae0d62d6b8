// Easing curves for tweens.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

// Maps linear progress t in [0, 1] onto the curve; 0 and 1 map onto themselves.
float Evaluate(Ease ease, float t);

}  // namespace engine
