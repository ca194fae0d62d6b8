// The field notice shown before a field's round: a title, the instruction, the target and the reward.
#pragma once

#include "game/shell/NotificationManager.h"
#include "game/shell/ObrazovkaGO.h"

namespace engine {
class Label;
}

namespace game {

class PoleOznamGO : public ObrazovkaGO<PoleOznamGO> {
public:
    // Parts found by name when it first wakes: "Nadpis", "Popis", "CielText", "CielPocetKil", "OdmenaText",
    // "OdmenaPocet", "PokracovatText" and the button "Pokracovat".
    engine::Label *nadpis = nullptr, *popis = nullptr;
    engine::Label *cielText = nullptr, *cielPocetKil = nullptr;
    engine::Label *odmenaText = nullptr, *odmenaPocet = nullptr;
    engine::Label* pokracovat = nullptr;
    NotificationManager::PoleMessageContainer poleMessage;

    void Awake() override;
    void UkazPoleOznam(const NotificationManager::PoleMessageContainer& message);
    void Click();

protected:
    void NastavAnimZaciatok() override;
};

}  // namespace game
