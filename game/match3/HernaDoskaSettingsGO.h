// The settings of one round: board size, kind of round, the target material and the round's materials in bin
// order. One sits on every map field and one on the main menu for the quick game; the scene builder fills the
// authored values before the component wakes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/core/TypMaterialuEnum.h"
#include "game/core/Match3Materialy.h"

namespace game {

class HernaDoskaSettingsGO : public engine::Component {
public:
    int sirkaDosky = 6;
    int vyskaDosky = 6;
    bool jeNaCas = false;
    bool jeNaPocet = true;
    // The round has a main material whose bin carries the player's marker.
    bool existujeHlavnyMaterial = true;
    TypMaterialuEnum vyhernyMaterial = TypMaterialuEnum::NEZNAMY;
    std::vector<Match3Materialy> herneMaterialy;

    void Awake() override;

    // Reloads the pictures and tints of every entry from the game's content; again whenever herneMaterialy is
    // replaced.
    void UpdatniNastavenia();
    void NacitajIkonyKociek();
    void NacitajPodfarbeniaKociek();
    void NacitajIkonyKocovMaterialov();
};

}  // namespace game
