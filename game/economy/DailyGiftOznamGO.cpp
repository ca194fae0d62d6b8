// The daily gift's notice.
#include "game/economy/DailyGiftOznamGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/SceneData.h"
#include "game/shell/SceneManager.h"

namespace game {

// The animator is reached through its static slot; when none is registered the start pose is
// skipped and only an error is logged.
void DailyGiftOznamGO::NastavAnimZaciatok() {
    if (auto* a = AnimationsDailyGiftOznamCont::skript)
        a->NastavAnimZaciatok();
    else
        engine::Log::Error("the daily-gift notice has no animator");
}

// Must run before each showing: besides the texts it clears zatvara_, which Click leaves set, so
// without this call the confirm button would stay dead on the next notice. Labels that were not
// handed over are skipped.
void DailyGiftOznamGO::NastavDailyGiftOznam(const std::string& nadpisText, const std::string& popisText,
                                            std::int32_t dolare, const std::string& pokracovatText, Callback akcia) {
    if (nadpis) nadpis->SetText(nadpisText);
    if (popis) popis->SetText(popisText);
    if (pocetDolarov) pocetDolarov->SetText(std::to_string(dolare));
    if (pokracovat) pokracovat->SetText(pokracovatText);
    onClick = std::move(akcia);
    zatvara_ = false;
}

void DailyGiftOznamGO::Click() {
    // One claim per notice, however often the button is pressed before it has gone.
    if (zatvara_) return;
    zatvara_ = true;
    SoundManager::Instance().DailyTipClick();
    AnimationManager::Instance().PlayDailyGiftOznamOut(
        nullptr,
        [this] {
            SceneManager::Instance().RemoveActiveWindow(SceneData::Instance().ModalDailyGiftOznamString());
            Owner().SetActive(false);
            // The callback is moved out and the member cleared before it runs, so a callback that
            // sets up a new notice does not have its own onClick wiped afterwards.
            Callback akcia = std::move(onClick);
            onClick = nullptr;
            Zavolaj(akcia);
        },
        kVypniVstup, kZapniVstup);
}

}  // namespace game
