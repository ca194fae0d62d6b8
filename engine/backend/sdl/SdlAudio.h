// Sound and rumble through SDL. One-shot sounds become SDL_mixer chunks converted to the device's format; looping
// sounds (ambience, music layers) are mixed by our own mixer in SDL_mixer's music hook, so that layers started
// together stay on the same sample and fades are smooth. When the device cannot be opened the game says so once
// in the log and goes on silent, and so it does when the device takes sound faster than it can play it.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/Haptics.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the default device (44.1 kHz stereo asked; the device may give another rate or channel count).
    // On SDL's dummy device (headless runs) nobody listens, so unless `mixOnDummy` nothing is synthesised or
    // mixed there: the game's requests are still followed and recorded.
    explicit SdlAudioBackend(bool mixOnDummy = false);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool IsOpen() const { return open_; }
    // Open, and its samples are heard (not the dummy device, unless asked to mix there).
    bool Audible() const { return open_ && !silentDevice_; }

    int SampleRate() const override { return Audible() ? freq_ : 0; }
    VoiceId Play(const ClipPtr& clip, const std::string& bus, float gain, bool loop) override;
    std::vector<VoiceId> PlayTogether(const std::vector<ClipPtr>& clips, const std::vector<float>& gains,
                                      const std::string& bus) override;
    void SetVoiceGain(VoiceId voice, float gain, float fadeSeconds) override;
    void Stop(VoiceId voice, float fadeSeconds) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetBusGain(const std::string& bus, float gain, float fadeSeconds) override;
    void SetOutputEnabled(bool enabled) override;
    void Update(float dt) override;

private:
    // A gain moving at a fixed rate per second, advanced once a frame (chunk voices only).
    struct FrameRamp {
        float value = 1, target = 1, rate = 0;
        void Set(float to, float seconds);
        void Advance(float dt);
    };
    struct Chunk {
        ClipPtr keep;
        std::vector<Uint8> data;
        Mix_Chunk* chunk = nullptr;
    };
    struct ChunkVoice {
        int channel = -1;
        std::string bus;
        FrameRamp gain;
        bool stopping = false;
    };
    static void SDLCALL MixHook(void* self, Uint8* stream, int len);
    void Fill(Uint8* stream, int len);
    // Whether the device takes sound faster than it plays (audio thread).
    bool Runaway(int frames);
    // Everything let go; without waiting, the device itself is closed on a thread of its own (joined when the
    // backend goes, and by a later waiting close).
    void Close(bool waitForDevice = true);
    Mix_Chunk* ChunkFor(const ClipPtr& clip);
    void ApplyVolume(VoiceId id, ChunkVoice& v);
    static bool IsChunkVoice(VoiceId id) { return (id & 0x80000000u) != 0; }

    bool open_ = false;
    bool silentDevice_ = false;
    bool initedAudio_ = false;
    int freq_ = 0;
    int channels_ = 0;
    Uint16 format_ = 0;
    SDL_mutex* lock_ = nullptr;
    std::unique_ptr<Mixer> mixer_;  // shared with the audio thread, under lock_
    std::vector<float> scratch_;    // audio thread only
    // The device's consumption against the clock (audio thread only): a device that takes samples faster than
    // they play (ALSA's null device, a machine without a sound card) would keep the audio thread busy.
    Uint64 paceStart_ = 0;
    double paceSeconds_ = 0;  // of sound taken since paceStart_
    std::thread closer_;
    std::atomic<bool> runaway_{false};  // set by the audio thread; the main thread then closes the device
    std::map<const AudioClip*, Chunk> chunks_;
    std::map<VoiceId, ChunkVoice> chunkVoices_;
    std::vector<VoiceId> channelOwner_;
    VoiceId nextChunkVoice_ = 1;
    std::map<std::string, FrameRamp> buses_;
    FrameRamp master_;
};

// The vibration of the device: a phone's motor where there is one, and the rumble of every connected game
// controller. Nothing happens where there is neither.
class SdlRumble : public HapticsSink {
public:
    SdlRumble();
    ~SdlRumble() override;
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;
    void Vibrate(float seconds, float strength) override;

private:
    void Init();
    bool triedInit_ = false;
    bool inited_ = false;
    bool initedHaptic_ = false;
    SDL_Haptic* motor_ = nullptr;
    std::vector<SDL_GameController*> pads_;
};

// Sets both as the engine's audio backend and haptics sink. False when the sound device could not be opened
// (the game then runs silent).
bool InstallSdlAudio(bool mixOnDummy = false);

}  // namespace engine
