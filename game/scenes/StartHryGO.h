// The start-up scene's loader until the map's start-up sequence takes its place: on its first frame it loads
// "main", lets the screens take their first frame (each hides itself then), shows the main menu with its
// entrance transition (input off meanwhile) and unloads its own scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class StartHryGO : public engine::Component {
public:
    // The sequence has begun (it runs once).
    bool started = false;

    void Start() override;

private:
    engine::Routine Postupnost();
    bool mainNacitana_ = false;
};

}  // namespace game
