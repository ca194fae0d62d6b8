// The map camera: knows the size of the view, puts it on an x between the level's limits, and aims it at the
// player's current field, at once or as a short flight that moves the player's marker from the field just
// completed to the next one (or to the exit of a finished level). Sits on the camera's object in "main".
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/match3/SumarMatch3GO.h"
#include "game/shell/Callback.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class PoleGO;

class CameraManagerGO : public engine::Component, public NavratNaMapu {
public:
    // The registered controller; when none is registered, the first one of the loaded scenes.
    static CameraManagerGO* Instance();

    engine::Camera* ortoCamera = nullptr;  // scene
    engine::Transform* trans = nullptr;
    float vertExtent = 0;
    float horzExtent = 0;

    float VerticalExtent() const { return vertExtent; }
    float HorizontalExtent() const { return horzExtent; }

    void Awake() override;
    void OnDestroy() override;

    void ZamierKameruNaPole(float x);
    void ZamierKameruNaPrvePolicko(bool animovat, Callback onAnimStart, Callback onAnimEnd);
    void ZamierKameruNaNajblizsiePole(bool animovat, Callback onAnimStart, Callback onAnimEnd) override;

    // x kept between the current level's limits (the left one wins when the level is narrower than the view).
    static float Clamp(float x);

    static constexpr float kOneskorenieLetu = 0.5f;
    static constexpr float kTrvanieLetu = 1.5f;

private:
    void Poloz(float x);
    // Tweens the holder's x to x after the flight's delay; `onStart` when the movement begins.
    void Let(float x, Callback onStart, Callback onEnd);
    // The one flight: the marker shrinks off `odkial` (when given), the camera flies to `x`, `pristan` lands the
    // marker on the target (when given) and calls its argument at the end. Input is off from the first movement
    // to the end; `onAnimStart` runs as it goes off (before it with `startPredVypnutim`), `onAnimEnd` before it
    // comes back. Every step goes on however the one before it ended.
    void Prelet(float x, PoleGO* odkial, std::function<void(Callback)> pristan, Callback onAnimStart,
                Callback onAnimEnd, bool startPredVypnutim);
    bool registered_ = false;
};

}  // namespace game
