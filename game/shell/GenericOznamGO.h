// The generic notice: a text and a confirming button, over everything else. Also a question with two answers.
#pragma once

#include "game/shell/NotificationManager.h"
#include "game/shell/OznamGO.h"

namespace engine {
class Button;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class GenericOznamGO : public OznamGO<GenericOznamGO> {
public:
    static constexpr const char* kDruh = "generic";
    using Sprava = NotificationManager::GenericMessageContainer;

    // Parts, handed over by its row of the notice kinds: "Popis", "PokracovatText" and the confirming button
    // "Pokracovat" (its rectangle: a question puts it aside).
    engine::Label* popis = nullptr;
    engine::Label* pokracovat = nullptr;
    engine::RectTransform* pokracovatTlacidlo = nullptr;
    // The second answer of a question ("Druhe", its caption "DruheText"; optional); hidden for a plain notice.
    engine::Button* druhe = nullptr;
    engine::Label* druheText = nullptr;
    NotificationManager::GenericMessageContainer genericMessage;

    void UkazGenericOznam(const NotificationManager::GenericMessageContainer& message);
    void Ukaz(const Sprava& m) { UkazGenericOznam(m); }
    const Sprava& Zobrazena() const { return genericMessage; }
    // The confirming button.
    void Click();
    // The second answer of a question.
    void ClickDruhe();
};

}  // namespace game
