// The settings screen and its way back to the menu.
#include "game/shell/NastaveniaGO.h"

#include "engine/core/GameObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/EventManager.h"
#include "game/persistence/AvatarHlava.h"
#include "game/core/VelkePismena.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/SceneData.h"
#include "game/shell/SceneManager.h"
#include "game/shell/UITextManager.h"

namespace game {

// Fills the settings screen with the avatar picture and the captions, and takes the player back to
// the menu. NastaveniaGO redraws both when the avatar or the language changes, but listens only
// between OnEnable and OnDisable. NastaveniaBack uses the same span to keep the screen listed as
// an active window and to let the back key run the same return path as Click.
void NastaveniaGO::Awake() {
    ObrazovkaGO<NastaveniaGO>::Awake();
    alphaGroup = Owner().GetComponent<engine::CanvasGroup>();
}

// The base Start comes last because it deactivates this object; by then the alpha is zero and the
// picture and texts are filled in.
void NastaveniaGO::Start() {
    // The fade brings the screen in when it is opened.
    if (alphaGroup) alphaGroup->SetAlpha(0);
    ZmenaAvatara();
    RefreshniStrings();
    ObrazovkaGO<NastaveniaGO>::Start();
}

void NastaveniaGO::OnEnable() {
    auto& bus = EventManager::Instance();
    bus.OnAvatarChange.Subscribe(this, &NastaveniaGO::ZmenaAvatara);
    bus.OnSystemLanguageChange.Subscribe(this, &NastaveniaGO::RefreshniStrings);
    // Changes made while the screen was disabled reached no handler here, so both are read afresh
    // on each enable.
    ZmenaAvatara();
    RefreshniStrings();
}

void NastaveniaGO::OnDisable() {
    auto& bus = EventManager::Instance();
    bus.OnAvatarChange.Unsubscribe(this, &NastaveniaGO::ZmenaAvatara);
    bus.OnSystemLanguageChange.Unsubscribe(this, &NastaveniaGO::RefreshniStrings);
}

void NastaveniaGO::RefreshniStrings() {
    const auto& cl = UITextManager::Instance().CL();
    // Null labels are skipped, so a screen built without the optional posun label still gets its
    // other captions.
    auto nastav = [](engine::Label* l, const std::string& t) {
        if (l) l->SetText(NaVelkeInvariant(t));
    };
    nastav(nastavenia, cl.nastaveniaNastavenia);
    nastav(avatar, cl.nastaveniaAvatar);
    nastav(jazyk, cl.nastaveniaJazyk);
    nastav(hra, cl.nastaveniaHra);
    nastav(hudba, cl.nastaveniaHraHudba);
    nastav(zvuk, cl.nastaveniaHraZvuk);
    nastav(vibracie, cl.nastaveniaHraVibracie);
    nastav(posun, cl.nastaveniaHraInvertovanyPosun);
    nastav(napovedy, cl.nastaveniaHraNapovedy);
    if (verzia) verzia->SetText(engine::AppInfo::ProductName() + " v" + engine::AppInfo::Version());
}

void NastaveniaGO::ZmenaAvatara() {
    if (velkyAvatar) velkyAvatar->SetSprite(AvatarHlavaKruh());
}

// ---- Back ----

void NastaveniaBack::OnEnable() {
    SceneManager::Instance().AddActiveWindow(SceneData::Instance().NastaveniaString());
    EventManager::Instance().OnBackButtonPress.Subscribe(this, &NastaveniaBack::Click);
}

void NastaveniaBack::OnDisable() {
    SceneManager::Instance().RemoveActiveWindow(SceneData::Instance().NastaveniaString());
    EventManager::Instance().OnBackButtonPress.Unsubscribe(this, &NastaveniaBack::Click);
}

void NastaveniaBack::Click() { NavratDoMenu(); }

void NastaveniaBack::NavratDoMenu() {
    // A modal notice blocks the return before any sound or change of state.
    if (SceneManager::Instance().IsModalWindowShowing()) return;
    SoundManager::Instance().XClick();
    auto* gm = GameManagerGO::Instance();
    // The menu is switched on before the animation starts, while the settings object goes off only
    // in the callback below.
    if (engine::GameObject* menu = gm ? gm->UvodnaObrazovkaGO() : nullptr) menu->SetActive(true);
    AnimationManager::Instance().PlayNastaveniaBackClick(
        nullptr,
        [] {
            auto* g = GameManagerGO::Instance();
            if (engine::GameObject* s = g ? g->NastaveniaObrazovkaGO() : nullptr) s->SetActive(false);
        },
        kVypniVstup, kZapniVstup);
}

}  // namespace game
