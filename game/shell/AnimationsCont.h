// What the screens' animators share: the fixed durations, the start pose of a sliding panel, and the two
// kinds of animator that several screens use (a fading screen, a panel sliding in from the right and out to
// the left). Every tween uses the tween runner's default ease and unsnapped positions.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/shell/Callback.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

namespace trvanie {
inline constexpr float kFade = 0.4f;          // full screens fade in and out
inline constexpr float kBack = 0.7f;          // the map's back button slides down and up
inline constexpr float kPanel = 0.5f;         // notices, summaries and the round screen slide
inline constexpr float kDoska = 0.5f;         // the round's board fades
inline constexpr float kPozadie = 0.4f;       // the loading screen's background
inline constexpr float kNazovIn = 0.6f;       // the loading screen's title comes in...
inline constexpr float kNazovOut = 0.3f;      // ...and goes
inline constexpr float kLoadingSlide = 0.4f;  // the loading logo container slides
inline constexpr float kKusok = 0.2f;         // a small logo turn of 10 degrees
inline constexpr float kOtocka = 0.5f;        // a logo turn of 380 degrees
}  // namespace trvanie

// Places a panel so that its left edge lies 50 pixels beyond the right edge of the screen (its pivot's world x
// becomes the screen width + 50 + half its world width; y stays), then records that anchored position as
// the right-hand start and its mirror image (-x, y) as the left-hand end.
void NastavPanelZaPravyOkraj(engine::RectTransform& panel, engine::Vec2& pravaStrana, engine::Vec2& lavaStrana);
// Jumps the panel to the right-hand start unless it is there, then slides its anchored x to 0.
engine::Tween VysunZPrava(engine::RectTransform& panel, engine::Vec2 pravaStrana, float trvanie, Callback onStart,
                          Callback onEnd);
// Slides the panel's anchored x from where it is to the left-hand end's x.
engine::Tween VysunDolava(engine::RectTransform& panel, engine::Vec2 lavaStrana, float trvanie, Callback onStart,
                          Callback onEnd);
// For an animator whose scene parts are missing (a content error, logged): the callbacks run at once, so that
// input switched off for the transition comes back.
void BezAnimacie(const engine::Component& kto, Callback onStart, Callback onEnd);
// Sets the group's opacity to `od`, then fades it to `na`.
engine::Tween Prelni(engine::CanvasGroup& group, float od, float na, float trvanie, Callback onStart, Callback onEnd);

// A full screen that fades: its rectangle and its group opacity, found on its own object when first woken.
class FadeCont : public engine::Component {
public:
    engine::RectTransform* rect = nullptr;
    engine::CanvasGroup* alphaGroup = nullptr;

    void Awake() override;

protected:
    // Opacity set to 0, then to 1 in 0.4 s; and set to 1, then to 0.
    void FadeIn(Callback onStart, Callback onEnd);
    void FadeOut(Callback onStart, Callback onEnd);
};

// A panel that slides in from the right to the centre and out to the left.
class PanelSlideCont : public engine::Component {
public:
    engine::RectTransform* oznam = nullptr;  // the panel's rectangle (scene)
    engine::Vec2 lavaStrana{}, pravaStrana{};

    // The start pose, called by the owning screen on its first frame.
    void NastavAnimZaciatok();

protected:
    void SlideIn(Callback onStart, Callback onEnd);
    void SlideOut(Callback onStart, Callback onEnd);
};

}  // namespace game
