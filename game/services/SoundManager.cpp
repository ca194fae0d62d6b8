// The sound front: the names the game sends, their gates, and the sound holder's timed mute.
#include "game/services/SoundManager.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "game/core/RegistrovanyDrzitel.h"
#include "game/persistence/SettingsManager.h"

namespace game {

namespace {
// Turns the game's requests into named events and states for the audio engine. Sound events pass
// the sound setting, music events and states pass the music setting, and the mute and unmute
// events skip both. Events go out on the emitter that the registered SoundManagerGO obtained in
// Awake, or on 0 when there is none. The two toggles change the setting before they post, because
// the gates read the stored value at that moment. Apart from the settings, the holder can switch
// its listener off for a time and let a routine switch it on again.
const char* const kMusicGroup = "game_music";
const char* const kProgressGroup = "game_2_progress";
// The order in which every ambience is stopped before one starts.
constexpr std::array<const char*, 5> kAmbientStops = {"amb_city_stop", "amb_forest_stop", "amb_park_stop",
                                                      "amb_river_stop", "amb_school_stop"};
// Start events by level, 1 to 5.
constexpr std::array<const char*, 5> kAmbientStarts = {"amb_forest_start", "amb_park_start", "amb_river_start",
                                                       "amb_city_start", "amb_school_start"};
// The state setters pick from this array by index, so its order matters: 0 is the map, 1 the menu,
// 2 none, 3 and 4 the two games.
constexpr std::array<const char*, 5> kMusicStates = {"map", "menu", "None", "game_1", "game_2"};
constexpr int kProgressStates = 5;  // s_00 .. s_04

// Posting and VsetkyUdalosti share these constants, so a renamed event stays the same in both. A
// new one must also be added to that list.
const char* const kGeneralClick = "button_general_click";
const char* const kMapClick = "button_map_icon_click";
const char* const kXClick = "button_x_click";
const char* const kDailyGiftClick = "daily_gift_click";
const char* const kDailyTipClick = "daily_tip_click";
const char* const kProjectSuccessful = "project_successful";
const char* const kWarehouseRefilled = "warehouse_refilled";
const char* const kEcoDollarAdded = "reward_eco_dollar_added";
const char* const kEcoDollarAcquired = "reward_eco_dollar_acquired";
const char* const kSwipe = "icon_swipe";
const char* const kMatched4 = "Icon_4_match_row";
const char* const kMatched5 = "icon_5_match_row";
const char* const kMatched6Plus = "icon_6_match_bomb";
const char* const kMusic = "music";
const char* const kMusicMute = "music_mute";
const char* const kMusicUnmute = "music_unmute";
const char* const kSfxMute = "sfx_mute";
const char* const kSfxUnmute = "sfx_unmute";

// The zero is fixed text, so a single digit gives the two-digit form: 3 becomes "s_03".
std::string ProgressState(int progress) { return "s_0" + std::to_string(progress); }
}  // namespace

SoundManager& SoundManager::Instance() { return engine::Singleton<SoundManager>::Get(); }

// The ungated way out, used directly only by the mute and unmute events. The emitter is looked up
// at each post, so events follow whichever holder is current.
void SoundManager::PlaySoundFromEvent(const std::string& eventName) {
    engine::AudioEngine::Instance().PostEvent(eventName, SoundManagerGO::Emitter());
}

void SoundManager::PlaySoundEvent(const std::string& eventName) {
    if (SettingsManager::Instance().SoundEnabled()) PlaySoundFromEvent(eventName);
}

void SoundManager::PlayMusicEvent(const std::string& eventName) {
    if (SettingsManager::Instance().MusicEnabled()) PlaySoundFromEvent(eventName);
}

void SoundManager::SetMusicState(const std::string& state, const std::string& stateGroup) {
    if (SettingsManager::Instance().MusicEnabled()) engine::AudioEngine::Instance().SetState(stateGroup, state);
}

void SoundManager::DefaultUISound() { PlaySoundEvent(kGeneralClick); }
void SoundManager::MapClick() { PlaySoundEvent(kMapClick); }
void SoundManager::XClick() { PlaySoundEvent(kXClick); }
void SoundManager::DailyGiftClick() { PlaySoundEvent(kDailyGiftClick); }
void SoundManager::DailyTipClick() { PlaySoundEvent(kDailyTipClick); }
void SoundManager::SuccessfulProjectClick() { PlaySoundEvent(kProjectSuccessful); }
void SoundManager::WarehouseRefilledClick() { PlaySoundEvent(kWarehouseRefilled); }
void SoundManager::EcoDollarAdded() { PlaySoundEvent(kEcoDollarAdded); }
void SoundManager::EcoDollarAcquired() { PlaySoundEvent(kEcoDollarAcquired); }
void SoundManager::KockaSwipe() { PlaySoundEvent(kSwipe); }
void SoundManager::Matched4() { PlaySoundEvent(kMatched4); }
void SoundManager::Matched5() { PlaySoundEvent(kMatched5); }
void SoundManager::Matched6Plus() { PlaySoundEvent(kMatched6Plus); }

std::string SoundManager::UdalostMaterialu(TypMaterialuEnum typMaterialu) {
    switch (typMaterialu) {
        // Materials may share an event, so the mapping cannot be turned back into a material.
        case TypMaterialuEnum::PLAST:
        case TypMaterialuEnum::ZMES:
            return "icon_match_row_plastic";
        case TypMaterialuEnum::KOV:
            return "icon_match_row_metal";
        case TypMaterialuEnum::PAPIER:
        case TypMaterialuEnum::OBLECENIE:
            return "icon_match_row_paper";
        case TypMaterialuEnum::SKLO:
            return "icon_match_row_glass";
        case TypMaterialuEnum::BIO:
            return "icon_match_row_organic";
        case TypMaterialuEnum::EWASTE:
            return "icon_match_row_bateries";
        default:
            // An empty name tells MatchMaterial to post nothing.
            return "";
    }
}

void SoundManager::MatchMaterial(TypMaterialuEnum typMaterialu) {
    std::string udalost = UdalostMaterialu(typMaterialu);
    if (!udalost.empty()) PlaySoundEvent(udalost);
}

std::string SoundManager::AmbientLevelu(int levelid) {
    // Checked before the subtraction below, so the index stays within 0 to 4. Level 1 reads index
    // 0, the forest, and level 4 reads index 3, the city; levels 0 and 6 have no ambience.
    if (levelid < 1 || levelid > static_cast<int>(kAmbientStarts.size())) return "";
    return kAmbientStarts[static_cast<size_t>(levelid - 1)];
}

const std::vector<std::string>& SoundManager::VsetkyUdalosti() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v = {kGeneralClick,
                                      kMapClick,
                                      kXClick,
                                      kDailyGiftClick,
                                      kDailyTipClick,
                                      kProjectSuccessful,
                                      kWarehouseRefilled,
                                      kEcoDollarAdded,
                                      kEcoDollarAcquired,
                                      kSwipe,
                                      kMatched4,
                                      kMatched5,
                                      kMatched6Plus,
                                      kMusic,
                                      kMusicMute,
                                      kMusicUnmute,
                                      kSfxMute,
                                      kSfxUnmute};
        // Walks the material values from 0 and adds each event once. PLAST and ZMES both give
        // "icon_match_row_plastic", so the search keeps the second one out.
        for (int t = 0; t < kPocetMaterialov; ++t) {
            std::string e = UdalostMaterialu(static_cast<TypMaterialuEnum>(t));
            if (std::find(v.begin(), v.end(), e) == v.end()) v.push_back(e);
        }
        for (const char* e : kAmbientStarts) v.push_back(e);
        for (const char* e : kAmbientStops) v.push_back(e);
        return v;
    }();
    return all;
}

const std::vector<std::pair<std::string, std::string>>& SoundManager::VsetkyStavy() {
    static const std::vector<std::pair<std::string, std::string>> all = [] {
        std::vector<std::pair<std::string, std::string>> v;
        // Pairs hold the group first and the state second, the reverse of SetMusicState's
        // parameters.
        for (const char* s : kMusicStates) v.emplace_back(kMusicGroup, s);
        for (int p = 0; p < kProgressStates; ++p) v.emplace_back(kProgressGroup, ProgressState(p));
        return v;
    }();
    return all;
}

// Nothing records which ambience is playing, so all five stops are posted. They go through the
// sound gate like any other sound event, so none is posted while sound is off.
void SoundManager::StopAllAmbients() {
    // Each stop on its own: one that fails must not keep the others (or the start after them) from being posted.
    try {
        for (const char* stop : kAmbientStops) {
            try {
                PlaySoundEvent(stop);
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("ambience stop ") + stop + " failed: " + e.what());
            } catch (...) {
                engine::Log::Warning(std::string("ambience stop ") + stop + " failed");
            }
        }
    } catch (...) {
    }
}

void SoundManager::StartLevelAmbient(int levelid) {
    std::string start = AmbientLevelu(levelid);
    // Leaves before the stops, so a level without an ambience does not silence the one already
    // playing.
    if (start.empty()) return;
    // Must come before the start, because the stops include the new ambience's own. Level 2 posts
    // the five stops and then "amb_park_start"; the other way round, "amb_park_stop" would follow
    // its start.
    StopAllAmbients();
    PlaySoundEvent(start);
}

void SoundManager::StopLevelAmbient() { StopAllAmbients(); }
void SoundManager::StartBGMusic() { PlayMusicEvent(kMusic); }
// Bypasses the music gate because PrepniHudbu calls it when the setting is already off; a gated
// post would be dropped and the music would play on.
void SoundManager::MuteMusic() { PlaySoundFromEvent(kMusicMute); }
void SoundManager::UnmuteMusic() { PlaySoundFromEvent(kMusicUnmute); }
void SoundManager::MuteSound() { PlaySoundFromEvent(kSfxMute); }
void SoundManager::UnmuteSound() { PlaySoundFromEvent(kSfxUnmute); }
void SoundManager::SetMapMusicState() { SetMusicState(kMusicStates[0], kMusicGroup); }
void SoundManager::SetMenuMusicState() { SetMusicState(kMusicStates[1], kMusicGroup); }
void SoundManager::SetNoneMusicState() { SetMusicState(kMusicStates[2], kMusicGroup); }
void SoundManager::SetGame1MusicState() { SetMusicState(kMusicStates[3], kMusicGroup); }
void SoundManager::SetGame2MusicState() { SetMusicState(kMusicStates[4], kMusicGroup); }

void SoundManager::SetGame2ProgressMusicState(int progress) {
    std::string stav = ProgressState(progress);
    // Asking again for the state already chosen sends nothing, so callers may repeat the same
    // progress freely.
    if (aktualnyGame2ProgressMusicState && *aktualnyGame2ProgressMusicState == stav) return;
    aktualnyGame2ProgressMusicState = stav;
    SetMusicState(stav, kProgressGroup);
}

void SoundManager::PrepniHudbu() {
    auto& nastavenia = SettingsManager::Instance();
    // Read before the setter below, so it tells whether the setting had been changed before this
    // toggle.
    bool uzMenena = nastavenia.MusicEnablingWasChanged();
    nastavenia.MusicEnabled(!nastavenia.MusicEnabled());
    if (nastavenia.MusicEnabled()) {
        // Needed when music was off from the outset, since the holder's Start then posted nothing
        // past the gate. Later switch-ons only lift the mute. The setting is already on here, so
        // the start event gets through.
        if (!uzMenena) StartBGMusic();
        UnmuteMusic();
    } else {
        MuteMusic();
    }
}

void SoundManager::PrepniZvuk(int aktualnyLevel) {
    auto& nastavenia = SettingsManager::Instance();
    // Taken before the setter for the same reason as in PrepniHudbu.
    bool uzMeneny = nastavenia.SoundEnablingWasChanged();
    nastavenia.SoundEnabled(!nastavenia.SoundEnabled());
    if (nastavenia.SoundEnabled()) {
        // Follows the setter because the stops and the start are gated by the sound setting. With
        // a level outside 1 to 5 no ambience starts and the sound is only unmuted.
        if (!uzMeneny) StartLevelAmbient(aktualnyLevel);
        UnmuteSound();
    } else {
        MuteSound();
    }
}

// --- The holder.

SoundManagerGO* SoundManagerGO::Instance() {
    return RegistrovanyDrzitel<SoundManagerGO>::RegistrovanyAleboZapamatanyPrvy();
}

engine::EmitterId SoundManagerGO::Emitter() {
    SoundManagerGO* holder = Instance();
    // A holder found before its Awake has run also gives 0, the initial value of emitter_.
    return holder ? holder->emitter_ : 0;
}

void SoundManagerGO::Awake() {
    crtns.clear();
    // A holder that is refused registration stops here, without an emitter or a listener lookup,
    // so its emitter_ stays 0.
    if (!RegistrovanyDrzitel<SoundManagerGO>::Zaregistruj(this)) return;
    emitter_ = engine::AudioEngine::Instance().RegisterEmitter(Owner().Name());
    // A listener set in the scene takes precedence. If the object has none either, the pointer
    // stays empty and the timed mute does nothing.
    if (!audioListener)
        audioListener = engine::Weak<engine::AudioListener>(Owner().GetComponent<engine::AudioListener>());
}

void SoundManagerGO::Start() {
    // Only the registered holder posts the start, so a second one in the scenes does not start the
    // music again.
    if (RegistrovanyDrzitel<SoundManagerGO>::Registrovany() == this) SoundManager::Instance().StartBGMusic();
}

void SoundManagerGO::OnDestroy() {
    // A holder that is not the registered one owns no emitter and must leave the registration
    // alone.
    if (RegistrovanyDrzitel<SoundManagerGO>::Registrovany() != this) return;
    engine::AudioEngine::Instance().UnregisterEmitter(emitter_);
    // Cleared so that a post that still reaches this holder uses 0 and not the id just given up.
    emitter_ = 0;
    RegistrovanyDrzitel<SoundManagerGO>::Odregistruj(this);
}

void SoundManagerGO::MuteSoundForXSeconds(float seconds) {
    if (!audioListener) return;
    shouldAutomaticalyUnmute = true;
    audioListener->SetEnabled(false);
    // The handle is kept so that UnmuteSounds can end the wait early.
    crtns.push_back(StartRoutine(UnmuteLater(seconds)));
}

engine::Routine SoundManagerGO::UnmuteLater(float seconds) {
    co_await engine::Wait(seconds);
    // Both are tested after the wait, because either can change during it: UnmuteSounds clears the
    // flag, and the listener is held weakly and may be gone.
    if (shouldAutomaticalyUnmute && audioListener) audioListener->SetEnabled(true);
}

void SoundManagerGO::UnmuteSounds() {
    if (!audioListener) return;
    audioListener->SetEnabled(true);
    // A second safeguard beside stopping the routines: one that could not be stopped finds the
    // flag false and leaves the listener alone, unless a new timed mute has set it again.
    shouldAutomaticalyUnmute = false;
    for (auto& h : crtns) {
        // Guarded one by one, so a stop that throws does not keep the remaining routines running
        // or the list from being cleared.
        try {
            StopRoutine(h);
        } catch (...) {
        }
    }
    crtns.clear();
}

// --- Vibration.

VibrationManager& VibrationManager::Instance() { return engine::Singleton<VibrationManager>::Get(); }

void VibrationManager::Vibrate() {
    // The setting is read at each call, so a change applies from the next vibration.
    if (SettingsManager::Instance().VibrationEnabled()) engine::Haptics::Vibrate();
}

}  // namespace game
