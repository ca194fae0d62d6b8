// The field notice shown before a field's round: a title, the instruction, the target and the reward.
#pragma once

#include "game/shell/NotificationManager.h"
#include "game/shell/OznamGO.h"

namespace engine {
class Label;
}

namespace game {

class PoleOznamGO : public OznamGO<PoleOznamGO> {
public:
    static constexpr const char* kDruh = "pole";
    using Sprava = NotificationManager::PoleMessageContainer;

    // Parts, handed over by its row of the notice kinds: "Nadpis", "Popis", "CielText", "CielPocetKil",
    // "OdmenaText", "OdmenaPocet", "PokracovatText"; the row binds the button "Pokracovat".
    engine::Label *nadpis = nullptr, *popis = nullptr;
    engine::Label *cielText = nullptr, *cielPocetKil = nullptr;
    engine::Label *odmenaText = nullptr, *odmenaPocet = nullptr;
    engine::Label* pokracovat = nullptr;
    NotificationManager::PoleMessageContainer poleMessage;

    void UkazPoleOznam(const NotificationManager::PoleMessageContainer& message);
    void Ukaz(const Sprava& m) { UkazPoleOznam(m); }
    const Sprava& Zobrazena() const { return poleMessage; }
    void Click();
};

}  // namespace game
