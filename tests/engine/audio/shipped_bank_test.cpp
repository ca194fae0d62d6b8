// The shipped sound bank, rendered the way the game renders it: it reads without a problem, and every clip is
// loud enough to hear, never reaches full scale, starts and ends without a click and, when it loops, has no
// seam; every piece of music stays below full scale in every state of its layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/Mixer.h"
#include "engine/backend/null/NullAudio.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Half the device rate keeps the test quick; levels and seams do not depend on it.
constexpr int kRate = 22050;

struct Levels {
    double peak = 0;
    double rms = 0;
};

Levels Measure(const AudioClip& c) {
    Levels l;
    double sum = 0;
    for (int16_t s : c.samples) {
        double v = s / 32768.0;
        l.peak = std::max(l.peak, std::fabs(v));
        sum += v * v;
    }
    l.rms = c.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(c.samples.size()));
    return l;
}

double Sample(const AudioClip& c, long long frame, int channel) {
    long long n = static_cast<long long>(c.Frames());
    frame = ((frame % n) + n) % n;
    return c.samples[static_cast<size_t>(frame * c.channels + channel)] / 32768.0;
}

// The jump from the last frame to the first, against the largest jump within 20 ms either side of the seam.
void ExpectSeamless(const AudioClip& c) {
    const long long n = static_cast<long long>(c.Frames());
    const long long around = c.sampleRate / 50;
    for (int ch = 0; ch < c.channels; ++ch) {
        double seam = std::fabs(Sample(c, 0, ch) - Sample(c, n - 1, ch));
        double usual = 0;
        for (long long i = -around; i < around; ++i) {
            if (i == 0) continue;
            usual = std::max(usual, std::fabs(Sample(c, i, ch) - Sample(c, i - 1, ch)));
        }
        EXPECT_LE(seam, 1.5 * usual + 0.002) << c.name << " channel " << ch << ": a click where the loop wraps";
    }
}

class ShippedBank : public ::testing::Test {
protected:
    // Each test gets a fresh engine, so each sets the bank up again.
    void SetUp() override {
        auto& audio = AudioEngine::Instance();
        loaded = audio.LoadBank(AudioEngine::DefaultBankPath());
        audio.SetBackend(std::make_unique<NullAudioBackend>(kRate));
        audio.RenderAll();
    }
    static inline bool loaded = false;
};

TEST_F(ShippedBank, ReadsWithoutAProblem) {
    ASSERT_TRUE(loaded);
    for (auto& line : Log::Lines()) EXPECT_EQ(line.find("sound bank"), std::string::npos) << line;
    EXPECT_TRUE(AudioEngine::Instance().Bank()->Validate().empty());
}

TEST_F(ShippedBank, EveryClipIsAudibleBelowFullScaleAndClickFree) {
    ASSERT_TRUE(loaded);
    const SoundBank& bank = *AudioEngine::Instance().Bank();
    ASSERT_FALSE(bank.clipOrder.empty());
    for (const std::string& name : bank.clipOrder) {
        SCOPED_TRACE(name);
        ClipPtr c = AudioEngine::Instance().Render(name);
        ASSERT_TRUE(c);
        ASSERT_GT(c->Frames(), 0u);
        Levels l = Measure(*c);
        EXPECT_LT(l.peak, 0.95) << "peak";
        // -40 dBFS on average over the whole clip: quiet ambience beds still pass, a silent clip does not.
        EXPECT_GT(l.rms, 0.01) << "rms";
        if (c->loop) {
            ExpectSeamless(*c);
        } else {
            for (int ch = 0; ch < c->channels; ++ch) {
                EXPECT_LT(std::fabs(Sample(*c, 0, ch)), 0.01) << "starts with a click";
                EXPECT_LT(std::fabs(Sample(*c, static_cast<long long>(c->Frames()) - 1, ch)), 0.01)
                    << "ends with a click";
            }
        }
    }
}

TEST_F(ShippedBank, MusicStaysBelowFullScaleInEveryState) {
    ASSERT_TRUE(loaded);
    const SoundBank& bank = *AudioEngine::Instance().Bank();
    ASSERT_FALSE(bank.music.pieces.empty());
    for (auto& [piece, layers] : bank.music.pieces) {
        std::string group;
        for (auto& l : layers)
            if (!l.group.empty()) group = l.group;
        std::vector<std::string> states{""};
        if (!group.empty()) states = bank.stateGroups.at(group).states;
        std::vector<ClipPtr> clips;
        for (auto& l : layers) clips.push_back(AudioEngine::Instance().Render(l.clip));
        for (const std::string& state : states) {
            SCOPED_TRACE(piece + " " + state);
            Mixer mixer(kRate, 2);
            std::vector<float> gains;
            for (auto& l : layers) gains.push_back(l.group.empty() ? l.gain : l.GainFor(state));
            mixer.PlayTogether(clips, gains, bank.music.bus);
            std::vector<float> mix(clips.front()->Frames() * 2);
            mixer.Render(mix.data(), static_cast<int>(clips.front()->Frames()));
            float peak = 0;
            for (float v : mix) peak = std::max(peak, std::fabs(v));
            EXPECT_LT(peak, 0.95f);
            EXPECT_GT(peak, 0.1f);
        }
    }
}

}  // namespace
