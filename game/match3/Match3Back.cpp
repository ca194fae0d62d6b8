// Leaving a round by its back button.
#include "game/match3/Match3Back.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/EventManager.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/Match3KoloGO.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/AnimationsMatch3Cont.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/SceneData.h"
#include "game/shell/SceneManager.h"

namespace game {

void Match3Back::OnEnable() {
    SceneManager::Instance().AddActiveWindow(SceneData::Instance().Match3String());
    EventManager::Instance().OnBackButtonPress.Subscribe(this, &Match3Back::Click);
}

void Match3Back::OnDisable() {
    SceneManager::Instance().RemoveActiveWindow(SceneData::Instance().Match3String());
    EventManager::Instance().OnBackButtonPress.Unsubscribe(this, &Match3Back::Click);
}

void Match3Back::Click() { NavratDoHry(); }

void Match3Back::NavratDoHry() {
    auto& okna = SceneManager::Instance();
    if (okna.IsModalWindowShowing() || okna.IsWindowShowing(SceneData::Instance().Match3SumarString())) return;

    auto& zvuk = SoundManager::Instance();
    zvuk.XClick();
    bool ajBack = false;
    switch (gameType) {
        case Match3GameType::QUICK:
            zvuk.SetMenuMusicState();
            break;
        case Match3GameType::MAP:
            zvuk.SetMapMusicState();
            ajBack = true;
            break;
        default:
            zvuk.SetNoneMusicState();
            break;
    }
    // The round is given up now, not when the screen has gone: a clock running out or a cascade coming to rest
    // during the exit must not end the round and credit it.
    if (auto* kolo = Match3KoloGO::Skript()) kolo->ZahodKolo();

    AnimationManager::Instance().PlayMatch3GameOut(
        ajBack, nullptr,
        [] {
            if (auto* doska = HernaDoskaGO::Skript) doska->ZapniGrid();
            if (auto* a = AnimationsMatch3Cont::skript; a && a->doskaAlphaGroup) a->doskaAlphaGroup->SetAlpha(0);
            if (auto* g = GameManagerGO::Instance(); g && g->Match3ObrazovkaGO())
                g->Match3ObrazovkaGO()->SetActive(false);
        },
        kVypniVstup, kZapniVstup);
}

}  // namespace game
