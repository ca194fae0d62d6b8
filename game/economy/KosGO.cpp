// A warehouse bin: its display and the purchase of one capacity step.
#include "game/economy/KosGO.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Extensions.h"
#include "game/core/GV.h"
#include "game/economy/EkonomikaCisla.h"
#include "game/match3/Match3Cisla.h"
#include "game/persistence/DatabaseManager.h"
#include "game/persistence/SessionManager.h"
#include "game/services/RemoteAnalyticsManager.h"
#include "game/services/SoundManager.h"
#include "game/core/EventManager.h"

namespace game {

// The order of the tests decides when several flags are set: papier and kov together give PAPIER.
// With no flag the result is NEZNAMY, which NastavHodnoty and Awake handle separately.
TypMaterialuEnum KosGO::Material() const {
    if (papier) return TypMaterialuEnum::PAPIER;
    if (plast) return TypMaterialuEnum::PLAST;
    if (kov) return TypMaterialuEnum::KOV;
    if (sklo) return TypMaterialuEnum::SKLO;
    if (bio) return TypMaterialuEnum::BIO;
    if (ewaste) return TypMaterialuEnum::EWASTE;
    if (zmes) return TypMaterialuEnum::ZMES;
    if (textil) return TypMaterialuEnum::OBLECENIE;
    return TypMaterialuEnum::NEZNAMY;
}

// The step and price are read from GV once, on waking, so the material flag must be set by then.
// An unknown material gets 0 for both.
void KosGO::Awake() {
    const GV& gv = GV::Instance();
    switch (Material()) {
        case TypMaterialuEnum::PAPIER:
            hodnotaUpgradu = gv.UpgradeSkladuPapier, cenaUpgradu = gv.CenaUpgraduSkladuPapier;
            break;
        case TypMaterialuEnum::PLAST:
            hodnotaUpgradu = gv.UpgradeSkladuPlast, cenaUpgradu = gv.CenaUpgraduSkladuPlast;
            break;
        case TypMaterialuEnum::KOV:
            hodnotaUpgradu = gv.UpgradeSkladuKov, cenaUpgradu = gv.CenaUpgraduSkladuKov;
            break;
        case TypMaterialuEnum::SKLO:
            hodnotaUpgradu = gv.UpgradeSkladuSklo, cenaUpgradu = gv.CenaUpgraduSkladuSklo;
            break;
        case TypMaterialuEnum::BIO:
            hodnotaUpgradu = gv.UpgradeSkladuBio, cenaUpgradu = gv.CenaUpgraduSkladuBio;
            break;
        case TypMaterialuEnum::EWASTE:
            hodnotaUpgradu = gv.UpgradeSkladuEwaste, cenaUpgradu = gv.CenaUpgraduSkladuEwaste;
            break;
        case TypMaterialuEnum::ZMES:
            hodnotaUpgradu = gv.UpgradeSkladuZmes, cenaUpgradu = gv.CenaUpgraduSkladuZmes;
            break;
        case TypMaterialuEnum::OBLECENIE:
            hodnotaUpgradu = gv.UpgradeSkladuTextil, cenaUpgradu = gv.CenaUpgraduSkladuTextil;
            break;
        default:
            hodnotaUpgradu = 0, cenaUpgradu = 0;
            break;
    }
    NastavHodnoty();
}

// Repaints before listening, because dollars or stock may have changed while the bin was hidden.
void KosGO::OnEnable() {
    NastavHodnoty();
    EventManager::Instance().OnDollarsChange.Subscribe(this, &KosGO::NastavHodnoty);
}

void KosGO::OnDisable() { EventManager::Instance().OnDollarsChange.Unsubscribe(this, &KosGO::NastavHodnoty); }

float KosGO::ZaokruhliMnozstvo(float vstup) { return Zaokruhli2(vstup); }

// Repaints everything from the session and keeps no copy of the stock. An unknown material has no
// stock to ask for, so only the price and the icon are updated. Each part may be null.
void KosGO::NastavHodnoty() {
    auto& session = SessionManager::Instance();
    const TypMaterialuEnum m = Material();
    if (m != TypMaterialuEnum::NEZNAMY) {
        const float s = session.Sklad(m), max = session.MaxSklad(m);
        if (stav)
            stav->SetText(Extensions::CisloPreHraca(VseobecneCislo(ZaokruhliMnozstvo(s))) + "/" +
                          Extensions::CisloPreHraca(VseobecneCislo(ZaokruhliMnozstvo(max))) + " kg");
        if (napln) {
            // A stock of 28 in a capacity of 35 gives 0.8, just enough for amber; 40 in 35 is
            // clamped to 1 and shows red. A capacity of 0 counts as full, which also avoids the
            // division.
            const float podiel = max > 0 ? std::clamp(s / max, 0.0f, 1.0f) : 1.0f;
            // Only the right anchor moves, so the bar covers that share of its frame's width and
            // keeps its height.
            if (auto* rt = napln->GetRectTransform()) rt->SetAnchorMax({podiel, rt->AnchorMax().y});
            const unsigned farba = podiel >= 1.0f ? kFarbaPlno : podiel >= kSkoroPlny ? kFarbaSkoro : kFarbaVolno;
            napln->SetColor(engine::Color::Hex(farba));
        }
    }
    if (cena) cena->SetText(std::to_string(cenaUpgradu));
    // A balance equal to the price shows the icon at full strength, matching the test in Click,
    // which lets that purchase through.
    if (upgradeIkona) upgradeIkona->SetAlpha(session.Dollars() < cenaUpgradu ? 0.5f : 1.0f);
}

// Does nothing, not even a sound, when the dollars fall short. With 250 dollars, a price of 100
// and a step of 10, a capacity of 35 becomes 45 and 150 dollars remain. The price stays the same
// for the next step.
void KosGO::Click() {
    auto& session = SessionManager::Instance();
    if (session.Dollars() < cenaUpgradu) return;
    SoundManager::Instance().WarehouseRefilledClick();
    RemoteAnalyticsManager::Instance().UpgradnutieSkladu();
    const TypMaterialuEnum m = Material();
    {
        // The capacity and its price reach the file in one transaction.
        DatabaseManager::Davka davka;
        session.NastavMaxSklad(m, session.MaxSklad(m) + hodnotaUpgradu);
        session.Dollars(session.Dollars() - cenaUpgradu);
    }
    // Called directly so that the new capacity is shown without relying on the dollars event.
    NastavHodnoty();
}

}  // namespace game
