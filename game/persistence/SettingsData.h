// Preference-store key names of the settings and of the tutorial flags.
#pragma once

#include <string>

#include "engine/core/Singleton.h"

namespace game {

// Gives the storage names of the settings and tutorial flags as fixed strings, so that the code
// reading a value and the code writing it use the same text. SettingsManager looks its values up
// under the SettingsData names, and the settings JSON uses them as field names. Both classes
// forbid copies and keep their constructors private, which leaves creation to engine::Singleton.
// If a settings text changes, SettingsManager finds no value under the new name and writes the
// default there.
class SettingsData {
public:
    static SettingsData& Instance();
    friend class engine::Singleton<SettingsData>;
    const std::string InvertedScrollingString = "invertedScrolling";
    // Stored as the language's name in text, while the on/off settings are stored as the integers
    // 1 and 0.
    const std::string DisplayLanguageString = "displayLanguage";
    const std::string SoundEnabledString = "soundEnabled";
    const std::string MusicEnabledString = "musicEnabled";
    const std::string VibrationEnabledString = "vibrationEnabled";
    const std::string SwipeControlEnabledString = "swipeControlEnabled";
    const std::string TapControlEnabledString = "tapControlEnabled";
    // Stored as the avatar's integer id, not as its record.
    const std::string AvatarString = "avatar";
    const std::string WasEcoTipShownLastTimeString = "wasEcoTipShownLastTime";
    const std::string HintsEnabledString = "hintsEnabled";

    SettingsData(const SettingsData&) = delete;
    SettingsData& operator=(const SettingsData&) = delete;

private:
    SettingsData() = default;
};

// SettingsManager neither reads nor writes these keys. Each text is its member's name with a small
// first letter and without the closing "String".
class TutorialsData {
public:
    static TutorialsData& Instance();
    friend class engine::Singleton<TutorialsData>;
    const std::string MozemUkazatTutorialUvodnaObrazovkaString = "mozemUkazatTutorialUvodnaObrazovka";
    const std::string MozemUkazatTutorialMaterialPapierString = "mozemUkazatTutorialMaterialPapier";
    const std::string MozemUkazatTutorialMaterialPlastString = "mozemUkazatTutorialMaterialPlast";
    const std::string MozemUkazatTutorialMaterialSkloString = "mozemUkazatTutorialMaterialSklo";
    const std::string MozemUkazatTutorialMaterialKovString = "mozemUkazatTutorialMaterialKov";
    const std::string MozemUkazatTutorialMaterialBioString = "mozemUkazatTutorialMaterialBio";
    const std::string MozemUkazatTutorialMaterialZmesString = "mozemUkazatTutorialMaterialZmes";
    const std::string MozemUkazatTutorialMaterialEwasteString = "mozemUkazatTutorialMaterialEwaste";
    const std::string MozemUkazatTutorialMaterialTextilString = "mozemUkazatTutorialMaterialTextil";
    const std::string MozemUkazatTutorialProjektString = "mozemUkazatTutorialProjekt";
    const std::string MozemUkazatTutorialQuickGameString = "mozemUkazatTutorialQuickGame";
    const std::string MozemUkazatTutorialMatch3InstrukcieString = "mozemUkazatTutorialMatch3Instrukcie";

    TutorialsData(const TutorialsData&) = delete;
    TutorialsData& operator=(const TutorialsData&) = delete;

private:
    TutorialsData() = default;
};

}  // namespace game
