// The animator of the round screen: the screen slides in from the right and out to the left, and its board
// fades in and out on its own group opacity.
#pragma once

#include "game/shell/AnimationsCont.h"
#include "game/shell/Skript.h"

namespace game {

class AnimationsMatch3Cont : public SkriptSlot<AnimationsMatch3Cont> {
public:
    engine::RectTransform* rect = nullptr;           // the screen's rectangle (scene)
    engine::CanvasGroup* doskaAlphaGroup = nullptr;  // the board's group opacity (scene)
    engine::Vec2 lavaStrana{}, pravaStrana{};

    void NastavAnimZaciatok();
    void PlayHruIn(Callback onStart, Callback onEnd);
    void PlayHruOut(Callback onStart, Callback onEnd);
    // Opacity set to 0, then to 1 in 0.5 s; and set to 1, then to 0.
    void PlayDoskaFadeIn(Callback onStart, Callback onEnd);
    void PlayDoskaFadeOut(Callback onStart, Callback onEnd);
};

}  // namespace game
