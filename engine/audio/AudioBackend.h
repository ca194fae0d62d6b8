// What the audio engine needs from a sound output: play rendered clips on named buses, change gains with fades,
// stop voices, and switch the whole output off and on. The SDL backend plays them; the null backend records them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A rendered clip: 16-bit samples, interleaved when stereo. A backend that plays no samples gets clips with the
// name and loop flag only (samples empty).
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    bool loop = false;
    std::vector<int16_t> samples;
    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};
using ClipPtr = std::shared_ptr<const AudioClip>;

// 0 is never a voice.
using VoiceId = uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The rate at which clips should be rendered for this output; 0 when the backend plays no samples, in which
    // case the engine renders nothing and hands over clips without samples.
    virtual int SampleRate() const = 0;

    // Starts a clip on a bus. Returns 0 when it cannot be played (no free voice, no device).
    virtual VoiceId Play(const ClipPtr& clip, const std::string& bus, float gain, bool loop) = 0;
    // Starts looping clips on the same sample so that they stay in step (the layers of a piece of music).
    virtual std::vector<VoiceId> PlayTogether(const std::vector<ClipPtr>& clips, const std::vector<float>& gains,
                                              const std::string& bus) = 0;
    virtual void SetVoiceGain(VoiceId voice, float gain, float fadeSeconds) = 0;
    // Fades the voice out over fadeSeconds (0: at once) and frees it.
    virtual void Stop(VoiceId voice, float fadeSeconds) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;

    virtual void SetBusGain(const std::string& bus, float gain, float fadeSeconds) = 0;
    // The listener: off silences everything (with a ramp short enough not to click), on restores it.
    virtual void SetOutputEnabled(bool enabled) = 0;

    // Once a frame, with the unscaled frame time.
    virtual void Update(float /*dt*/) {}
};

}  // namespace engine
