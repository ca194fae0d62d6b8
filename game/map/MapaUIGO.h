// The map's UI beside its back button (the daily-gift button): shown while the back button is shown, and
// sliding in and out with it, so the map's controls arrive and leave together. Sits on the back button.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

class MapaUIGO : public engine::Component {
public:
    // The buttons that follow the back button, set by the scene builder.
    std::vector<engine::RectTransform*> nasledovnici;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Puts the followers where the back button's slide has brought it (also done every frame while shown).
    void Nasleduj();

private:
    engine::RectTransform* rect_ = nullptr;
    engine::Vec2 hore_{};               // the back button's authored place
    std::vector<engine::Vec2> miesta_;  // the followers' authored places
};

}  // namespace game
