// The main menu's quick game: its five materials drawn from the authored candidates, and the round it opens
// over the menu. Part of the menu (MenuGO), kept beside the round it starts.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Extensions.h"
#include "game/core/GV.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/match3/Match3Back.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/AnimationsMatch3Cont.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/MenuGO.h"
#include "game/shell/PredkreslenieGO.h"

namespace game {

void MenuGO::MenuPlayGameClick() {
    if (!JeRychlaHraOdomknuta()) return ZamknutaRychlaHra();
    auto* doska = HernaDoskaGO::Skript;
    auto* gm = GameManagerGO::Instance();
    engine::GameObject* obrazovka = gm ? gm->Match3ObrazovkaGO() : nullptr;
    if (!doska || !obrazovka || !nastaveniaHryQuickGame) {
        engine::Log::Error("the quick game cannot start: the round screen or its settings are missing");
        return;
    }
    auto& zvuk = SoundManager::Instance();
    zvuk.DefaultUISound();
    zvuk.SetGame2MusicState();
    zvuk.SetGame2ProgressMusicState(0);
    VytvorNastaveniaQuickGame();
    // The round screen's pictures are made ready first (read back from the raster cache a few a frame), so the
    // frame it comes in with stays short.
    engine::Weak<MenuGO> ja(this);
    engine::Weak<engine::GameObject> obr(obrazovka);
    PredkreslenieGO::Priprav(*obrazovka, [ja, obr] {
        MenuGO* m = ja.Get();
        engine::GameObject* o = obr.Get();
        auto* d = HernaDoskaGO::Skript;
        if (!m || !o || !d || !m->nastaveniaHryQuickGame) return;
        o->SetActive(true);
        if (Match3Back::skript) Match3Back::skript->SetGameType(Match3GameType::QUICK);
        d->NastavHru(nullptr, m->nastaveniaHryQuickGame);
        AnimationManager::Instance().PlayMatch3GameIn(
            /*ajBack=*/false,
            [] {
                if (auto* a = AnimationsMatch3Cont::skript; a && a->doskaAlphaGroup) a->doskaAlphaGroup->SetAlpha(0);
            },
            nullptr, kVypniVstup, kZapniVstup);
    });
}

void MenuGO::VytvorNastaveniaQuickGame() {
    if (!nastaveniaHryQuickGame) return;
    if (!zalohaNastaveni) zalohaNastaveni = nastaveniaHryQuickGame->herneMaterialy;
    std::vector<Match3Materialy> pracovny;
    for (auto& m : *zalohaNastaveni) {
        m.ibaHlavnaIkona = true;
        // Tinted as in the fields: a player knows each material by its cube's colour as well as its icon.
        m.sPodfarbenim = true;
        pracovny.push_back(m);
    }
    int pocet = GV::Instance().QuickGamePocetMaterialov;
    for (int i = 0; i < pocet; ++i) Extensions::Shuffle(pracovny);
    if (static_cast<int>(pracovny.size()) < pocet)
        engine::Log::Error("the quick game has " + std::to_string(pracovny.size()) + " candidate materials, it needs " +
                           std::to_string(pocet));
    else
        pracovny.resize(static_cast<size_t>(pocet));
    nastaveniaHryQuickGame->herneMaterialy = std::move(pracovny);
    nastaveniaHryQuickGame->UpdatniNastavenia();
}

}  // namespace game
