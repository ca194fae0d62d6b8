// The material notice: a title, a text, the material's main picture and three small ones.
#pragma once

#include "game/shell/NotificationManager.h"
#include "game/shell/OznamGO.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace game {

class FitImageToRect;

class MaterialOznamGO : public OznamGO<MaterialOznamGO> {
public:
    static constexpr const char* kDruh = "material";
    using Sprava = NotificationManager::MaterialMessageContainer;

    // Parts, handed over by its row of the notice kinds: "Nadpis", "Popis", "HlavnaIkona", "Ikona1".."Ikona3"
    // (each with its fitter), "PokracovatText"; the row binds the button "Pokracovat".
    engine::Label* nadpis = nullptr;
    engine::Label* popis = nullptr;
    engine::Image *hlavnaIkona = nullptr, *ikona1 = nullptr, *ikona2 = nullptr, *ikona3 = nullptr;
    FitImageToRect *hlavnaIkonaFitter = nullptr, *ikona1Fitter = nullptr, *ikona2Fitter = nullptr,
                   *ikona3Fitter = nullptr;
    engine::Label* pokracovat = nullptr;
    NotificationManager::MaterialMessageContainer materialMessage;

    void UkazMaterialOznam(const NotificationManager::MaterialMessageContainer& message);
    void Ukaz(const Sprava& m) { UkazMaterialOznam(m); }
    const Sprava& Zobrazena() const { return materialMessage; }
    void Click();
};

}  // namespace game
