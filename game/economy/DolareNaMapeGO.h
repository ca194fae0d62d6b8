// The eco-dollar balance on the map's UI: the player sees what a project would cost them without going back to
// the menu. Follows every change of the dollars while shown.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class DolareNaMapeGO : public engine::Component {
public:
    // "MapaDolareText", found when it wakes.
    engine::Label* text = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refreshni();
};

}  // namespace game
