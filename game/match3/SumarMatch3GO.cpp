// The round's summary and the way back from it.
#include "game/match3/SumarMatch3GO.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/Extensions.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/Match3Back.h"
#include "game/match3/Match3Cisla.h"
#include "game/persistence/AvatarHlava.h"
#include "game/core/VelkePismena.h"
#include "game/persistence/SessionManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/AnimationsMatch3Cont.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/SceneData.h"
#include "game/shell/SceneManager.h"
#include "game/shell/UITextManager.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/NotificationManager.h"
#include "game/persistence/TutorialsManager.h"

namespace game {

void SumarMatch3GO::Awake() { ObrazovkaGO<SumarMatch3GO>::Awake(); }

void SumarMatch3GO::OnEnable() { SceneManager::Instance().AddActiveWindow(SceneData::Instance().Match3SumarString()); }

void SumarMatch3GO::OnDisable() {
    SceneManager::Instance().RemoveActiveWindow(SceneData::Instance().Match3SumarString());
}

void SumarMatch3GO::NastavAnimZaciatok() {
    if (auto* a = AnimationsMatch3SumarCont::skript)
        a->NastavAnimZaciatok();
    else
        engine::Log::Error("the round summary has no animator");
}

float SumarMatch3GO::ZaokruhliMnozstvo(float vstup) { return Zaokruhli2(vstup); }

void SumarMatch3GO::NastavSumar(const Sumar& sumar) {
    auto& texty = UITextManager::Instance();
    const auto& cl = texty.CL();
    if (pokracovat) pokracovat->SetText(NaVelkeInvariant(cl.OkText));

    engine::Sprite avatar = AvatarHlavaKruh();
    // A bin the round did not use is left out as a whole (picture, amount and marker), so the row closes up.
    for (int k = 0; k < kPocetKosov; ++k)
        if (kosObjekt[k]) kosObjekt[k]->SetActive(false);
    for (int k = 0; k < kPocetKosov; ++k) {
        const Sumar::Kos& jeden = sumar.kose[k];
        if (!jeden.obrazok.Valid()) continue;
        if (kosObjekt[k]) kosObjekt[k]->SetActive(true);
        if (kos[k]) kos[k]->SetSprite(jeden.obrazok);
        if (mnozstvoKosa[k])
            mnozstvoKosa[k]->SetText(Extensions::CisloPreHraca(FormatujKila(ZaokruhliMnozstvo(jeden.kila))));
        if (zobakAvatar[k]) zobakAvatar[k]->SetSprite(avatar);
        if (zobak[k]) zobak[k]->SetActive(jeden.jeHlavny);
    }

    if (rekord) rekord->Owner().SetActive(false);
    if (pochvala) pochvala->SetText(NaVelkeInvariant(texty.VyberNahodnuPochvalu()));
    jeOdmenaPeniaze = sumar.jeOdmenaDolare;
    jeOdmenaKila = sumar.jeOdmenaKila;
    if (sumar.jeOdmenaDolare) {
        if (odmenaKila) odmenaKila->SetActive(false);
        if (odmenaPeniaze) odmenaPeniaze->SetActive(true);
        if (pocetPenazi) pocetPenazi->SetText(std::to_string(sumar.pocetDolarov));
        if (popisPochvaly) popisPochvaly->SetText(cl.popisPochvalyDolare);
    } else if (sumar.jeOdmenaKila) {
        if (odmenaPeniaze) odmenaPeniaze->SetActive(false);
        if (odmenaKila) odmenaKila->SetActive(true);
        if (pocetKil)
            pocetKil->SetText(Extensions::CisloPreHraca(FormatujKila(ZaokruhliMnozstvo(sumar.pocetKil))) + " kg");
        if (popisPochvaly) popisPochvaly->SetText(cl.popisPochvalyKila);
    }
}

void SumarMatch3GO::NastavRekord(bool novyRekord, float najlepsi) {
    if (!rekord) return;
    const auto& cl = UITextManager::Instance().CL();
    rekord->SetText(novyRekord ? cl.novyRekordText
                               : DoplnDoTextu(cl.rekordNaPrekonanieText, "XYN", FormatujKila(ZaokruhliMnozstvo(najlepsi))));
    rekord->Owner().SetActive(true);
}

void SumarMatch3GO::Click() {
    auto& zvuk = SoundManager::Instance();
    zvuk.XClick();
    Match3GameType typ = Match3Back::skript ? Match3Back::skript->GameType() : Match3GameType::QUICK;
    if (typ == Match3GameType::MAP)
        zvuk.SetMapMusicState();
    else
        zvuk.SetMenuMusicState();

    // The two screens leave together, and what follows (a tutorial, the flight, the closing message) waits for
    // both. Neither turns input back on: the round screen outlasts the summary, and had it turned input on at
    // its end, the player could tap the map in the middle of the flight. Input comes back with the next step.
    auto zostava = std::make_shared<int>(2);
    auto potom = std::make_shared<Callback>();
    auto jedenSkoncil = [zostava, potom] {
        if (--*zostava == 0) Zavolaj(*potom);
    };

    auto& anim = AnimationManager::Instance();
    anim.PlayMatch3GameOut(
        /*ajBack=*/true, nullptr,
        [jedenSkoncil] {
            if (auto* doska = HernaDoskaGO::Skript) doska->ZapniGrid();
            if (auto* a = AnimationsMatch3Cont::skript; a && a->doskaAlphaGroup) a->doskaAlphaGroup->SetAlpha(0);
            if (auto* g = GameManagerGO::Instance(); g && g->Match3ObrazovkaGO()) g->Match3ObrazovkaGO()->SetActive(false);
            jedenSkoncil();
        },
        kVypniVstup, kNechajVypnuty);

    const bool bolaPoleVyhrane = jeOdmenaPeniaze;
    *potom = [bolaPoleVyhrane] {
        // Both exits leave the transitions' hold on at their end; it goes here, or passes to the flight.
        if (!bolaPoleVyhrane) return EventManagerGO::ZapniVstup(drzanie::kPrechod);
        const int pocet = SessionManager::Instance().PocetZodpovedanychPolicok();
        if (pocet == SceneManager::Instance().PocetPolicokNaMape()) {
            // The end of the map: the closing message, and the view stays where the last field is.
            EventManagerGO::ZapniVstup(drzanie::kPrechod);
            NotificationManager::Instance().ShowGenericMessageToUser(UITextManager::Instance().CL().finalneUkoncenieHry);
            return;
        }
        auto let = [] {
            // Input stays off under the flow's own hold until the flight's end lets go of it.
            EventManagerGO::VypniVstup(drzanie::kLetNaDalsie);
            EventManagerGO::ZapniVstup(drzanie::kPrechod);
            if (NavratNaMapu* mapa = NavratNaMapu::Kamera()) {
                // The flight keeps input off from here until the marker stands on the next field.
                mapa->ZamierKameruNaNajblizsiePole(/*animovat=*/true, nullptr, nullptr);
            } else {
                engine::Log::Warning("no map camera to aim at the next field");
                EventManagerGO::ZapniVstup(drzanie::kLetNaDalsie);
            }
        };
        if (pocet == 4 && TutorialsManager::Instance().MozemUkazatTutorialProjekt()) {
            // The player reads and confirms the tutorial, so input comes back for it; the flight follows.
            EventManagerGO::ZapniVstup(drzanie::kPrechod);
            TutorialsManager::Instance().ZobrazTutorialProjektu([let] {
                let();
            });
            return;
        }
        let();
    };
    anim.PlayMatch3SumarOut(
        nullptr,
        [this, jedenSkoncil] {
            Owner().SetActive(false);
            jedenSkoncil();
        },
        kVypniVstup, kNechajVypnuty);
}

// The screen registry's getter for this screen, here where the screen's class is known.
engine::GameObject* GameManagerGO::Match3SumarObrazovkaGO() const { return Obrazovka<SumarMatch3GO>(); }

}  // namespace game
