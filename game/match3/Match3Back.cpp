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
#include "game/shell/EventManagerGO.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/NotificationManager.h"
#include "game/shell/UITextManager.h"
#include "game/shell/SceneData.h"
#include "game/shell/SceneManager.h"

namespace game {

void Match3Back::OnEnable() {
    SceneManager::Instance().AddActiveWindow(SceneData::Instance().Match3String());
    EventManager::Instance().OnBackButtonPress.Subscribe(this, &Match3Back::Click);
}

void Match3Back::Update() {
    if (!otazkaCaka_) return;
    auto* kolo = Match3KoloGO::Skript();
    if (!kolo || kolo->JeKoniec()) {
        otazkaCaka_ = false;  // the round ended meanwhile: its summary answers
        return;
    }
    auto* doska = HernaDoskaGO::Skript;
    auto* brana = EventManagerGO::Instance();
    if (SceneManager::Instance().IsModalWindowShowing() || (doska && doska->JeZaneprazdnena()) ||
        (brana && !brana->JeEventSystemZapnuty()))
        return;
    otazkaCaka_ = false;
    Opytaj();
}

void Match3Back::OnDisable() {
    otazkaCaka_ = false;
    SceneManager::Instance().RemoveActiveWindow(SceneData::Instance().Match3String());
    EventManager::Instance().OnBackButtonPress.Unsubscribe(this, &Match3Back::Click);
}

void Match3Back::Click() { NavratDoHry(); }

void Match3Back::NavratDoHry() {
    auto& okna = SceneManager::Instance();
    if (okna.IsModalWindowShowing() || okna.IsWindowShowing(SceneData::Instance().Match3SumarString())) return;
    auto* kolo = Match3KoloGO::Skript();
    if (kolo && !kolo->JeKoniec() && NieconazbieraneVKole()) {
        SoundManager::Instance().XClick();
        otazkaCaka_ = true;
        Update();
        return;
    }
    Odid();
}

void Match3Back::Opytaj() {
    if (auto* kolo = Match3KoloGO::Skript()) {
        const auto& cl = UITextManager::Instance().CL();
        // The round stands still while the player decides; keeping on plays it on from where it stood.
        kolo->Pozastav(true);
        engine::Weak<Match3Back> ja(this);
        NotificationManager::Instance().ShowGenericQuestionToUser(
            cl.otazkaOdistZKola, cl.otazkaHratDalej,
            [] {
                if (auto* k = Match3KoloGO::Skript()) k->Pozastav(false);
            },
            cl.otazkaOdist,
            [ja] {
                // Given up before it may go on: a cascade that came to rest under the question is not judged.
                if (Match3Back* b = ja.Get(); b && b->Owner().ActiveInHierarchy()) b->Odid();
                else if (auto* k = Match3KoloGO::Skript()) k->Pozastav(false);
            });
    }
}

bool Match3Back::NieconazbieraneVKole() {
    auto* doska = HernaDoskaGO::Skript;
    if (!doska) return false;
    for (const auto& [material, pocet] : doska->pozbieraneSmetiKuHodnote)
        if (pocet > 0) return true;
    return false;
}

void Match3Back::Odid() {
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
