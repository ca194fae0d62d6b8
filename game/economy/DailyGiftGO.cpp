// The daily gift: the button's look, the tap that opens the notice and the claim.
#include "game/economy/DailyGiftGO.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GV.h"
#include "game/core/Randomer.h"
#include "game/economy/DailyGiftOznamGO.h"
#include "game/core/VelkePismena.h"
#include "game/persistence/DatabaseManager.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/SettingsManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/KratkaSpravaGO.h"
#include "game/shell/SceneData.h"
#include "game/shell/SceneManager.h"
#include "game/shell/UITextManager.h"

namespace game {
namespace {

// Offers the daily gift and pays it out in two steps. Click fixes the amount and the text, opens
// the notice and hands it a callback; once the notice has closed, the callback runs Uplatni, which
// writes the claim to the session and redraws the button. Whether a gift is due is asked of the
// session anew each time, so the button keeps no state of its own about it.
const std::string& NahodnyZaznam(const std::vector<std::string>& zoznam) {
    // Static because the function returns a reference, which must still be valid after the call
    // when the list is empty.
    static const std::string prazdny;
    if (zoznam.empty()) return prazdny;
    return zoznam[static_cast<size_t>(Randomer::Instance().Next(static_cast<std::int32_t>(zoznam.size())))];
}

}  // namespace

// With a start of 100 and a step of 5, a player with 3 earlier claims gets 100 + 5 * 3 = 115. The
// product is formed in 64 bits so that the range check below sees the true value.
std::int32_t DailyGiftGO::SumaDalsiehoDarceka() {
    const GV& gv = GV::Instance();
    const std::int64_t suma = static_cast<std::int64_t>(gv.InitialPocetGiftovanychDolarov) +
                              static_cast<std::int64_t>(gv.PrirastokGiftovanychDolarov) *
                                  SessionManager::Instance().PocetUplatneniDailyGiftu();
    // A count edited into the millions must not wrap into a negative gift.
    return suma > INT32_MAX ? INT32_MAX : suma < 0 ? 0 : static_cast<std::int32_t>(suma);
}

void DailyGiftGO::Awake() {
    SkriptSlot<DailyGiftGO>::Awake();
    auto& o = Owner();
    dailyGiftRect = o.GetComponent<engine::RectTransform>();
    doska = o.GetComponent<engine::Image>();
}

void DailyGiftGO::OnEnable() { UpdatniVizual(); }

void DailyGiftGO::UpdatniVizual() {
    const bool dostupny = SessionManager::Instance().DaSaUplatnitDailyGift();
    for (engine::Image* obrazok : {doska, piktogram}) {
        if (!obrazok) continue;
        // White resets tint and alpha together; the faded case touches alpha alone, 125 / 255 or
        // about 0.49.
        if (dostupny)
            obrazok->SetColor(engine::Color::White());
        else
            obrazok->SetAlpha(kAlfaNedostupny);
    }
}

std::string DailyGiftGO::CasDoDalsiehoDarceka() {
    const std::int64_t zostava =
        SessionManager::Instance().DatumUplatneniaDailyGiftu().ToUnix() + 86400 - engine::Clock::UtcNowUnix();
    // Whole minutes, rounded up: "0:01" in the last minute, never "0:00" before the gift is due.
    const std::int64_t minuty = zostava <= 0 ? 0 : (zostava + 59) / 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(minuty / 60),
                  static_cast<long long>(minuty % 60));
    return buf;
}

void DailyGiftGO::Click() {
    if (!SessionManager::Instance().DaSaUplatnitDailyGift()) {
        // Claimed today: the tap says when the next one comes.
        if (SceneManager::Instance().IsModalWindowShowing()) return;
        SoundManager::Instance().DefaultUISound();
        KratkaSpravaGO::Ukaz(
            DoplnDoTextu(UITextManager::Instance().CL().dalsiDarcekText, "XYT", CasDoDalsiehoDarceka()));
        return;
    }
    DailyGiftOznamGO* oznam = DailyGiftOznamGO::skript;
    if (!oznam) {
        engine::Log::Error("the daily gift cannot be shown: there is no gift notice");
        return;
    }
    SoundManager::Instance().DailyGiftClick();
    const std::int32_t suma = SumaDalsiehoDarceka();
    const auto& cl = UITextManager::Instance().CL();
    const bool fakt = SettingsManager::Instance().WasEcoTipShownLastTime();
    const std::string& nadpis = fakt ? cl.vedeliSteZeText : cl.ecoHeroTipText;
    const std::string& popis = NahodnyZaznam(fakt ? cl.ecoVedeliSte : cl.ecoTipy);

    oznam->Owner().SetActive(true);
    SceneManager::Instance().AddActiveWindow(SceneData::Instance().ModalDailyGiftOznamString());
    engine::Weak<DailyGiftGO> ja(this);
    oznam->NastavDailyGiftOznam(nadpis, popis, suma, NaVelkeInvariant(cl.ziskajDailyOdmenu), [ja, suma] {
        if (DailyGiftGO* g = ja.Get())
            g->Uplatni(suma);
        else
            engine::Log::Warning("the daily-gift button went away before the claim");
    });
    AnimationManager::Instance().PlayDailyGiftOznamIn(nullptr, nullptr, kVypniVstup, kZapniVstup);
}

void DailyGiftGO::Uplatni(std::int32_t suma) {
    auto& session = SessionManager::Instance();
    {
        // The claim's time, its dollars and the claim count reach the file in one transaction.
        DatabaseManager::Davka davka;
        session.DatumUplatneniaDailyGiftu(engine::Clock::UtcNow());
        const std::int64_t dolare = static_cast<std::int64_t>(session.Dollars()) + suma;
        session.Dollars(dolare > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(dolare));
        session.PocetUplatneniDailyGiftu(session.PocetUplatneniDailyGiftu() + 1);
    }
    // Which kind of text the next notice shows lives in the preference store, which cannot join that
    // transaction: it changes after the claim is safe, so a kill between costs no gift, only the alternation.
    auto& settings = SettingsManager::Instance();
    settings.WasEcoTipShownLastTime(!settings.WasEcoTipShownLastTime());
    UpdatniVizual();
    SoundManager::Instance().EcoDollarAdded();
}

}  // namespace game
