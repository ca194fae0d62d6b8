// The software mixer.
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Mixes playing clips into one float buffer. Play adds a voice to a named bus, and Render
// multiplies the voice's samples by three gains (its own, its bus's and the master's), adds them
// to the output and then drops voices that have faded out. Gain changes are ramps counted in
// output frames, so they advance only as Render is called. A ramp from 1 to 0 over 4 frames has a
// step of -0.25, while one of zero frames jumps straight to its target.
void GainRamp::Set(float to, long long frames) {
    target = to;
    if (frames <= 0) {
        value = to;
        remaining = 0;
        step = 0;
        return;
    }
    remaining = frames;
    step = (to - value) / static_cast<float>(frames);
}

Mixer::Mixer(int sampleRate, int channels)
    : rate_(sampleRate > 0 ? sampleRate : 44100), channels_(std::max(1, channels)) {}

long long Mixer::Frames(float seconds) const { return std::llround(std::max(0.0f, seconds) * rate_); }

// Creates the bus at gain 1 on first use, so a gain can be set before anything plays on it. Names
// and ramps share an index and are never removed, which keeps the index held by a voice valid.
int Mixer::BusIndex(const std::string& bus) {
    for (size_t i = 0; i < busNames_.size(); ++i)
        if (busNames_[i] == bus) return static_cast<int>(i);
    busNames_.push_back(bus);
    buses_.emplace_back();
    return static_cast<int>(busNames_.size() - 1);
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceId Mixer::Play(const ClipPtr& clip, const std::string& bus, float gain, bool loop) {
    if (!clip || clip->Frames() == 0) return 0;
    Voice v;
    v.id = nextId_++;
    // Skips 0 on wrap-around, because 0 is what Play returns when nothing was started.
    if (nextId_ == 0) nextId_ = 1;
    v.clip = clip;
    v.bus = BusIndex(bus);
    v.loop = loop;
    // Clip frames per output frame: a 22050 Hz clip in a 44100 Hz mixer advances by 0.5.
    v.step = static_cast<double>(clip->sampleRate) / rate_;
    v.gain.value = v.gain.target = gain;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// Starts loops only. A clip that can't be played yields 0, so the ids still line up with `clips`;
// missing gains count as 1.
std::vector<VoiceId> Mixer::PlayTogether(const std::vector<ClipPtr>& clips, const std::vector<float>& gains,
                                         const std::string& bus) {
    std::vector<VoiceId> ids;
    for (size_t i = 0; i < clips.size(); ++i)
        ids.push_back(Play(clips[i], bus, i < gains.size() ? gains[i] : 1.0f, true));
    return ids;
}

void Mixer::SetVoiceGain(VoiceId voice, float gain, float fadeSeconds) {
    if (Voice* v = Find(voice); v && !v->stopping) v->gain.Set(gain, Frames(fadeSeconds));
}

void Mixer::Stop(VoiceId voice, float fadeSeconds) {
    Voice* v = Find(voice);
    if (!v) return;
    // From here on SetVoiceGain ignores the voice, so a fade-out can't be turned back up.
    v->stopping = true;
    v->gain.Set(0, Frames(fadeSeconds));
    if (fadeSeconds <= 0) voices_.erase(voices_.begin() + (v - voices_.data()));
}

bool Mixer::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

double Mixer::VoicePosition(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->pos : -1.0;
}

void Mixer::SetBusGain(const std::string& bus, float gain, float fadeSeconds) {
    buses_[static_cast<size_t>(BusIndex(bus))].Set(gain, Frames(fadeSeconds));
}

void Mixer::SetMasterGain(float gain, float fadeSeconds) { master_.Set(gain, Frames(fadeSeconds)); }

void Mixer::Render(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * channels_, 0.0f);
    if (frames <= 0) return;
    // Bus and master gains, sample by sample, shared by every voice of the bus.
    masterScratch_.resize(static_cast<size_t>(frames));
    // Stepped once per frame up front; stepping it inside the bus loop would run the master fade
    // faster with each added bus.
    for (int i = 0; i < frames; ++i) masterScratch_[static_cast<size_t>(i)] = master_.Next();
    busScratch_.resize(static_cast<size_t>(frames) * buses_.size());
    for (size_t b = 0; b < buses_.size(); ++b)
        for (int i = 0; i < frames; ++i)
            busScratch_[b * frames + i] = buses_[b].Next() * masterScratch_[static_cast<size_t>(i)];
    for (auto& v : voices_) {
        const AudioClip& c = *v.clip;
        const long long n = static_cast<long long>(c.Frames());
        const int ch = c.channels;
        const int16_t* s = c.samples.data();
        const float* bus = &busScratch_[static_cast<size_t>(v.bus) * frames];
        for (int i = 0; i < frames; ++i) {
            long long i0 = static_cast<long long>(v.pos);
            if (i0 >= n) {
                if (!v.loop) {
                    v.stopping = true;
                    v.gain.value = 0;
                    break;
                }
                // Subtracting the length keeps the fraction: with 100 frames, 100.25 becomes 0.25
                // and the loop stays in time.
                v.pos -= static_cast<double>(n);
                i0 -= n;
            }
            float f = static_cast<float>(v.pos - static_cast<double>(i0));
            // The neighbour to interpolate towards: a loop's last frame blends into its first, a
            // one-shot's repeats itself.
            long long i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
            float g = v.gain.Next() * bus[i] * (1.0f / 32768.0f);
            float l, r;
            if (ch == 2) {
                l = s[i0 * 2] + (s[i1 * 2] - s[i0 * 2]) * f;
                r = s[i0 * 2 + 1] + (s[i1 * 2 + 1] - s[i0 * 2 + 1]) * f;
            } else {
                l = r = s[i0] + (s[i1] - s[i0]) * f;
            }
            if (channels_ == 1) {
                out[i] += 0.5f * (l + r) * g;
            } else {
                out[static_cast<size_t>(i) * channels_] += l * g;
                out[static_cast<size_t>(i) * channels_ + 1] += r * g;
            }
            v.pos += v.step;
        }
    }
    // Zero gain alone doesn't free a voice: a layer muted through SetVoiceGain keeps advancing and
    // can return in step.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.stopping && !v.gain.Moving() && v.gain.value <= 0; }),
                  voices_.end());
}

}  // namespace engine
