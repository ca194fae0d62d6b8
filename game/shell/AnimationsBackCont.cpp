// The back button's vertical slide.
#include "game/shell/AnimationsBackCont.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Slides one rectangle between two places taken from its scene position, so NastavAnimZaciatok has
// to run before either slide, while the button still stands hidden.
void AnimationsBackCont::NastavAnimZaciatok() {
    if (!rect) return;
    hore = rect->AnchoredPosition();
    // Mirrored in y only: a button hidden at y = 80 shows at y = -80.
    dole = {hore.x, -hore.y};
}

void AnimationsBackCont::PlayBackIn(Callback onStart, Callback onEnd) {
    if (!rect) return BezAnimacie(*this, std::move(onStart), std::move(onEnd));
    engine::tween::AnchorPos(*rect, dole, trvanie::kBack).OnStart(std::move(onStart)).OnEnd(std::move(onEnd));
}

void AnimationsBackCont::PlayBackOut(Callback onStart, Callback onEnd) {
    if (!rect) return BezAnimacie(*this, std::move(onStart), std::move(onEnd));
    engine::tween::AnchorPos(*rect, hore, trvanie::kBack).OnStart(std::move(onStart)).OnEnd(std::move(onEnd));
}

}  // namespace game
