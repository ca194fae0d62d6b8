// The stages of a synthesised note, each with its rule: set-up (a bed in a loop modulates in whole cycles over
// the loop), modulation (the pitch glide ends on its pitch, the pan keeps the power), the oscillators' shapes,
// the filter (low-pass keeps a steady level, high-pass removes it) and the envelope (a release ends at zero, a
// bed's fades over the seam keep the power).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SynthVoice.h"

using namespace engine::synth;

namespace {

constexpr int kRate = 48000;

Voice Start(const Note& n, long long loopFrames = 0) { return StartVoice(n, {kRate, kRate * 2, loopFrames, 0.5f}); }

TEST(SynthStages, ABedInALoopModulatesInWholeCyclesOverTheLoop) {
    Note n;
    n.bed = true;
    n.lfos.push_back({LfoTarget::Gain, LfoShape::Sine, 1.3f, 0.5f});
    Voice v = Start(n, kRate * 2);  // a 2 s loop
    ASSERT_EQ(v.lfoRates.size(), 1u);
    EXPECT_FLOAT_EQ(v.lfoRates[0] * 2.0f, std::round(v.lfoRates[0] * 2.0f)) << v.lfoRates[0];
    EXPECT_EQ(v.frames, kRate * 2 + kRate / 2) << "the loop plus the cross-fade over its seam";
}

TEST(SynthStages, AGlideEndsOnItsPitchAndThePanKeepsThePower) {
    Note n;
    n.freq = 200;
    n.freqEnd = 800;
    n.sweep = 0.5f;
    Voice v = Start(n);
    Modulate(v, 0, 0.0f, kRate);
    EXPECT_NEAR(v.inc * kRate, 200.0f, 0.01f);
    Modulate(v, kRate / 4, 0.25f, kRate);
    EXPECT_NEAR(v.inc * kRate, 400.0f, 0.1f) << "halfway in time is halfway in octaves";
    Modulate(v, kRate, 1.0f, kRate);
    EXPECT_NEAR(v.inc * kRate, 800.0f, 0.1f);
    for (float pan : {-1.0f, -0.3f, 0.0f, 0.7f, 1.0f}) {
        Note p;
        p.pan = pan;
        Voice w = Start(p);
        Modulate(w, 0, 0.0f, kRate);
        EXPECT_NEAR(w.panL * w.panL + w.panR * w.panR, 2.0f, 1e-4f) << pan;
        if (pan == -1.0f) {
            EXPECT_NEAR(w.panR, 0.0f, 1e-6f) << "hard left";
        }
    }
}

TEST(SynthStages, OscillatorsHaveTheirShapes) {
    struct Case {
        Osc osc;
        float phase, want;
    };
    // A slow note, so that the band-limiting corrections stay out of the way away from the edges.
    for (const Case& c :
         {Case{Osc::Triangle, 0.0f, 1.0f}, Case{Osc::Triangle, 0.25f, 0.0f}, Case{Osc::Triangle, 0.5f, -1.0f},
          Case{Osc::Saw, 0.25f, -0.5f}, Case{Osc::Saw, 0.75f, 0.5f}, Case{Osc::Sine, 0.25f, 1.0f},
          Case{Osc::Square, 0.2f, 1.0f}, Case{Osc::Square, 0.7f, -1.0f}}) {
        Note n;
        n.osc = c.osc;
        n.freq = 10;
        Voice v = Start(n);
        Modulate(v, 0, 0.0f, kRate);
        v.phase = c.phase;
        EXPECT_NEAR(Oscillate(v), c.want, 1e-3f) << static_cast<int>(c.osc) << " at " << c.phase;
    }
    Note duty;
    duty.osc = Osc::Square;
    duty.freq = 100;
    duty.duty = 0.25f;
    Voice v = Start(duty);
    Modulate(v, 0, 0.0f, kRate);
    int high = 0;
    for (int i = 0; i < kRate / 100; ++i) high += Oscillate(v) > 0;
    EXPECT_NEAR(high / static_cast<float>(kRate / 100), 0.25f, 0.01f);
}

TEST(SynthStages, LowPassKeepsASteadyLevelAndHighPassRemovesIt) {
    for (FilterType type : {FilterType::LowPass, FilterType::HighPass}) {
        Note n;
        n.filter.type = type;
        n.filter.freq = 1000;
        Voice v = Start(n);
        Modulate(v, 0, 0.0f, kRate);
        float y = 0;
        for (int i = 0; i < kRate / 10; ++i) y = FilterSample(v, 1.0f);
        EXPECT_NEAR(y, type == FilterType::LowPass ? 1.0f : 0.0f, 1e-3f);
    }
}

TEST(SynthStages, AReleaseEndsAtZeroAndABedsFadesOverTheSeamKeepThePower) {
    Note n;
    n.env = {0.01f, 0.1f, 0.5f, 0.2f};
    n.dur = 0.3f;
    Voice v = Start(n);
    EXPECT_NEAR(EnvelopeAt(v, 0, 0.005f), 0.5f, 1e-4f) << "half way up the attack";
    EXPECT_NEAR(EnvelopeAt(v, 0, 0.25f), 0.5f, 1e-4f) << "the sustain";
    EXPECT_NEAR(EnvelopeAt(v, 0, 0.3f + 0.2f), 0.0f, 1e-6f) << "the release reaches zero";
    Note bed;
    bed.bed = true;
    Voice b = Start(bed, kRate * 2);
    for (long long i : {0LL, b.bedFade / 3, b.bedFade / 2, b.bedFade - 1}) {
        float in = EnvelopeAt(b, i, 0), out = EnvelopeAt(b, b.bedLoop + i, 0);
        EXPECT_NEAR(in * in + out * out, 1.0f, 2e-3f) << i;
    }
}

}  // namespace
