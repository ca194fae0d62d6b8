// The warehouse screen's texts and first frame.
#include "game/economy/SkladGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/core/VelkePismena.h"
#include "game/persistence/SessionManager.h"
#include "game/core/EventManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/MenuGO.h"
#include "game/shell/UITextManager.h"

namespace game {

// Keeps the warehouse labels current and opens the screen from the menu. Awake finds the canvas
// group that Start makes transparent. While enabled, the screen listens for language and dollar
// changes; RefreshniStrings finishes with RefreshniDolare, so one call redraws every text.
void SkladGO::Awake() {
    ObrazovkaGO<SkladGO>::Awake();
    alphaGroup = Owner().GetComponent<engine::CanvasGroup>();
}

void SkladGO::Start() {
    // The entrance transition brings the screen in.
    if (alphaGroup) alphaGroup->SetAlpha(0);
    RefreshniStrings();
    ObrazovkaGO<SkladGO>::Start();
}

void SkladGO::OnEnable() {
    EventManager::Instance().OnSystemLanguageChange.Subscribe(this, &SkladGO::RefreshniStrings);
    EventManager::Instance().OnDollarsChange.Subscribe(this, &SkladGO::RefreshniDolare);
    // Changes made while the screen was disabled were not heard, so everything is redrawn on
    // enabling.
    RefreshniStrings();
}

void SkladGO::OnDisable() {
    EventManager::Instance().OnSystemLanguageChange.Unsubscribe(this, &SkladGO::RefreshniStrings);
    EventManager::Instance().OnDollarsChange.Unsubscribe(this, &SkladGO::RefreshniDolare);
}

void SkladGO::RefreshniStrings() {
    const auto& cl = UITextManager::Instance().CL();
    // Pairs each label with a pointer to its text in the current language, which avoids copying
    // the strings; a label that is not set is skipped below.
    const std::pair<engine::Label*, const std::string*> texty[] = {
        {sklad, &cl.skladSklad},   {papier, &cl.skladPapier}, {plast, &cl.skladPlast},
        {kov, &cl.skladKov},       {sklo, &cl.skladSklo},     {bio, &cl.skladBio},
        {ewaste, &cl.skladEwaste}, {zmes, &cl.skladZmes},     {textil, &cl.skladTextil}};
    for (const auto& [label, text] : texty)
        if (label) label->SetText(NaVelkeInvariant(*text));
    RefreshniDolare();
}

void SkladGO::RefreshniDolare() {
    if (dolare) dolare->SetText(std::to_string(SessionManager::Instance().Dollars()));
}

// The menu router's warehouse button: the warehouse screen by its type, slid in over the menu.
void MenuSmerovacGO::MenuSkladClick() {
    // The screen can be absent; the click then only logs a warning and leaves the menu as it is.
    engine::GameObject* s = GameManagerGO::Obrazovka<SkladGO>();
    if (!s) {
        engine::Log::Warning("the warehouse screen is not part of this build");
        return;
    }
    // Enabled before the animation starts, with SkryMenu passed along as the step that hides the
    // menu.
    s->SetActive(true);
    AnimationManager::Instance().PlaySkladClick(nullptr, SkryMenu, kVypniVstup, kZapniVstup);
}

}  // namespace game
