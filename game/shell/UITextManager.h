// The texts front: which language the player reads now (`CL`), following the display-language setting.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Singleton.h"
#include "game/shell/UILanguageSO.h"

namespace game {

// The text with every `miesto` ("XYN", "XYT") replaced by `hodnota`.
std::string DoplnDoTextu(std::string text, const std::string& miesto, const std::string& hodnota);

class UITextManager {
public:
    // Created at first use: subscribes to the language-change event and chooses the first language at once.
    static UITextManager& Instance();
    friend class engine::Singleton<UITextManager>;
    UITextManager(const UITextManager&) = delete;
    UITextManager& operator=(const UITextManager&) = delete;

    // The current language. Re-checks the display language on every call, so a screen that refreshes before the
    // change event reached this manager still reads the new language. A display language without a file keeps
    // the language chosen before, or English when none was; only without any holder does an empty catalogue come
    // back (labels stay blank, nothing breaks).
    const UILanguageSO& CL();
    // Whether a language has been chosen at all.
    bool MaJazyk() const { return currentLanguage != nullptr; }

    // The language-change handler: takes the first listed language of the display language; keeps the previous
    // choice when none matches (English when there is none yet).
    void SetLanguage();

    // One praise of the current language, drawn with the shared random source; the empty text for an empty list.
    const std::string& VyberNahodnuPochvalu();

    // The chosen language; shared with the holder, so it stays valid for whoever still reads it.
    std::shared_ptr<const UILanguageSO> currentLanguage;

private:
    UITextManager();
};

}  // namespace game
