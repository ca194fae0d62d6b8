// One material row of a project's summary: the material's icon, the kilograms it takes, and either the pay button
// (paying takes the kilograms out of the warehouse for good) or the paid mark.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/core/TypMaterialuEnum.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace game {

class FitImageToRect;

class ProjektMaterialGO : public engine::Component {
public:
    engine::Label* pouzit = nullptr;
    engine::Image* ikona = nullptr;
    FitImageToRect* ikonaFitter = nullptr;
    engine::Label* pocetKil = nullptr;
    // What the warehouse holds of the material, under what the project takes ("you have 0.46 kg"); empty once
    // the row is paid.
    engine::Label* mamKil = nullptr;
    engine::GameObject* drievkoNaKupu = nullptr;
    engine::GameObject* kupenePiktogram = nullptr;

    std::int32_t projektId = 0;
    TypMaterialuEnum material = TypMaterialuEnum::NEZNAMY;
    float pocetNutnychNazbieranychKil = 0;  // rounded to hundredths
    bool jeMaterialSplneny = false;

    void NastavMaterialProjektu(std::int32_t projektId, TypMaterialuEnum material, float pocetNutnychKil);
    // The pay button.
    void Click();

private:
    void UkazZasobu();
    float nezaokruhleneKila_ = 0;
};

}  // namespace game
