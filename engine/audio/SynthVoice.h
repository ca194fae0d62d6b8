// One note of a clip as the synthesiser renders it, and the stages each of its samples passes through: the
// note's set-up, modulation (pitch sweep, modulators, pan, FM index and the filter's coefficients, refreshed
// every few samples), the oscillator, the filter, the envelope; the clip renderer mixes the result in.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine::synth {

// The seeded random numbers of a note (noise, random modulators): the same note always sounds the same.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed ? seed : 1u) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float Unit() { return (Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Signed() { return Unit() * 2.0f - 1.0f; }                // [-1, 1)
};

// What a note is rendered into.
struct VoiceTarget {
    int rate = 44100;
    long long frames = 0;      // the clip's buffer, in frames
    long long loopFrames = 0;  // 0 for one-shots
    float loopFade = 1.0f;     // the clip's cross-fade of beds over the seam, seconds
};

struct Voice {
    const Note* n = nullptr;
    long long start = 0;   // first frame in the clip
    long long frames = 0;  // frames the note sounds
    long long pos = 0;     // frames rendered so far
    float hold = 0;
    float release = 0;
    float releaseLevel = 0;
    float invRate = 0;
    double phase = 0;
    double modPhase = 0;
    Rng rng{1};
    float p0 = 0, p1 = 0, p2 = 0;  // pink noise
    float brown = 0;
    float dcX = 0, dcY = 0;
    float z1 = 0, z2 = 0;
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    bool filterMoves = false;
    // Control values, refreshed every few samples.
    float inc = 0;
    float gainMul = 1;
    float panL = 1, panR = 1;
    float index = 0;
    std::vector<std::vector<float>> knots;  // per random modulator
    std::vector<float> lfoRates;
    bool periodicKnots = false;
    long long bedLoop = 0;  // loop length for a bed, 0 otherwise
    long long bedFade = 0;
    long long bedLength = 0;  // one-shot beds: the clip length
};

// Samples between refreshes of the control values.
constexpr int kControlInterval = 16;

// Set-up: where the note starts and how long it sounds, its envelope's times and its modulators (a bed in a loop
// modulates in whole cycles over the loop, so that the seam does not show).
Voice StartVoice(const Note& n, const VoiceTarget& target);
// The control values at frame i (time t of the note): due at the note's first frame and every kControlInterval.
void Modulate(Voice& v, long long i, float t, int rate);
// One sample of the oscillator at the current phase; the phase moves on.
float Oscillate(Voice& v);
// The note's filter on one sample (none: the sample as it is).
float FilterSample(Voice& v, float s);
// The level at frame i: attack, decay, sustain and a squared release that reaches zero, or a bed's fades.
float EnvelopeAt(const Voice& v, long long i, float t);

}  // namespace engine::synth
