// The map's other buttons follow the back button.
#include "game/map/MapaUIGO.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Keeps a row of buttons in step with the back button: Awake records the authored places, and
// Nasleduj adds the back button's vertical shift to each follower's own. Awake must run before the
// slide starts, since it takes the current place as the resting one.
void MapaUIGO::Awake() {
    rect_ = Owner().GetComponent<engine::RectTransform>();
    if (rect_) hore_ = rect_->AnchoredPosition();
    miesta_.clear();
    // A null follower still gets an entry, so both lists share their indexes.
    for (auto* r : nasledovnici) miesta_.push_back(r ? r->AnchoredPosition() : engine::Vec2{});
}

void MapaUIGO::OnEnable() {
    for (auto* r : nasledovnici)
        if (r) r->Owner().SetActive(true);
    Nasleduj();
}

void MapaUIGO::OnDisable() {
    for (auto* r : nasledovnici)
        if (r) r->Owner().SetActive(false);
}

void MapaUIGO::LateUpdate() { Nasleduj(); }

void MapaUIGO::Nasleduj() {
    if (!rect_) return;
    const float dy = rect_->AnchoredPosition().y - hore_.y;
    for (size_t i = 0; i < nasledovnici.size() && i < miesta_.size(); ++i) {
        engine::RectTransform* r = nasledovnici[i];
        if (!r) continue;
        const engine::Vec2 ciel{miesta_[i].x, miesta_[i].y + dy};
        const engine::Vec2 teraz = r->AnchoredPosition();
        // Written only on a difference, so resting buttons are not set again every frame.
        if (teraz.x != ciel.x || teraz.y != ciel.y) r->SetAnchoredPosition(ciel);
    }
}

}  // namespace game
