// One material of a round: which material, how its cubes look, and the pictures the settings loader fills in.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/core/TypMaterialuEnum.h"

namespace game {

struct Match3Materialy {
    TypMaterialuEnum matchHodnota = TypMaterialuEnum::NEZNAMY;
    // Its cubes show only the material's main icon instead of a random icon of its set.
    bool ibaHlavnaIkona = false;
    // Its cubes get the material's tint; otherwise they stay white.
    bool sPodfarbenim = true;

    // Filled by HernaDoskaSettingsGO::UpdatniNastavenia.
    std::vector<engine::Sprite> ikony;
    engine::Color podfarbenieKocky = engine::Color::White();
    engine::Sprite ikonaKosa;
};

}  // namespace game
