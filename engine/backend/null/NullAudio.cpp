// The recording audio output and vibration sink.
#include "engine/backend/null/NullAudio.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A long simulation keeps the recent commands only.
constexpr size_t kMaxCommands = 20000;
}  // namespace

// Trimming drops the oldest half in one go, so the costly shift happens once in many adds: with
// 20000 held, the first 10000 are erased and the new one becomes number 10001. Positions in the
// list therefore move when this happens.
void NullAudioBackend::Add(NullAudioCommand c) {
    if (commands_.size() >= kMaxCommands) commands_.erase(commands_.begin(), commands_.begin() + kMaxCommands / 2);
    commands_.push_back(std::move(c));
}

// Both play methods come through here. Every start uses up a new id, one-shots included, and a
// null clip is recorded with an empty name.
VoiceId NullAudioBackend::Start(const ClipPtr& clip, const std::string& bus, float gain, bool loop, bool together) {
    VoiceId id = next_++;
    NullAudioCommand c{
        NullAudioCommand::Kind::Play, clip ? clip->name : "", bus, id, gain, 0, loop, together, Time::time};
    // Passed as a copy because the clip name is read from it again below.
    Add(c);
    if (loop) voices_[id] = Voice{c.clip, loop, gain};
    return id;
}

VoiceId NullAudioBackend::Play(const ClipPtr& clip, const std::string& bus, float gain, bool loop) {
    return Start(clip, bus, gain, loop, false);
}

std::vector<VoiceId> NullAudioBackend::PlayTogether(const std::vector<ClipPtr>& clips, const std::vector<float>& gains,
                                                    const std::string& bus) {
    std::vector<VoiceId> ids;
    // Ids come back in clip order. A clip without a matching gain plays at 1: three clips with
    // gains {0.5} give 0.5, 1, 1.
    for (size_t i = 0; i < clips.size(); ++i)
        ids.push_back(Start(clips[i], bus, i < gains.size() ? gains[i] : 1, true, true));
    return ids;
}

void NullAudioBackend::SetVoiceGain(VoiceId voice, float gain, float fadeSeconds) {
    auto it = voices_.find(voice);
    // The target is stored at once and the fade length is only recorded. An id that is not a kept
    // loop still leaves a command, with no clip name.
    if (it != voices_.end()) it->second.gain = gain;
    Add({NullAudioCommand::Kind::VoiceGain, it != voices_.end() ? it->second.clip : "", "", voice, gain, fadeSeconds,
         false, false, Time::time});
}

void NullAudioBackend::Stop(VoiceId voice, float fadeSeconds) {
    auto it = voices_.find(voice);
    // Recorded before the erase, since the clip name comes from the entry. The loop counts as
    // stopped at once, whatever the fade.
    Add({NullAudioCommand::Kind::Stop, it != voices_.end() ? it->second.clip : "", "", voice, 0, fadeSeconds, false,
         false, Time::time});
    if (it != voices_.end()) voices_.erase(it);
}

// False for a one-shot even right after it starts, as loops alone are kept.
bool NullAudioBackend::IsPlaying(VoiceId voice) const { return voices_.count(voice) > 0; }

void NullAudioBackend::SetBusGain(const std::string& bus, float gain, float fadeSeconds) {
    buses_[bus] = gain;
    Add({NullAudioCommand::Kind::BusGain, "", bus, 0, gain, fadeSeconds, false, false, Time::time});
}

void NullAudioBackend::SetOutputEnabled(bool enabled) {
    output_ = enabled;
    // The state travels in the gain field, 1 for on and 0 for off. Loops stay listed while the
    // output is off.
    Add({NullAudioCommand::Kind::Output, "", "", 0, enabled ? 1.0f : 0.0f, 0, false, false, Time::time});
}

std::vector<std::string> NullAudioBackend::PlayingLoops() const {
    std::vector<std::string> out;
    // In order of starting, since ids rise; a clip looping twice appears twice.
    for (auto& [id, v] : voices_) out.push_back(v.clip);
    return out;
}

float NullAudioBackend::VoiceGain(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.gain;
}

float NullAudioBackend::BusGain(const std::string& bus) const {
    auto it = buses_.find(bus);
    // A bus whose gain was never set reads as full gain, while an unknown voice reads as 0.
    return it == buses_.end() ? 1.0f : it->second;
}

void NullHaptics::Vibrate(float seconds, float strength) { vibrations_.push_back({Time::time, seconds, strength}); }

NullAudioOutputs InstallNullAudio(int sampleRate) {
    auto audio = std::make_unique<NullAudioBackend>(sampleRate);
    auto haptics = std::make_unique<NullHaptics>();
    // The plain pointers are taken before the moves empty the owners; they last only as long as
    // the engine keeps these objects.
    NullAudioOutputs out{audio.get(), haptics.get()};
    AudioEngine::Instance().SetBackend(std::move(audio));
    Haptics::SetSink(std::move(haptics));
    return out;
}

}  // namespace engine
