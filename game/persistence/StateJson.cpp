// State dump for outside tools; floats go out as their stored 7-digit text would read back.
#include "game/persistence/StateJson.h"

#include "game/persistence/DatabasePlayerManager.h"
#include "game/persistence/SessionData.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/SettingsData.h"
#include "game/persistence/SettingsManager.h"
#include "game/persistence/TutorialsManager.h"
#include "game/persistence/ValueText.h"

namespace game {
namespace {

// Builds two JSON snapshots from the live managers, one of the session and one of the settings
// with the tutorial flags. Session numbers come from SessionManager's memory, while project
// material flags are picked out of the player database by the shape of their key. Floats pass
// through ValueText to text and back, and keep their own value if that text cannot be read.
double AsStored(float v) { return static_cast<double>(ValueText::ToFloat(ValueText::FromFloat(v)).value_or(v)); }

// "<digits>_<MATERIAL>".
bool IsMaterialFlagKey(const std::string& key) {
    // "12_KOV" passes: the underscore is at 2 and both characters before it are digits. "_KOV" and
    // "1a_KOV" fail. The part after the underscore is not checked.
    size_t sep = key.find('_');
    if (sep == std::string::npos || sep == 0) return false;
    for (size_t i = 0; i < sep; ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}

}  // namespace

nlohmann::json SessionStateJson() {
    SessionManager& s = SessionManager::Instance();
    const SessionData& k = SessionData::Instance();
    nlohmann::json j = nlohmann::json::object();
    j[k.DollarsString] = s.Dollars();
    j[k.PocetZodpovedanychPolicokString] = s.PocetZodpovedanychPolicok();
    j[k.AgeString] = s.Vek();
    for (int i = 0; i < kPocetMaterialov; ++i) {
        // The cast relies on the material values running from 0 without gaps, as the stock arrays
        // indexed by them do.
        auto m = static_cast<TypMaterialuEnum>(i);
        j[k.SkladString(m)] = AsStored(s.Sklad(m));
        j[k.SkladMaxString(m)] = AsStored(s.MaxSklad(m));
    }
    j[k.HighScoreVZbieraniString] = AsStored(s.HighScoreVZbierani());
    j[k.DatumUplatneniaDailyGiftuString] = s.DatumUplatneniaDailyGiftu().Iso8601();
    j[k.PocetUplatneniDailyGiftuString] = s.PocetUplatneniDailyGiftu();
    try {
        // Unset or unreadable flags are left out, so a missing key means not set.
        for (const auto& [key, value] : DatabasePlayerManager::Instance().Data())
            if (IsMaterialFlagKey(key) && ValueText::ToBool(value).value_or(false)) j[key] = true;
    } catch (const std::exception&) {
        // Without a store there are no flags to list.
    }
    return j;
}

nlohmann::json SettingsStateJson() {
    // If nothing has used the settings yet, this call creates them, including the first-run writes
    // and events.
    SettingsManager& s = SettingsManager::Instance();
    const SettingsData& k = SettingsData::Instance();
    nlohmann::json j = nlohmann::json::object();
    j[k.InvertedScrollingString] = s.InvertedScrolling();
    j[k.DisplayLanguageString] = engine::SystemLanguageName(s.DisplayLanguage());
    j[k.SoundEnabledString] = s.SoundEnabled();
    j[k.MusicEnabledString] = s.MusicEnabled();
    j[k.VibrationEnabledString] = s.VibrationEnabled();
    j[k.SwipeControlEnabledString] = s.SwipeControlEnabled();
    j[k.TapControlEnabledString] = s.TapControlEnabled();
    j[k.AvatarString] = s.AvatarId();
    j[k.WasEcoTipShownLastTimeString] = s.WasEcoTipShownLastTime();
    j[k.HintsEnabledString] = s.HintsEnabled();
    const TutorialsManager& t = TutorialsManager::Instance();
    // The flags share one object with the settings, so an equal key would overwrite the setting.
    for (int i = 0; i < TutorialsManager::kFlagCount; ++i) j[TutorialsManager::FlagKey(i)] = t.Flag(i);
    return j;
}

}  // namespace game
