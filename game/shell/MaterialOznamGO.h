// The material notice: a title, a text, the material's main picture and three small ones.
#pragma once

#include "game/shell/NotificationManager.h"
#include "game/shell/ObrazovkaGO.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace game {

class FitImageToRect;

class MaterialOznamGO : public ObrazovkaGO<MaterialOznamGO> {
public:
    // Parts found by name when it first wakes: "Nadpis", "Popis", "HlavnaIkona", "Ikona1".."Ikona3" (each with
    // its fitter), "PokracovatText" and the button "Pokracovat".
    engine::Label* nadpis = nullptr;
    engine::Label* popis = nullptr;
    engine::Image *hlavnaIkona = nullptr, *ikona1 = nullptr, *ikona2 = nullptr, *ikona3 = nullptr;
    FitImageToRect *hlavnaIkonaFitter = nullptr, *ikona1Fitter = nullptr, *ikona2Fitter = nullptr,
                   *ikona3Fitter = nullptr;
    engine::Label* pokracovat = nullptr;
    NotificationManager::MaterialMessageContainer materialMessage;

    void Awake() override;
    void UkazMaterialOznam(const NotificationManager::MaterialMessageContainer& message);
    void Click();

protected:
    void NastavAnimZaciatok() override;
};

}  // namespace game
