// The generic notice: a text and a confirming button, over everything else.
#pragma once

#include "game/shell/NotificationManager.h"
#include "game/shell/ObrazovkaGO.h"

namespace engine {
class Button;
class Label;
}

namespace game {

class GenericOznamGO : public ObrazovkaGO<GenericOznamGO> {
public:
    // Parts found by name when it first wakes: "Popis", "PokracovatText" and the button "Pokracovat".
    engine::Label* popis = nullptr;
    engine::Label* pokracovat = nullptr;
    // The second answer of a question ("Druhe", its caption "DruheText"); hidden for a plain notice.
    engine::Button* druhe = nullptr;
    engine::Label* druheText = nullptr;
    NotificationManager::GenericMessageContainer genericMessage;

    void Awake() override;
    void UkazGenericOznam(const NotificationManager::GenericMessageContainer& message);
    // The confirming button.
    void Click();
    // The second answer of a question.
    void ClickDruhe();

protected:
    void NastavAnimZaciatok() override;
};

}  // namespace game
