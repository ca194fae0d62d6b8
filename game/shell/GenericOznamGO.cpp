// The generic notice.
#include "game/shell/GenericOznamGO.h"

#include "engine/ui/Label.h"
#include "game/core/VelkePismena.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/OznamCasti.h"
#include "game/shell/UITextManager.h"

namespace game {

void GenericOznamGO::Awake() {
    ObrazovkaGO<GenericOznamGO>::Awake();
    auto& o = Owner();
    popis = CastOznamu<engine::Label>(o, "Popis");
    pokracovat = CastOznamu<engine::Label>(o, "PokracovatText");
    NaviazTlacidloOznamu(o, "Pokracovat", [this] { Click(); });
}

void GenericOznamGO::NastavAnimZaciatok() {
    if (auto* a = AnimationsGenericOznamCont::skript) a->NastavAnimZaciatok();
}

void GenericOznamGO::UkazGenericOznam(const NotificationManager::GenericMessageContainer& message) {
    genericMessage = message;
    if (popis) popis->SetText(genericMessage.text);
    if (pokracovat) pokracovat->SetText(NaVelkeInvariant(UITextManager::Instance().CL().OkText));
}

void GenericOznamGO::Click() {
    SoundManager::Instance().XClick();
    EventManager::Instance().GenericMessageFinished(genericMessage.id);
}

}  // namespace game
