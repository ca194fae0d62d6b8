// The animator of the loading screen: the background and the title fade, the logo container slides in from
// the right and out to the left, and the logo spins in small (10°) and large (380°) turns about its own axis.
// Counter-clockwise is positive.
#pragma once

#include "engine/core/Math.h"
#include "game/shell/AnimationsCont.h"
#include "game/shell/Skript.h"

namespace engine {
class Image;
}

namespace game {

class AnimationsLoadingCont : public SkriptSlot<AnimationsLoadingCont> {
public:
    engine::RectTransform* logoKontainerTransform = nullptr;  // scene
    engine::Image* zoraNazov = nullptr;                       // the title picture (scene)
    engine::Image* pozadie = nullptr;                         // the background (scene)
    engine::Vec2 pravaStrana{}, lavaStrana{};
    const engine::Color priesvitna{1, 1, 1, 0};
    engine::Color zoraNazovOriginalFarbaPriesvitna{}, zoraNazovOriginalFarba{};

    // The container's start pose beyond the right edge; the title's colour recorded and made transparent;
    // the background transparent: the loading screen starts invisible.
    void NastavAnimZaciatok();

    void PlayBGVisible(Callback onStart, Callback onEnd);       // colour set to transparent white, alpha → 1
    void PlayBGInvisible(Callback onStart, Callback onEnd);     // colour set to opaque white, alpha → 0
    void PlayNazovVisible(Callback onStart, Callback onEnd);    // 0.6 s
    void PlayNazovInvisible(Callback onStart, Callback onEnd);  // 0.3 s
    void PlayLoadingScreenInFromRight(Callback onStart, Callback onEnd);
    void PlayLoadingScreenOutToLeft(Callback onStart, Callback onEnd);
    void PlaySpinLogoKusokClock(Callback onStart, Callback onEnd);         // -10° in 0.2 s
    void PlaySpinLogoKusokCounterClock(Callback onStart, Callback onEnd);  // +10° in 0.2 s
    void PlaySpingLogo360Clock(Callback onStart, Callback onEnd);          // -380° in 0.5 s
    void PlaySpingLogo360CounterClock(Callback onStart, Callback onEnd);   // +380° in 0.5 s

    // With the first piece: rotation set to 0, then +10°, -380°, +10° (a full clockwise turn ending where it
    // began). Without: -380°, +10°. The start callback is passed to the first turn.
    void PlaySpinLogoIn(Callback onStart, Callback onEnd, bool ajPrvotnyKusok);

    // The z rotation of a rectangle (x and y have no meaning for a flat element), and of the logo container.
    static void SetZRotation(engine::RectTransform& r, float z);
    void SetZRotation(float z);
};

}  // namespace game
