// The shell's state sections for the automation protocol.
#include "game/shell/ShellStav.h"

#include "engine/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "game/persistence/SettingsManager.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/GenericOznamGO.h"
#include "game/shell/KratkaSpravaGO.h"
#include "game/shell/LoadingGO.h"
#include "game/shell/MaterialOznamGO.h"
#include "game/shell/NastaveniaGO.h"
#include "game/shell/NotificationManager.h"
#include "game/shell/PoleOznamGO.h"
#include "game/shell/SceneManager.h"
#include "game/shell/SignUpOznamGO.h"
#include "game/shell/SysNastaveniaGO.h"
#include "game/shell/UITextManager.h"

namespace game {

namespace {

using Json = engine::Automation::Json;

std::string Text(const engine::Label* l) { return l ? l->Text() : std::string(); }

template <class Screen>
bool Ukazany() {
    return Screen::skript && Screen::skript->Owner().ActiveInHierarchy();
}

// One kind of notice: what is on screen and how many requests wait behind it.
template <class Fronta>
Json Druh(bool shown, const Fronta& fronta) {
    Json j;
    j["shown"] = shown;
    j["waiting"] = static_cast<int>(fronta.Size()) - (shown && !fronta.Empty() ? 1 : 0);
    return j;
}

Json Oznamy() {
    auto& n = NotificationManager::Instance();
    Json out;
    Json g = Druh(n.isGenericMessageBeingShown, n.genericMessageList);
    if (n.isGenericMessageBeingShown && GenericOznamGO::skript) {
        auto* s = GenericOznamGO::skript;
        g["text"] = Text(s->popis);
        // The captions as shown: one for a plain notice, the confirming answer first for a question.
        Json tlacidla = Json::array({Text(s->pokracovat)});
        if (!s->genericMessage.druhe.empty()) tlacidla.push_back(Text(s->druheText));
        g["buttons"] = tlacidla;
    }
    out["generic"] = g;
    Json m = Druh(n.isMaterialMessageBeingShown, n.materialMessageList);
    if (n.isMaterialMessageBeingShown && MaterialOznamGO::skript) {
        m["title"] = Text(MaterialOznamGO::skript->nadpis);
        m["text"] = Text(MaterialOznamGO::skript->popis);
    }
    out["material"] = m;
    Json p = Druh(n.isPoleMessageBeingShown, n.poleMessageList);
    if (n.isPoleMessageBeingShown && PoleOznamGO::skript) {
        auto* s = PoleOznamGO::skript;
        p["title"] = Text(s->nadpis);
        p["text"] = Text(s->popis);
        p["target"] = Text(s->cielPocetKil);
        p["reward"] = Text(s->odmenaPocet);
    }
    out["pole"] = p;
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
        for (const char* meno : {"Hudba", "Zvuk", "Vibracie", "Posun", "Napovedy"})
            if (auto* o = NastaveniaGO::skript->Owner().FindDeep(meno))
                if (auto* t = o->GetComponent<SysNastaveniaGO>()) toggles[meno] = t->JeZapnuty();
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
