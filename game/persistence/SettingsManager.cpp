// Settings: creation with first-run defaults, write-and-save setters, language and avatar lookups.
#include "game/persistence/SettingsManager.h"

#include "engine/core/Singleton.h"
#include "engine/platform/Prefs.h"
#include "game/core/EventManager.h"
#include "game/core/GV.h"
#include "game/core/GVGameObj.h"
#include "game/persistence/SettingsData.h"

namespace game {

// Keeps the settings in memory and mirrors each change to the preference store. The first Instance
// call creates the object and runs Load, which takes stored values straight into the fields and
// sends missing ones through the setters, so defaults are written like any other change. Setters
// update the field, write the key and end in Saved, which either saves at once or, during Load,
// only notes that a save is due. Exists has to be asked before Get, because afterwards a new
// instance could not be told from an old one.
SettingsManager& SettingsManager::Instance() {
    const bool fresh = !engine::Singleton<SettingsManager>::Exists();
    SettingsManager& s = engine::Singleton<SettingsManager>::Get();
    // Loaded once it is the instance, so that handlers of the first-run events reach this same one.
    if (fresh) s.Load();
    return s;
}

// Runs once per instance. While loading_ is set, the setters called here write their keys but put
// off the save.
void SettingsManager::Load() {
    auto& prefs = engine::Prefs::Instance();
    const SettingsData& k = SettingsData::Instance();
    const GV& gv = GV::Instance();
    loading_ = true;
    // A key present but holding a text where an integer belongs reads as its default.
    auto readBool = [&](const std::string& key, bool def) { return prefs.GetInt(key, def ? 1 : 0) != 0; };
    // A stored flag is read; a missing one is written with its default through its setter (and announced).
    auto loadBool = [&](const std::string& key, bool& field, bool def, void (SettingsManager::*set)(bool)) {
        // A stored flag goes straight into the field, so an ordinary start writes nothing and
        // raises no changed mark for it.
        if (prefs.HasKey(key))
            field = readBool(key, def);
        else
            (this->*set)(def);
    };

    // The setter shares its name with the getter; the parameter type of loadBool, a member taking
    // a bool, selects the right overload.
    loadBool(k.InvertedScrollingString, invertedScrolling, gv.DefaultInvertedScrolling,
             &SettingsManager::InvertedScrolling);

    // A stored name that matches no language gives English in memory, and the stored text stays as
    // it was.
    if (prefs.HasKey(k.DisplayLanguageString))
        displayLanguage = ZiskajLanguageZoStringu(prefs.GetString(k.DisplayLanguageString));
    else
        SetLanguage(gv.DefaultDisplayLanguage());  // written and announced even when it equals the initial value

    loadBool(k.SoundEnabledString, soundEnabled, gv.DefaultSoundEnabled, &SettingsManager::SoundEnabled);
    loadBool(k.MusicEnabledString, musicEnabled, gv.DefaultMusicEnabled, &SettingsManager::MusicEnabled);
    loadBool(k.VibrationEnabledString, vibrationEnabled, gv.DefaultVibrationEnabled,
             &SettingsManager::VibrationEnabled);
    loadBool(k.SwipeControlEnabledString, swipeControlEnabled, gv.DefaultSwipeControlEnabled,
             &SettingsManager::SwipeControlEnabled);
    loadBool(k.TapControlEnabledString, tapControlEnabled, gv.DefaultTapControlEnabled,
             &SettingsManager::TapControlEnabled);

    if (prefs.HasKey(k.AvatarString))
        avatarId = prefs.GetInt(k.AvatarString, gv.DefaultAvatarId);
    else
        AvatarId(gv.DefaultAvatarId);
    // The branch that reads a stored id sets only the number, so the record is looked up here.
    // Without the content holder it stays empty until Avatar() asks again.
    avatar = ZiskajAvataraZId(avatarId);

    loadBool(k.HintsEnabledString, hintsEnabled, gv.DefaultHintsEnabled, &SettingsManager::HintsEnabled);
    loadBool(k.WasEcoTipShownLastTimeString, wasEcoTipShownLastTime, gv.DefaultWasEcoTipShownLastTime,
             &SettingsManager::WasEcoTipShownLastTime);

    // On a first run the setters above have raised both marks; clearing them keeps written
    // defaults from counting as a change.
    soundEnablingWasChanged = false;
    musicEnablingWasChanged = false;
    // Has to come before the Saved call below, which would otherwise put the save off again.
    loading_ = false;
    // The first run's writes reach the disk in one save rather than nine.
    if (pendingSave_) Saved();
}

// Last step of every write. During Load any number of calls collapse into the one pending mark.
void SettingsManager::Saved() {
    if (loading_) {
        pendingSave_ = true;
        return;
    }
    pendingSave_ = false;
    engine::Prefs::Instance().Save();
}

void SettingsManager::WriteBool(const std::string& key, bool value) {
    engine::Prefs::Instance().SetInt(key, value ? 1 : 0);
    Saved();
}

void SettingsManager::InvertedScrolling(bool value) {
    invertedScrolling = value;
    WriteBool(SettingsData::Instance().InvertedScrollingString, value);
}

// The early return spares a write and an event for an unchanged language. Load calls SetLanguage
// directly because a missing key must be written even then.
void SettingsManager::DisplayLanguage(engine::SystemLanguage value) {
    if (value == displayLanguage) return;
    SetLanguage(value);
}

void SettingsManager::SetLanguage(engine::SystemLanguage value) {
    displayLanguage = value;
    engine::Prefs::Instance().SetString(SettingsData::Instance().DisplayLanguageString,
                                        engine::SystemLanguageName(value));
    Saved();
    // Raised last, so handlers already read the new language from the field and the store.
    EventManager::Instance().SystemLanguageChanged();
}

void SettingsManager::SoundEnabled(bool value) {
    soundEnabled = value;
    WriteBool(SettingsData::Instance().SoundEnabledString, value);
    // Set on every call, even when the value equals the previous one.
    soundEnablingWasChanged = true;
}

void SettingsManager::MusicEnabled(bool value) {
    musicEnabled = value;
    WriteBool(SettingsData::Instance().MusicEnabledString, value);
    musicEnablingWasChanged = true;
}

void SettingsManager::VibrationEnabled(bool value) {
    vibrationEnabled = value;
    WriteBool(SettingsData::Instance().VibrationEnabledString, value);
}

void SettingsManager::TapControlEnabled(bool value) {
    tapControlEnabled = value;
    WriteBool(SettingsData::Instance().TapControlEnabledString, value);
}

void SettingsManager::SwipeControlEnabled(bool value) {
    swipeControlEnabled = value;
    WriteBool(SettingsData::Instance().SwipeControlEnabledString, value);
}

void SettingsManager::HintsEnabled(bool value) {
    hintsEnabled = value;
    WriteBool(SettingsData::Instance().HintsEnabledString, value);
}

void SettingsManager::WasEcoTipShownLastTime(bool value) {
    wasEcoTipShownLastTime = value;
    WriteBool(SettingsData::Instance().WasEcoTipShownLastTimeString, value);
}

// The id is stored as given, even when no avatar has it; only the record falls back to another
// one.
void SettingsManager::AvatarId(std::int32_t value) {
    avatarId = value;
    avatar = ZiskajAvataraZId(value);
    engine::Prefs::Instance().SetInt(SettingsData::Instance().AvatarString, value);
    Saved();
    EventManager::Instance().AvatarChanged();
}

// An id of 0 marks a record not yet filled. The returned reference is to the member, so a later
// avatar change shows through it.
const GameAvatar& SettingsManager::Avatar() {
    // The settings may be created before the content holder exists: fill the record once it does.
    if (avatar.id == 0) avatar = ZiskajAvataraZId(avatarId);
    return avatar;
}

void SettingsManager::Avatar(const GameAvatar& value) {
    avatar = value;
    AvatarId(value.id);
}

engine::SystemLanguage SettingsManager::ZiskajLanguageZoStringu(const std::string& jazyk) const {
    return engine::SystemLanguageFromName(jazyk).value_or(engine::SystemLanguage::English);
}

// Returns a copy, so the result does not depend on the holder staying alive. With avatars 1, 2 and
// 3 in the list, id 7 gives the first one, 1.
GameAvatar SettingsManager::ZiskajAvataraZId(std::int32_t id) const {
    const GVGameObj* holder = GVGameObj::Instance();
    if (!holder || holder->avatars.empty()) return GameAvatar{};
    for (const auto& a : holder->avatars)
        if (a.id == id) return a;
    return holder->avatars.front();
}

}  // namespace game
