// The game's one way to make a sound: named events posted on the sound holder, named states of the music, and the
// listener switched off and on. Every request is gated by the player's sound and music settings here; what each
// name sounds like is the sound bank's business. VibrationManager sits beside it for the short buzz.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/core/Weak.h"
#include "game/core/TypMaterialuEnum.h"

namespace game {

class SoundManager {
public:
    static SoundManager& Instance();
    friend class engine::Singleton<SoundManager>;

    // The last progress state chosen for "game_2_progress" (empty until the first).
    std::optional<std::string> aktualnyGame2ProgressMusicState;

    void DefaultUISound();
    void MapClick();
    void XClick();
    void DailyGiftClick();
    void DailyTipClick();
    void SuccessfulProjectClick();
    void WarehouseRefilledClick();
    void EcoDollarAdded();
    void EcoDollarAcquired();
    void KockaSwipe();
    void Matched4();
    void Matched5();
    void Matched6Plus();
    void MatchMaterial(TypMaterialuEnum typMaterialu);
    void StartLevelAmbient(int levelid);
    void StopLevelAmbient();
    void StartBGMusic();
    void MuteMusic();
    void UnmuteMusic();
    void MuteSound();
    void UnmuteSound();
    void SetMapMusicState();
    void SetMenuMusicState();
    void SetNoneMusicState();
    void SetGame1MusicState();
    void SetGame2MusicState();
    void SetGame2ProgressMusicState(int progress);

    // The settings toggles' order of steps (first switch-on starts the music / the level's ambience).
    void PrepniHudbu();
    void PrepniZvuk(int aktualnyLevel);

    // The match event of a material ("" for none).
    static std::string UdalostMaterialu(TypMaterialuEnum typMaterialu);
    // The ambience start event of a level ("" for none).
    static std::string AmbientLevelu(int levelid);
    // Everything the game can ask of the sound bank: every event name, and every state with its group. The sound
    // bank must answer to all of them.
    static const std::vector<std::string>& VsetkyUdalosti();
    static const std::vector<std::pair<std::string, std::string>>& VsetkyStavy();

    // Forgets the progress state (a new run in tests).
    void Reset() { aktualnyGame2ProgressMusicState.reset(); }

private:
    SoundManager() = default;
    void PlaySoundFromEvent(const std::string& eventName);
    void PlaySoundEvent(const std::string& eventName);
    void PlayMusicEvent(const std::string& eventName);
    void SetMusicState(const std::string& state, const std::string& stateGroup);
    void StopAllAmbients();
};

// The sound holder in "main": the emitter of every event and the owner of the listener. Starts the music on its
// first frame and offers a timed mute of all output.
class SoundManagerGO : public engine::Component {
public:
    static SoundManagerGO* Instance();
    static SoundManager& Manager() { return SoundManager::Instance(); }
    // The holder's emitter (0, the global one, while there is no holder).
    static engine::EmitterId Emitter();

    // Set in the scene; when left empty the holder takes a listener on its own object. May stay empty.
    engine::Weak<engine::AudioListener> audioListener;
    std::vector<engine::RoutineHandle> crtns;
    bool shouldAutomaticalyUnmute = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void MuteSoundForXSeconds(float seconds);
    void UnmuteSounds();

private:
    engine::Routine UnmuteLater(float seconds);
    engine::EmitterId emitter_ = 0;
};

class VibrationManager {
public:
    static VibrationManager& Instance();
    friend class engine::Singleton<VibrationManager>;
    // One short vibration, when the player allows it.
    void Vibrate();

private:
    VibrationManager() = default;
};

}  // namespace game
