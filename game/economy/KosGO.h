// One material's bin on the warehouse screen: stock and capacity ("12,5/35 kg"), a fill gauge that turns amber
// and then red as the store fills (kilograms above capacity are lost when a round is credited), the price of one
// capacity step, and the upgrade icon, half transparent while the eco-dollars do not reach the price.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/core/TypMaterialuEnum.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine

namespace game {

class KosGO : public engine::Component {
public:
    // Which material the bin shows; exactly one is set in the scene (the first in this order counts).
    bool papier = false, plast = false, kov = false, sklo = false, bio = false, ewaste = false, zmes = false,
         textil = false;
    engine::Label* stav = nullptr;
    engine::Label* cena = nullptr;
    engine::CanvasGroup* upgradeIkona = nullptr;
    // The gauge: the bar inside its frame, sized to stock / capacity.
    engine::Image* napln = nullptr;
    std::int32_t cenaUpgradu = 0;
    float hodnotaUpgradu = 0;

    TypMaterialuEnum Material() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void NastavHodnoty();
    static float ZaokruhliMnozstvo(float vstup);
    // Buys one capacity step (the bin's upgrade button).
    void Click();

    // Gauge colours: plenty of room, nearly full (from 80 %), full.
    static constexpr unsigned kFarbaVolno = 0x5fb547, kFarbaSkoro = 0xf2a81c, kFarbaPlno = 0xd9332b;
    static constexpr float kSkoroPlny = 0.8f;
};

}  // namespace game
