#include "game/services/SoundManager.h"

#include <array>
#include <exception>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "game/persistence/SettingsManager.h"

namespace game {

namespace {
const char* const kMusicGroup = "game_music";
const char* const kProgressGroup = "game_2_progress";
// The order in which every ambience is stopped before one starts.
constexpr std::array<const char*, 5> kAmbientStops = {"amb_city_stop", "amb_forest_stop", "amb_park_stop",
                                                      "amb_river_stop", "amb_school_stop"};
}  // namespace

SoundManager& SoundManager::Instance() {
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    static SoundManager* instance = new SoundManager();
    return *instance;
}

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

void SoundManager::DefaultUISound() { PlaySoundEvent("button_general_click"); }
void SoundManager::MapClick() { PlaySoundEvent("button_map_icon_click"); }
void SoundManager::XClick() { PlaySoundEvent("button_x_click"); }
void SoundManager::DailyGiftClick() { PlaySoundEvent("daily_gift_click"); }
void SoundManager::DailyTipClick() { PlaySoundEvent("daily_tip_click"); }
void SoundManager::SuccessfulProjectClick() { PlaySoundEvent("project_successful"); }
void SoundManager::WarehouseRefilledClick() { PlaySoundEvent("warehouse_refilled"); }
void SoundManager::EcoDollarAdded() { PlaySoundEvent("reward_eco_dollar_added"); }
void SoundManager::EcoDollarAcquired() { PlaySoundEvent("reward_eco_dollar_acquired"); }
void SoundManager::KockaSwipe() { PlaySoundEvent("icon_swipe"); }
void SoundManager::Matched4() { PlaySoundEvent("Icon_4_match_row"); }
void SoundManager::Matched5() { PlaySoundEvent("icon_5_match_row"); }
void SoundManager::Matched6Plus() { PlaySoundEvent("icon_6_match_bomb"); }

std::string SoundManager::UdalostMaterialu(TypMaterialuEnum typMaterialu) {
    switch (typMaterialu) {
        case TypMaterialuEnum::PLAST:
        case TypMaterialuEnum::ZMES: return "icon_match_row_plastic";
        case TypMaterialuEnum::KOV: return "icon_match_row_metal";
        case TypMaterialuEnum::PAPIER:
        case TypMaterialuEnum::OBLECENIE: return "icon_match_row_paper";
        case TypMaterialuEnum::SKLO: return "icon_match_row_glass";
        case TypMaterialuEnum::BIO: return "icon_match_row_organic";
        case TypMaterialuEnum::EWASTE: return "icon_match_row_bateries";
        default: return "";
    }
}

void SoundManager::MatchMaterial(TypMaterialuEnum typMaterialu) {
    std::string udalost = UdalostMaterialu(typMaterialu);
    if (!udalost.empty()) PlaySoundEvent(udalost);
}

std::string SoundManager::AmbientLevelu(int levelid) {
    switch (levelid) {
        case 1: return "amb_forest_start";
        case 2: return "amb_park_start";
        case 3: return "amb_river_start";
        case 4: return "amb_city_start";
        case 5: return "amb_school_start";
        default: return "";
    }
}

void SoundManager::StopAllAmbients() {
    try {
        for (const char* stop : kAmbientStops) {
            try {
                PlaySoundEvent(stop);
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("ambience stop failed: ") + e.what());
            }
        }
    } catch (...) {
    }
}

void SoundManager::StartLevelAmbient(int levelid) {
    std::string start = AmbientLevelu(levelid);
    if (start.empty()) return;
    StopAllAmbients();
    PlaySoundEvent(start);
}

void SoundManager::StopLevelAmbient() { StopAllAmbients(); }
void SoundManager::StartBGMusic() { PlayMusicEvent("music"); }
void SoundManager::MuteMusic() { PlaySoundFromEvent("music_mute"); }
void SoundManager::UnmuteMusic() { PlaySoundFromEvent("music_unmute"); }
void SoundManager::MuteSound() { PlaySoundFromEvent("sfx_mute"); }
void SoundManager::UnmuteSound() { PlaySoundFromEvent("sfx_unmute"); }
void SoundManager::SetMapMusicState() { SetMusicState("map", kMusicGroup); }
void SoundManager::SetMenuMusicState() { SetMusicState("menu", kMusicGroup); }
void SoundManager::SetNoneMusicState() { SetMusicState("None", kMusicGroup); }
void SoundManager::SetGame1MusicState() { SetMusicState("game_1", kMusicGroup); }
void SoundManager::SetGame2MusicState() { SetMusicState("game_2", kMusicGroup); }

void SoundManager::SetGame2ProgressMusicState(int progress) {
    std::string stav = "s_0" + std::to_string(progress);
    if (aktualnyGame2ProgressMusicState && *aktualnyGame2ProgressMusicState == stav) return;
    aktualnyGame2ProgressMusicState = stav;
    SetMusicState(stav, kProgressGroup);
}

void SoundManager::PrepniHudbu() {
    auto& nastavenia = SettingsManager::Instance();
    bool uzMenena = nastavenia.MusicEnablingWasChanged();
    nastavenia.MusicEnabled(!nastavenia.MusicEnabled());
    if (nastavenia.MusicEnabled()) {
        if (!uzMenena) StartBGMusic();
        UnmuteMusic();
    } else {
        MuteMusic();
    }
}

void SoundManager::PrepniZvuk(int aktualnyLevel) {
    auto& nastavenia = SettingsManager::Instance();
    bool uzMeneny = nastavenia.SoundEnablingWasChanged();
    nastavenia.SoundEnabled(!nastavenia.SoundEnabled());
    if (nastavenia.SoundEnabled()) {
        if (!uzMeneny) StartLevelAmbient(aktualnyLevel);
        UnmuteSound();
    } else {
        MuteSound();
    }
}

// --- The holder.

SoundManagerGO* SoundManagerGO::Instance() {
    if (!instance_) instance_ = engine::World::Instance().FindFirst<SoundManagerGO>();
    return instance_;
}

engine::EmitterId SoundManagerGO::Emitter() {
    SoundManagerGO* holder = Instance();
    return holder ? holder->emitter_ : 0;
}

void SoundManagerGO::Awake() {
    crtns.clear();
    if (instance_ && instance_ != this) {
        engine::GameObject::Destroy(&Owner());
        return;
    }
    instance_ = this;
    emitter_ = engine::AudioEngine::Instance().RegisterEmitter(Owner().Name());
    if (!audioListener) audioListener = Owner().GetComponent<engine::AudioListener>();
}

void SoundManagerGO::Start() {
    if (instance_ == this) SoundManager::Instance().StartBGMusic();
}

void SoundManagerGO::OnDestroy() {
    if (instance_ != this) return;
    engine::AudioEngine::Instance().UnregisterEmitter(emitter_);
    emitter_ = 0;
    instance_ = nullptr;
}

void SoundManagerGO::MuteSoundForXSeconds(float seconds) {
    if (!audioListener) return;
    shouldAutomaticalyUnmute = true;
    audioListener->SetEnabled(false);
    crtns.push_back(StartRoutine(UnmuteLater(seconds)));
}

engine::Routine SoundManagerGO::UnmuteLater(float seconds) {
    co_await engine::Wait(seconds);
    if (shouldAutomaticalyUnmute && audioListener) audioListener->SetEnabled(true);
}

void SoundManagerGO::UnmuteSounds() {
    if (!audioListener) return;
    audioListener->SetEnabled(true);
    shouldAutomaticalyUnmute = false;
    for (auto& h : crtns) {
        try {
            StopRoutine(h);
        } catch (...) {
        }
    }
    crtns.clear();
}

// --- Vibration.

VibrationManager& VibrationManager::Instance() {
    static VibrationManager instance;
    return instance;
}

void VibrationManager::Vibrate() {
    if (SettingsManager::Instance().VibrationEnabled()) engine::Haptics::Vibrate();
}

}  // namespace game
