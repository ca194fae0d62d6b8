// The silent output: records every command the audio engine gives (with the game time) and every vibration,
// so tests and simulations can check what would have been heard and felt.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/Haptics.h"

namespace engine {

struct NullAudioCommand {
    enum class Kind { Play, Stop, VoiceGain, BusGain, Output };
    Kind kind;
    std::string clip;  // Play; for the others the clip of the voice, if any
    std::string bus;
    VoiceId voice = 0;
    float gain = 0;
    float fade = 0;
    bool loop = false;
    bool together = false;  // started with others on the same sample
    double time = 0;
};

class NullAudioBackend : public AudioBackend {
public:
    // sampleRate 0: clips are not rendered (the usual case); another rate makes the engine render them.
    explicit NullAudioBackend(int sampleRate = 0) : rate_(sampleRate) {}

    int SampleRate() const override { return rate_; }
    VoiceId Play(const ClipPtr& clip, const std::string& bus, float gain, bool loop) override;
    std::vector<VoiceId> PlayTogether(const std::vector<ClipPtr>& clips, const std::vector<float>& gains,
                                      const std::string& bus) override;
    void SetVoiceGain(VoiceId voice, float gain, float fadeSeconds) override;
    void Stop(VoiceId voice, float fadeSeconds) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetBusGain(const std::string& bus, float gain, float fadeSeconds) override;
    void SetOutputEnabled(bool enabled) override;

    // The commands so far (the most recent 10 000 to 20 000 in a long run).
    const std::vector<NullAudioCommand>& Commands() const { return commands_; }
    void ClearCommands() { commands_.clear(); }
    // Looping voices not stopped, by clip name.
    std::vector<std::string> PlayingLoops() const;
    // The last gain set for a voice (its target after any fade).
    float VoiceGain(VoiceId voice) const;
    float BusGain(const std::string& bus) const;
    bool OutputEnabled() const { return output_; }

private:
    struct Voice {
        std::string clip;
        bool loop;
        float gain;
    };
    VoiceId Start(const ClipPtr& clip, const std::string& bus, float gain, bool loop, bool together);
    void Add(NullAudioCommand c);
    int rate_;
    VoiceId next_ = 1;
    std::map<VoiceId, Voice> voices_;  // loops until stopped; one-shots are not kept
    std::map<std::string, float> buses_;
    bool output_ = true;
    std::vector<NullAudioCommand> commands_;
};

struct NullVibration {
    double time;
    float seconds;
    float strength;
};

class NullHaptics : public HapticsSink {
public:
    void Vibrate(float seconds, float strength) override;
    const std::vector<NullVibration>& Vibrations() const { return vibrations_; }

private:
    std::vector<NullVibration> vibrations_;
};

// Installs both into the engine and returns them for inspection (they stay owned by the engine).
struct NullAudioOutputs {
    NullAudioBackend* audio;
    NullHaptics* haptics;
};
NullAudioOutputs InstallNullAudio(int sampleRate = 0);

}  // namespace engine
