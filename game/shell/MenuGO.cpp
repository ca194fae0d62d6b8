// The main menu and the router's reaction to its buttons. The quick game's start, which opens a round, is in
// game/match3/RychlaHraZMenu.cpp.
#include "game/shell/MenuGO.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/core/EventManager.h"
#include "game/core/GV.h"
#include "game/persistence/AvatarHlava.h"
#include "game/core/VelkePismena.h"
#include "game/persistence/SessionManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/KratkaSpravaGO.h"
#include "game/shell/PredkreslenieGO.h"
#include "game/shell/SceneData.h"
#include "game/shell/SceneManager.h"
#include "game/shell/UITextManager.h"

namespace game {
namespace {

engine::Color SAlfou(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace

// The comparison is inclusive: with a threshold of 4, a count of 3 keeps the quick game closed and
// 4 opens it. The count is read from the session on each call, so the answer is current even when
// the painted lock is not.
bool MenuGO::JeRychlaHraOdomknuta() {
    return SessionManager::Instance().PocetZodpovedanychPolicok() >=
           GV::Instance().InitialPocetPolicokNaOdomknutieQuickPlayu;
}

void MenuGO::Awake() {
    ObrazovkaGO<MenuGO>::Awake();
    alphaGroup = Owner().GetComponent<engine::CanvasGroup>();
    if (rychlaHraDrievko) {
        rychlaHraDrievkoFarba = SAlfou(rychlaHraDrievko->GetColor(), 1.0f);
        rychlaHraDrievkoPriesvitnaFarba = SAlfou(rychlaHraDrievko->GetColor(), 0.5f);
    }
    if (rychlaHra) {
        rychlaHraTextFarba = SAlfou(rychlaHra->GetColor(), 1.0f);
        rychlaHraTextPriesvitnaFarba = SAlfou(rychlaHra->GetColor(), 0.5f);
    }
}

void MenuGO::Start() {
    // The entrance transition brings the menu in.
    if (alphaGroup) alphaGroup->SetAlpha(0);
    RefreshniStrings();
    ObrazovkaGO<MenuGO>::Start();
}

void MenuGO::OnEnable() {
    SceneManager::Instance().AddActiveWindow(SceneData::Instance().MenuString());
    auto& bus = EventManager::Instance();
    bus.OnSystemLanguageChange.Subscribe(this, &MenuGO::RefreshniStrings);
    bus.OnDollarsChange.Subscribe(this, &MenuGO::RefreshniStrings);
    bus.OnAvatarChange.Subscribe(this, &MenuGO::ZmenaAvatara);
    // Changes raised while the menu was disabled did not reach it, so everything is repainted on
    // return. This also updates the quick-game lock, for which the menu subscribes to no event of
    // its own.
    RefreshniStrings();
}

// Mirrors OnEnable entry by entry. A subscription added there needs its counterpart here, or a
// hidden menu would keep reacting and be subscribed again when it is next shown.
void MenuGO::OnDisable() {
    SceneManager::Instance().RemoveActiveWindow(SceneData::Instance().MenuString());
    auto& bus = EventManager::Instance();
    bus.OnSystemLanguageChange.Unsubscribe(this, &MenuGO::RefreshniStrings);
    bus.OnDollarsChange.Unsubscribe(this, &MenuGO::RefreshniStrings);
    bus.OnAvatarChange.Unsubscribe(this, &MenuGO::ZmenaAvatara);
}

void MenuGO::RefreshniStrings() {
    ZmenaAvatara();
    const auto& cl = UITextManager::Instance().CL();
    if (rychlaHra) rychlaHra->SetText(NaVelkeInvariant(cl.mainHra));
    if (mapa) mapa->SetText(NaVelkeInvariant(cl.mainMapa));
    if (dolare) dolare->SetText(std::to_string(SessionManager::Instance().Dollars()));
    bool otvorena = JeRychlaHraOdomknuta();
    if (rychlaHra) rychlaHra->SetColor(otvorena ? rychlaHraTextFarba : rychlaHraTextPriesvitnaFarba);
    if (rychlaHraDrievko)
        rychlaHraDrievko->SetColor(otvorena ? rychlaHraDrievkoFarba : rychlaHraDrievkoPriesvitnaFarba);
    // The padlock on the signpost, in place of its clock, says why the button does nothing yet.
    if (rychlaHraZamok) rychlaHraZamok->SetActive(!otvorena);
    if (rychlaHraIkona) rychlaHraIkona->SetActive(otvorena);
}

void MenuGO::ZamknutaRychlaHra() {
    SoundManager::Instance().DefaultUISound();
    const auto& cl = UITextManager::Instance().CL();
    KratkaSpravaGO::Ukaz(DoplnDoTextu(cl.zamknutaRychlaHraText, "XYN",
                                      std::to_string(GV::Instance().InitialPocetPolicokNaOdomknutieQuickPlayu)));
    // A short shake of the signpost; a tap during it does not start a second one (which would start from where
    // the first had moved it and leave it there).
    engine::GameObject* tlacidlo = rychlaHraTlacidlo;
    if (!tlacidlo || trasieSa_) return;
    trasieSa_ = true;
    engine::tween::ShakeParams p;
    p.duration = 0.35f;
    p.strength = 14;
    p.vibrato = 24;
    engine::Weak<MenuGO> ja(this);
    engine::tween::ShakeLocal(*tlacidlo, p).OnEnd([ja] {
        if (MenuGO* m = ja.Get()) m->trasieSa_ = false;
    });
}

void MenuGO::ZmenaAvatara() {
    if (avatar) avatar->SetSprite(AvatarHlavaKruh());
}

void MenuGO::MenuPlayMapClick() {
    auto& zvuk = SoundManager::Instance();
    zvuk.MapClick();
    zvuk.SetMapMusicState();
    EventManager::Instance().MenuPlayMapClicked();
}

void MenuGO::MenuSettingsClick() {
    SoundManager::Instance().DefaultUISound();
    EventManager::Instance().MenuSettingsClicked();
}

void MenuGO::MenuSkladClick() {
    SoundManager::Instance().DefaultUISound();
    EventManager::Instance().MenuSkladClicked();
}

// ---------------------------------------------------------------------------------------------------------------
// Router

namespace {

// The screens of the next wave (settings, warehouse) are found by their object names; a build without them
// leaves the menu where it is.
}  // namespace

void MenuSmerovacGO::SkryMenu() {
    if (auto* m = GameManagerGO::Obrazovka<MenuGO>()) m->SetActive(false);
}

void MenuSmerovacGO::OnEnable() {
    // The router never unsubscribes, so being enabled a second time would add each handler again
    // and one click would play its transition twice. The flag keeps it to one subscription.
    if (prihlaseny_) return;
    prihlaseny_ = true;
    auto& bus = EventManager::Instance();
    bus.OnMenuPlayMapClick.Subscribe(this, &MenuSmerovacGO::MenuPlayMapClick);
    bus.OnMenuSettingsClick.Subscribe(this, &MenuSmerovacGO::MenuSettingsClick);
    bus.OnMenuSkladClick.Subscribe(this, &MenuSmerovacGO::MenuSkladClick);
}

void MenuSmerovacGO::MenuPlayMapClick() {
    AnimationManager::Instance().PlayMenuMapaClick(
        [] {
            if (auto* g = GameManagerGO::Instance(); g && g->BackButtonGO()) g->BackButtonGO()->SetActive(true);
        },
        SkryMenu, kVypniVstup, kZapniVstup);
}

void MenuSmerovacGO::MenuSettingsClick() {
    auto* gm = GameManagerGO::Instance();
    engine::GameObject* s = gm ? gm->NastaveniaObrazovkaGO() : nullptr;
    if (!s) {
        engine::Log::Warning("the settings screen is not part of this build");
        return;
    }
    s->SetActive(true);
    // The screen's pictures are ready before it fades in (at once when they were rasterised ahead).
    PredkreslenieGO::Priprav(*s,
                             [] { AnimationManager::Instance().PlayNastaveniaClick(nullptr, SkryMenu, kVypniVstup, kZapniVstup); });
}

}  // namespace game
