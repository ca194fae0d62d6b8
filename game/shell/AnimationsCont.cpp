// The shared pieces of the screens' animators.
#include "game/shell/AnimationsCont.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Supplies the moves the animators share: an off-screen start pose, slides and fades, each a
// single tween that carries both callbacks. FadeCont and PanelSlideCont check their scene part
// first and hand over to BezAnimacie when it is null, so the flow that waits for onEnd goes on
// either way. The slides use the two places NastavPanelZaPravyOkraj records, so that pose has to
// be set before the first slide.
void BezAnimacie(const engine::Component& kto, Callback onStart, Callback onEnd) {
    engine::Log::Error("animator on \"" + kto.Owner().Path() +
                       "\" lacks a part it animates; the change is made at once");
    Zavolaj(onStart);
    Zavolaj(onEnd);
}

void NastavPanelZaPravyOkraj(engine::RectTransform& panel, engine::Vec2& pravaStrana, engine::Vec2& lavaStrana) {
    const auto corners = panel.GetWorldCorners();
    // Half the width comes from two opposite corners. With a screen 1080 wide and a centred pivot,
    // a panel 600 wide gets x = 1080 + 50 + 300 = 1430, its left edge at 1130.
    const float polovicaSirky = (corners[2].x - corners[0].x) / 2;
    const engine::Vec2 world = panel.WorldPosition();
    panel.SetWorldPosition({float(engine::Screen::Width()) + 50 + polovicaSirky, world.y});
    // Keeps the panel in its parent's plane; the transform is written only when z is not already
    // 0.
    engine::Vec3 local = panel.Owner().GetTransform().localPosition;
    if (local.z != 0) {
        local.z = 0;
        panel.Owner().GetTransform().localPosition = local;
    }
    // Read only after the move, so that it holds the off-screen place in the anchored units the
    // slides work in.
    pravaStrana = panel.AnchoredPosition();
    lavaStrana = {-pravaStrana.x, pravaStrana.y};
}

engine::Tween VysunZPrava(engine::RectTransform& panel, engine::Vec2 pravaStrana, float trvanie, Callback onStart,
                          Callback onEnd) {
    // After a slide out the panel rests on the left; without this jump the next slide in would
    // come from there.
    if (!(panel.AnchoredPosition() == pravaStrana)) panel.SetAnchoredPosition(pravaStrana);
    return engine::tween::AnchorPosX(panel, 0, trvanie).OnStart(std::move(onStart)).OnEnd(std::move(onEnd));
}

engine::Tween VysunDolava(engine::RectTransform& panel, engine::Vec2 lavaStrana, float trvanie, Callback onStart,
                          Callback onEnd) {
    return engine::tween::AnchorPosX(panel, lavaStrana.x, trvanie)
        .OnStart(std::move(onStart))
        .OnEnd(std::move(onEnd));
}

engine::Tween Prelni(engine::CanvasGroup& group, float od, float na, float trvanie, Callback onStart, Callback onEnd) {
    // Set at once, not when the tween begins, so a fade that follows an interrupted one still
    // starts from the full `od`.
    group.SetAlpha(od);
    return engine::tween::Fade(group, na, trvanie).OnStart(std::move(onStart)).OnEnd(std::move(onEnd));
}

void FadeCont::Awake() {
    rect = Owner().GetComponent<engine::RectTransform>();
    alphaGroup = Owner().GetComponent<engine::CanvasGroup>();
    if (!alphaGroup) engine::Log::Error("fading screen \"" + Owner().Path() + "\" has no group opacity");
}

void FadeCont::FadeIn(Callback onStart, Callback onEnd) {
    if (!alphaGroup) return BezAnimacie(*this, std::move(onStart), std::move(onEnd));
    Prelni(*alphaGroup, 0, 1, trvanie::kFade, std::move(onStart), std::move(onEnd));
}

void FadeCont::FadeOut(Callback onStart, Callback onEnd) {
    if (!alphaGroup) return BezAnimacie(*this, std::move(onStart), std::move(onEnd));
    Prelni(*alphaGroup, 1, 0, trvanie::kFade, std::move(onStart), std::move(onEnd));
}

void PanelSlideCont::NastavAnimZaciatok() {
    if (oznam) NastavPanelZaPravyOkraj(*oznam, pravaStrana, lavaStrana);
}

void PanelSlideCont::SlideIn(Callback onStart, Callback onEnd) {
    if (!oznam) return BezAnimacie(*this, std::move(onStart), std::move(onEnd));
    VysunZPrava(*oznam, pravaStrana, trvanie::kPanel, std::move(onStart), std::move(onEnd));
}

void PanelSlideCont::SlideOut(Callback onStart, Callback onEnd) {
    if (!oznam) return BezAnimacie(*this, std::move(onStart), std::move(onEnd));
    VysunDolava(*oznam, lavaStrana, trvanie::kPanel, std::move(onStart), std::move(onEnd));
}

}  // namespace game
