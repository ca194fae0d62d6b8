// The player's settings (display language, sound, music, vibration, scrolling, avatar, ...) over the preference
// store. Missing keys are written with their defaults when the settings are created (a first run writes all
// nine); every setter writes its key and saves at once. Language and avatar changes are announced on the bus.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/platform/SystemLanguage.h"
#include "game/core/NastaveniaSO.h"

namespace game {

class SettingsManager {
public:
    // While the settings are being created, handlers of the events raised by the first-run writes already get
    // this instance.
    static SettingsManager& Instance();

    bool InvertedScrolling() const { return invertedScrolling; }
    void InvertedScrolling(bool value);
    engine::SystemLanguage DisplayLanguage() const { return displayLanguage; }
    // Nothing happens when the language is the current one; otherwise writes, saves, raises OnSystemLanguageChange.
    void DisplayLanguage(engine::SystemLanguage value);
    bool SoundEnabled() const { return soundEnabled; }
    // Also marks SoundEnablingWasChanged.
    void SoundEnabled(bool value);
    bool MusicEnabled() const { return musicEnabled; }
    // Also marks MusicEnablingWasChanged.
    void MusicEnabled(bool value);
    bool VibrationEnabled() const { return vibrationEnabled; }
    void VibrationEnabled(bool value);
    bool TapControlEnabled() const { return tapControlEnabled; }
    void TapControlEnabled(bool value);
    bool SwipeControlEnabled() const { return swipeControlEnabled; }
    void SwipeControlEnabled(bool value);
    std::int32_t AvatarId() const { return avatarId; }
    // Looks the record up, writes "avatar", saves, raises OnAvatarChange.
    void AvatarId(std::int32_t value);
    // The current avatar record (a copy of one of GVGameObj's).
    const GameAvatar& Avatar();
    // Copies the record, then sets AvatarId to its id.
    void Avatar(const GameAvatar& value);
    // A board left alone shows a swap that makes a run.
    bool HintsEnabled() const { return hintsEnabled; }
    void HintsEnabled(bool value);
    bool WasEcoTipShownLastTime() const { return wasEcoTipShownLastTime; }
    void WasEcoTipShownLastTime(bool value);
    // Whether the player switched sound / music during this run (memory only).
    bool SoundEnablingWasChanged() const { return soundEnablingWasChanged; }
    void SoundEnablingWasChanged(bool value) { soundEnablingWasChanged = value; }
    bool MusicEnablingWasChanged() const { return musicEnablingWasChanged; }
    void MusicEnablingWasChanged(bool value) { musicEnablingWasChanged = value; }

    // The language of that exact (case-sensitive) name; English when none.
    engine::SystemLanguage ZiskajLanguageZoStringu(const std::string& jazyk) const;
    // The first avatar of GVGameObj's list with that id, else the list's first; an empty record without a list.
    GameAvatar ZiskajAvataraZId(std::int32_t id) const;

    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

private:
    friend class engine::Singleton<SettingsManager>;
    SettingsManager() = default;
    void Load();
    void WriteBool(const std::string& key, bool value);
    void SetLanguage(engine::SystemLanguage value);
    void Saved();

    bool invertedScrolling = true;
    engine::SystemLanguage displayLanguage = engine::SystemLanguage::English;
    bool soundEnabled = true;
    bool musicEnabled = true;
    bool vibrationEnabled = true;
    bool tapControlEnabled = true;
    bool swipeControlEnabled = false;
    std::int32_t avatarId = 1;
    GameAvatar avatar;
    bool wasEcoTipShownLastTime = false;
    bool hintsEnabled = true;
    bool soundEnablingWasChanged = false;
    bool musicEnablingWasChanged = false;

    bool loading_ = false;  // first-run writes are saved once, at the end of Load
    bool pendingSave_ = false;
};

}  // namespace game
