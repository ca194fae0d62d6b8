// A level's limit marker: the left one and the right one keep the view's edges between them, by writing how far
// the view's centre may go in the level while the level loads.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CameraLimitTrojlevelu : public engine::Component {
public:
    bool pravyLimit = false;
    bool lavyLimit = false;

    void Awake() override;
};

}  // namespace game
