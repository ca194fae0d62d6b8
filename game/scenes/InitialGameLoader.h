// The start-up scene's loader: on its first frame it loads "main", then the level of the player's progress,
// puts the view on the player's current field, brings in the main menu, starts the first-run welcome if it is
// still due, and unloads its own scene. Every run of the game enters its own logic here.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

class InitialGameLoader : public engine::Component {
public:
    // The sequence has begun (it runs once).
    bool started = false;
    // The level chosen for display.
    std::int32_t level = 0;
    // The scene name tried last.
    std::string levelName;

    void Start() override;

    void NacitajLevelie();
    void NastavKameru();
    void ZobrazBudTutorialAleboMenu();
    void SelfDelete();
};

}  // namespace game
