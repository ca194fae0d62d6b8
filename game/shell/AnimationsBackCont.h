// The animator of the map's back button: placed hidden at `hore` in the scene, it slides to the mirrored
// place `dole` to show and back up to hide.
#pragma once

#include "game/shell/AnimationsCont.h"
#include "game/shell/Skript.h"

namespace game {

class AnimationsBackCont : public SkriptSlot<AnimationsBackCont> {
public:
    engine::RectTransform* rect = nullptr;  // scene
    engine::Vec2 hore{}, dole{};

    // Records the current anchored position as `hore` and (x, -y) as `dole`.
    void NastavAnimZaciatok();
    // From where it is to `dole` (in) or `hore` (out), 0.7 s.
    void PlayBackIn(Callback onStart, Callback onEnd);
    void PlayBackOut(Callback onStart, Callback onEnd);
};

}  // namespace game
