// The animators of the three full screens that fade: the title screen (the main menu), the settings screen
// and the warehouse. Each sits on its screen's root object, next to the screen's group opacity.
#pragma once

#include "game/shell/AnimationsCont.h"
#include "game/shell/Skript.h"

namespace game {

class AnimationsUvodnaObrazovkaCont : public SkriptSlot<AnimationsUvodnaObrazovkaCont, FadeCont> {
public:
    void PlayUvodnaObrazovkaIn(Callback onStart, Callback onEnd) { FadeIn(std::move(onStart), std::move(onEnd)); }
    void PlayUvodnaObrazovkaOut(Callback onStart, Callback onEnd) { FadeOut(std::move(onStart), std::move(onEnd)); }
};

class AnimationsNastaveniaCont : public SkriptSlot<AnimationsNastaveniaCont, FadeCont> {
public:
    void PlayNastaveniaIn(Callback onStart, Callback onEnd) { FadeIn(std::move(onStart), std::move(onEnd)); }
    void PlayNastaveniaOut(Callback onStart, Callback onEnd) { FadeOut(std::move(onStart), std::move(onEnd)); }
};

class AnimationsSkladCont : public SkriptSlot<AnimationsSkladCont, FadeCont> {
public:
    void PlaySkladIn(Callback onStart, Callback onEnd) { FadeIn(std::move(onStart), std::move(onEnd)); }
    void PlaySkladOut(Callback onStart, Callback onEnd) { FadeOut(std::move(onStart), std::move(onEnd)); }
};

}  // namespace game
