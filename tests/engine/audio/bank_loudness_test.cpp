// How loud the shipped sounds are heard, measured as EBU R128 does (tools/soundcheck/Loudness.h): no clip peaks
// above -1 dBFS, every effect is heard within a few LU of the others, and the music and the ambience beds sit a
// set distance below the effects (docs/sound.md has the table and how to level a new clip). The meter itself is
// held against the figures of the standard first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/Mixer.h"
#include "engine/backend/null/NullAudio.h"
#include "tools/soundcheck/Loudness.h"

using namespace engine;

namespace {

// The device rate: the K-weighting and the clips' highs are measured as a player hears them.
constexpr int kRate = 44100;

// What the levels must be, as heard (through the stereo mixer and the clip's bus).
constexpr double kPeakLimit = 0.891;            // -1 dBFS, each clip on its own
constexpr double kEffectsSpread = 4.0;          // LU between the quietest and the loudest effect
constexpr double kMusicBelowEffects = 8.0;      // LU, each piece at its loudest state
constexpr double kAmbienceBelowEffects = 10.0;  // LU
constexpr double kBedTolerance = 1.5;           // LU either side, music and ambience

std::vector<float> Sine(double amplitude, double hz, double seconds, int rate) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / rate));
    return s;
}

TEST(LoudnessMeter, KWeightingIsTheStandardsFilterAt48kHz) {
    auto shelf = loudness::detail::Shelf(48000), hp = loudness::detail::HighPass(48000);
    EXPECT_NEAR(shelf.b0, 1.53512485958697, 1e-9);
    EXPECT_NEAR(shelf.b1, -2.69169618940638, 1e-9);
    EXPECT_NEAR(shelf.b2, 1.19839281085285, 1e-9);
    EXPECT_NEAR(shelf.a1, -1.69065929318241, 1e-9);
    EXPECT_NEAR(shelf.a2, 0.73248077421585, 1e-9);
    EXPECT_NEAR(hp.a1, -1.99004745483398, 1e-9);
    EXPECT_NEAR(hp.a2, 0.99007225036621, 1e-9);
}

TEST(LoudnessMeter, ReadsTheStandardsSineAndGatesSilenceAndShortSounds) {
    for (int rate : {44100, 48000}) {
        SCOPED_TRACE(rate);
        // A 997 Hz sine at full scale in one channel reads -3.01 LUFS; at -20 dBFS, 20 LU less.
        auto tone = Sine(0.1, 997, 5, rate);
        loudness::Levels l = loudness::Measure(tone, 1, rate);
        EXPECT_NEAR(l.integrated, -23.01, 0.05);
        EXPECT_NEAR(l.momentaryMax, -23.01, 0.05);
        EXPECT_NEAR(l.peak, 0.1, 1e-3);
        // As long again of silence after it is gated away (a plain average would read 3 LU less); only the few
        // blocks across the tone's end still count.
        tone.resize(tone.size() * 2, 0.0f);
        EXPECT_NEAR(loudness::Measure(tone, 1, rate).integrated, -23.01, 0.2);
        // A 100 ms beep fills a quarter of a 400 ms block: 6 LU below the steady tone.
        EXPECT_NEAR(loudness::Measure(Sine(0.1, 997, 0.1, rate), 1, rate).momentaryMax, -29.03, 0.1);
        // Heard in stereo (both channels) a mono clip is 3 LU louder; a bus at half gain takes 6 dB off.
        EXPECT_NEAR(loudness::Heard(Sine(0.1, 997, 5, rate), 1, rate, true, 0.5), -23.01 + 3.01 - 6.02, 0.05);
    }
}

class ShippedBankLoudness : public ::testing::Test {
protected:
    void SetUp() override {
        auto& audio = AudioEngine::Instance();
        ASSERT_TRUE(audio.LoadBank(AudioEngine::DefaultBankPath()));
        audio.SetBackend(std::make_unique<NullAudioBackend>(kRate));
        audio.RenderAll();
        bank = AudioEngine::Instance().Bank();
    }
    double BusGain(const std::string& bus) const {
        auto it = bank->buses.find(bus);
        return it == bank->buses.end() ? 1.0 : it->second;
    }
    static std::vector<float> Floats(const AudioClip& c) {
        std::vector<float> f(c.samples.size());
        for (size_t i = 0; i < f.size(); ++i) f[i] = c.samples[i] / 32768.0f;
        return f;
    }
    // The effects' loudness as heard, and their median.
    std::map<std::string, double> Effects() const {
        std::map<std::string, double> out;
        for (const std::string& name : bank->clipOrder) {
            ClipPtr c = AudioEngine::Instance().Render(name);
            if (bank->clips.at(name).bus != "sfx") continue;
            out[name] = loudness::Heard(Floats(*c), c->channels, c->sampleRate, c->loop, BusGain("sfx"));
        }
        return out;
    }
    static double Median(const std::map<std::string, double>& m) {
        std::vector<double> v;
        for (auto& [k, x] : m) v.push_back(x);
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2;
    }
    const SoundBank* bank = nullptr;
};

TEST_F(ShippedBankLoudness, NoClipPeaksAboveMinusOneDbfs) {
    for (const std::string& name : bank->clipOrder) {
        ClipPtr c = AudioEngine::Instance().Render(name);
        ASSERT_TRUE(c) << name;
        EXPECT_LE(loudness::Measure(Floats(*c), c->channels, c->sampleRate, c->loop).peak, kPeakLimit) << name;
    }
}

TEST_F(ShippedBankLoudness, EffectsAreHeardWithinAFewLuOfEachOther) {
    const auto effects = Effects();
    ASSERT_GT(effects.size(), 10u);
    auto [quietest, loudest] = std::minmax_element(effects.begin(), effects.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(loudest->second - quietest->second, kEffectsSpread)
        << "the loudest effect " << loudest->first << " (" << loudest->second << " LUFS) against the quietest "
        << quietest->first << " (" << quietest->second << " LUFS)";
}

TEST_F(ShippedBankLoudness, MusicAndAmbienceSitASetDistanceBelowTheEffects) {
    const double effects = Median(Effects());
    // Each piece at its loudest state: all its layers as that state mixes them.
    for (auto& [piece, layers] : bank->music.pieces) {
        std::string group;
        for (auto& l : layers)
            if (!l.group.empty()) group = l.group;
        std::vector<std::string> states{""};
        if (!group.empty()) states = bank->stateGroups.at(group).states;
        std::vector<ClipPtr> clips;
        for (auto& l : layers) clips.push_back(AudioEngine::Instance().Render(l.clip));
        double loudest = -200;
        for (const std::string& state : states) {
            Mixer mixer(kRate, 2);
            std::vector<float> gains;
            for (auto& l : layers) gains.push_back(l.group.empty() ? l.gain : l.GainFor(state));
            mixer.PlayTogether(clips, gains, bank->music.bus);
            std::vector<float> mix(clips.front()->Frames() * 2);
            mixer.Render(mix.data(), static_cast<int>(clips.front()->Frames()));
            loudest = std::max(loudest, loudness::Measure(mix, 2, kRate, true).integrated);
        }
        EXPECT_NEAR(loudest + loudness::Db(BusGain(bank->music.bus)), effects - kMusicBelowEffects, kBedTolerance)
            << piece;
    }
    for (const std::string& name : bank->clipOrder) {
        if (bank->clips.at(name).bus != "ambience") continue;
        ClipPtr c = AudioEngine::Instance().Render(name);
        EXPECT_NEAR(loudness::Heard(Floats(*c), c->channels, c->sampleRate, c->loop, BusGain("ambience")),
                    effects - kAmbienceBelowEffects, kBedTolerance)
            << name;
    }
}

}  // namespace
