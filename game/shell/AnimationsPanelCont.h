// The animators of the panels that slide in from the right and out to the left: the five notices and the two
// summaries. `oznam` (the panel's rectangle) is set by the scene; the start pose comes from the owning screen.
#pragma once

#include "game/shell/AnimationsCont.h"
#include "game/shell/Skript.h"

namespace game {

// A notice panel: PlayOznamIn / PlayOznamOut (reached through this base by the table of notice kinds).
class OznamSlide : public PanelSlideCont {
public:
    void PlayOznamIn(Callback onStart, Callback onEnd) { SlideIn(std::move(onStart), std::move(onEnd)); }
    void PlayOznamOut(Callback onStart, Callback onEnd) { SlideOut(std::move(onStart), std::move(onEnd)); }
};
template <class Self>
class OznamSlideCont : public SkriptSlot<Self, OznamSlide> {};

// A summary panel: PlaySumarIn / PlaySumarOut.
template <class Self>
class SumarSlideCont : public SkriptSlot<Self, PanelSlideCont> {
public:
    void PlaySumarIn(Callback onStart, Callback onEnd) { this->SlideIn(std::move(onStart), std::move(onEnd)); }
    void PlaySumarOut(Callback onStart, Callback onEnd) { this->SlideOut(std::move(onStart), std::move(onEnd)); }
};

class AnimationsMaterialOznamCont : public OznamSlideCont<AnimationsMaterialOznamCont> {};
class AnimationsPoleOznamCont : public OznamSlideCont<AnimationsPoleOznamCont> {};
class AnimationsGenericOznamCont : public OznamSlideCont<AnimationsGenericOznamCont> {};
class AnimationsSignUpOznamCont : public OznamSlideCont<AnimationsSignUpOznamCont> {};
class AnimationsDailyGiftOznamCont : public OznamSlideCont<AnimationsDailyGiftOznamCont> {};
class AnimationsMatch3SumarCont : public SumarSlideCont<AnimationsMatch3SumarCont> {};
class AnimationsProjektSumarCont : public SumarSlideCont<AnimationsProjektSumarCont> {};

// The slide of a notice kind that needs nothing of its own: one animator class per kind's component.
template <class Oznam>
class AnimaciaOznamu : public OznamSlideCont<AnimaciaOznamu<Oznam>> {};

}  // namespace game
