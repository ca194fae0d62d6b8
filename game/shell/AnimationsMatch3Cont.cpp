// The round screen's slide and board fade.
#include "game/shell/AnimationsMatch3Cont.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Both positions start as zero vectors, and PlayHruIn and PlayHruOut later slide with them, so
// this call belongs before the first slide.
void AnimationsMatch3Cont::NastavAnimZaciatok() {
    if (rect) NastavPanelZaPravyOkraj(*rect, pravaStrana, lavaStrana);
}

void AnimationsMatch3Cont::PlayHruIn(Callback onStart, Callback onEnd) {
    // Both callbacks go to BezAnimacie instead of being dropped, since a caller may be waiting for
    // onEnd to carry on.
    if (!rect) return BezAnimacie(*this, std::move(onStart), std::move(onEnd));
    VysunZPrava(*rect, pravaStrana, trvanie::kPanel, std::move(onStart), std::move(onEnd));
}

void AnimationsMatch3Cont::PlayHruOut(Callback onStart, Callback onEnd) {
    if (!rect) return BezAnimacie(*this, std::move(onStart), std::move(onEnd));
    VysunDolava(*rect, lavaStrana, trvanie::kPanel, std::move(onStart), std::move(onEnd));
}

void AnimationsMatch3Cont::PlayDoskaFadeIn(Callback onStart, Callback onEnd) {
    if (!doskaAlphaGroup) return BezAnimacie(*this, std::move(onStart), std::move(onEnd));
    // The starting opacity is fixed at 0, not taken from the group: a fade in begun while the
    // board stands at 0.4 restarts from 0.
    Prelni(*doskaAlphaGroup, 0, 1, trvanie::kDoska, std::move(onStart), std::move(onEnd));
}

void AnimationsMatch3Cont::PlayDoskaFadeOut(Callback onStart, Callback onEnd) {
    if (!doskaAlphaGroup) return BezAnimacie(*this, std::move(onStart), std::move(onEnd));
    Prelni(*doskaAlphaGroup, 1, 0, trvanie::kDoska, std::move(onStart), std::move(onEnd));
}

}  // namespace game
