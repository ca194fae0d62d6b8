// A small software mixer: voices of rendered clips on named buses, each with gain ramps, mixed sample by sample.
// Voices started in one call begin on the same sample, which keeps the layers of a piece of music in step.
// Used by the SDL backend for looping sounds and by the sound check to hear a whole scene offline.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A gain that moves linearly to its target over a number of samples.
struct GainRamp {
    float value = 1;
    float target = 1;
    float step = 0;
    long long remaining = 0;
    void Set(float to, long long frames);
    float Next() {
        if (remaining > 0) {
            value += step;
            if (--remaining == 0) value = target;
        }
        return value;
    }
    bool Moving() const { return remaining > 0; }
};

class Mixer {
public:
    Mixer(int sampleRate, int channels);

    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }

    VoiceId Play(const ClipPtr& clip, const std::string& bus, float gain, bool loop);
    std::vector<VoiceId> PlayTogether(const std::vector<ClipPtr>& clips, const std::vector<float>& gains,
                                      const std::string& bus);
    void SetVoiceGain(VoiceId voice, float gain, float fadeSeconds);
    void Stop(VoiceId voice, float fadeSeconds);
    bool IsPlaying(VoiceId voice) const;
    size_t VoiceCount() const { return voices_.size(); }
    // The sample frame a voice has reached (for checks that layers stay together); -1 when not playing.
    double VoicePosition(VoiceId voice) const;

    void SetBusGain(const std::string& bus, float gain, float fadeSeconds);
    void SetMasterGain(float gain, float fadeSeconds);

    // Writes `frames` interleaved frames of `Channels()` channels (replacing what was there).
    void Render(float* out, int frames);

private:
    struct Voice {
        VoiceId id;
        ClipPtr clip;
        int bus;
        double pos = 0;
        double step = 1;
        bool loop = false;
        bool stopping = false;  // freed when its ramp reaches zero
        GainRamp gain;
    };
    int BusIndex(const std::string& bus);
    long long Frames(float seconds) const;
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    int rate_;
    int channels_;
    std::vector<Voice> voices_;
    std::vector<std::string> busNames_;
    std::vector<GainRamp> buses_;
    GainRamp master_;
    VoiceId nextId_ = 1;
    std::vector<float> busScratch_;
    std::vector<float> masterScratch_;
};

}  // namespace engine
