// The landscape place of an element.
#include "game/shell/SirokaPolohaGO.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Switches the element between two anchored positions: Awake keeps the authored one, and Poloz,
// run on enabling and in each late update, picks one by the parent's shape and writes it only when
// it differs.
void SirokaPolohaGO::Awake() {
    rt_ = Owner().GetComponent<engine::RectTransform>();
    if (rt_) autorska_ = rt_->AnchoredPosition();
}

void SirokaPolohaGO::OnEnable() { Poloz(); }

void SirokaPolohaGO::LateUpdate() { Poloz(); }

void SirokaPolohaGO::Poloz() {
    engine::RectTransform* rodic = rt_ ? rt_->ParentRect() : nullptr;
    if (!rodic) return;
    const engine::Vec2 r = rodic->Size();
    // A parent 1600 by 900 with podielSirky 0.25 gives x = 400; a square parent keeps the authored
    // place.
    const engine::Vec2 ciel = JeNaSirku(r) ? engine::Vec2{podielSirky * r.x, yNaSirku} : autorska_;
    const engine::Vec2 teraz = rt_->AnchoredPosition();
    if (teraz.x != ciel.x || teraz.y != ciel.y) rt_->SetAnchoredPosition(ciel);
}

}  // namespace game
