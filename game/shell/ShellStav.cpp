// The shell's state sections for the automation protocol.
#include "game/shell/ShellStav.h"

#include "engine/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "game/persistence/SettingsManager.h"
#include "game/shell/DruhyOznamov.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/KratkaSpravaGO.h"
#include "game/shell/LoadingGO.h"
#include "game/shell/NastaveniaGO.h"
#include "game/shell/SceneManager.h"
#include "game/shell/SignUpOznamGO.h"
#include "game/shell/SysNastaveniaGO.h"
#include "game/shell/UITextManager.h"

namespace game {

namespace {

using Json = engine::Automation::Json;

// Builds the shell's part of the automation state as JSON. Registration hands over one function
// per section, and each reads the singletons and screen scripts when it is called, so an answer
// shows the state of that moment. Notices and settings are put together by helpers that check the
// screen pointers before using them, since a screen may not exist yet. A null label reads as empty
// text.
std::string Text(const engine::Label* l) { return l ? l->Text() : std::string(); }

template <class Screen>
bool Ukazany() {
    // The pointer is tested first, so a screen that has not been created counts as not shown. One
    // that is active itself but sits under an inactive parent also counts as not shown.
    return Screen::skript && Screen::skript->Owner().ActiveInHierarchy();
}

// Every kind of queued notice: what is on screen and how many requests wait behind it, with what its row shows
// of the notice on screen.
Json Oznamy() {
    Json out;
    for (const DruhOznamu& d : DruhyOznamov::Instance().Vsetky()) {
        const bool shown = d.ukazany();
        const auto vRade = static_cast<int>(d.vRade());
        Json j;
        j["shown"] = shown;
        j["waiting"] = vRade - (shown && vRade > 0 ? 1 : 0);
        if (shown && d.stav) d.stav(j);
        out[d.meno] = j;
    }
    Json signUp;
    signUp["shown"] = Ukazany<SignUpOznamGO>();
    if (auto* s = SignUpOznamGO::skript) {
        signUp["age"] = s->vekInputField ? s->vekInputField->Text() : std::string();
        signUp["ageFocused"] = s->vekInputField && s->vekInputField->IsFocused();
        // The line under the entry: why the last age was refused, or empty.
        signUp["ageNote"] = Text(s->nepovinnyVek);
        const engine::GameObject* klavesnica = s->vekInputField ? s->vekInputField->Keypad() : nullptr;
        signUp["keypad"] = klavesnica && klavesnica->ActiveInHierarchy();
    }
    out["signUp"] = signUp;
    out["loading"] = Ukazany<LoadingGO>();
    // The short line that answers a tap on something locked: its text while it shows, else null.
    const std::string riadok = KratkaSpravaGO::Zobrazena();
    out["line"] = riadok.empty() ? Json(nullptr) : Json(riadok);
    return out;
}

Json Nastavenia() {
    Json j;
    j["shown"] = Ukazany<NastaveniaGO>();
    auto& s = SettingsManager::Instance();
    j["music"] = s.MusicEnabled();
    j["sound"] = s.SoundEnabled();
    j["vibration"] = s.VibrationEnabled();
    j["invertedScrolling"] = s.InvertedScrolling();
    j["hints"] = s.HintsEnabled();
    j["avatar"] = s.AvatarId();
    j["language"] = engine::SystemLanguageName(s.DisplayLanguage());
    // What each toggle shows, by its object's name.
    Json toggles = Json::object();
    if (NastaveniaGO::skript)
        for (const auto& [meno, prepinac] : NastaveniaGO::skript->prepinace) toggles[meno] = prepinac->JeZapnuty();
    j["toggles"] = toggles;
    return j;
}

}  // namespace

void ZaregistrujStavShellu() {
    // Beside the engine's three switches: what keeps input off, by the holds' names.
    engine::Automation::RegisterStateSection("input", [] {
        Json mena = Json::array();
        for (const auto& m : EventManagerGO::Drziaci()) mena.push_back(m);
        return Json{{"holders", mena}};
    });
    engine::Automation::RegisterStateSection("windows", [] {
        Json list = Json::array();
        for (const auto& w : SceneManager::Instance().ActiveWindows()) list.push_back(w);
        return list;
    });
    engine::Automation::RegisterStateSection("modal",
                                             [] { return Json(SceneManager::Instance().IsModalWindowShowing()); });
    engine::Automation::RegisterStateSection("language", [] {
        auto& texts = UITextManager::Instance();
        const UILanguageSO& current = texts.CL();  // chooses a language when none is chosen yet
        if (!texts.MaJazyk()) return Json(nullptr);
        return Json(engine::SystemLanguageName(current.jazyk));
    });
    engine::Automation::RegisterStateSection("notices", [] { return Oznamy(); });
    engine::Automation::RegisterStateSection("settingsScreen", [] { return Nastavenia(); });
}

}  // namespace game
