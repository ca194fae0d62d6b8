// The texts front: picks the language the player reads from the holder's languages and follows the setting.
#include "game/shell/UITextManager.h"

#include "engine/core/Singleton.h"
#include "game/core/EventManager.h"
#include "game/core/Randomer.h"
#include "game/persistence/SettingsManager.h"
#include "game/shell/UITextManagerGO.h"

namespace game {

std::string DoplnDoTextu(std::string text, const std::string& miesto, const std::string& hodnota) {
    if (miesto.empty()) return text;
    for (size_t p = text.find(miesto); p != std::string::npos; p = text.find(miesto, p + hodnota.size()))
        text.replace(p, miesto.size(), hodnota);
    return text;
}


UITextManager& UITextManager::Instance() { return engine::Singleton<UITextManager>::Get(); }

UITextManager::UITextManager() {
    // Subscribed before the first choice: creating the settings on a first run announces the language, and
    // that announcement must reach this manager too.
    EventManager::Instance().OnSystemLanguageChange.Subscribe(this, &UITextManager::SetLanguage);
    SetLanguage();
}

void UITextManager::SetLanguage() {
    const UITextManagerGO* holder = UITextManagerGO::Instance();
    if (!holder) return;
    const engine::SystemLanguage wanted = SettingsManager::Instance().DisplayLanguage();
    for (const auto& language : holder->languages) {
        if (language && language->jazyk == wanted) {
            currentLanguage = language;
            return;
        }
    }
    // No file for the display language. A choice made before stays; with none at all the player reads English
    // rather than blank labels (the holder refuses to start without an English file).
    if (currentLanguage) return;
    for (const auto& language : holder->languages) {
        if (language && language->jazyk == engine::SystemLanguage::English) {
            currentLanguage = language;
            return;
        }
    }
}

const UILanguageSO& UITextManager::CL() {
    if (!currentLanguage || currentLanguage->jazyk != SettingsManager::Instance().DisplayLanguage()) SetLanguage();
    if (currentLanguage) return *currentLanguage;
    static const UILanguageSO prazdny{};
    return prazdny;
}

const std::string& UITextManager::VyberNahodnuPochvalu() {
    const UILanguageSO& l = CL();
    static const std::string prazdna;
    if (l.pochvaly.empty()) return prazdna;
    const auto i = Randomer::Instance().Next(0, static_cast<std::int32_t>(l.pochvaly.size()));
    return l.pochvaly[static_cast<size_t>(i)];
}

}  // namespace game
