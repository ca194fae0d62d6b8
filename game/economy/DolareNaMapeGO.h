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
    // "MapaDolareText", handed over by its builder.
    engine::Label* text = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Refreshni();
};

}  // namespace game
