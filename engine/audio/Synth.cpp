// The synthesiser. Notes are laid out first (sequences, repeats, scatters, songs), then rendered one after another
// into a float buffer; a looping clip adds whatever rings past its end onto its start, so the loop has no seam.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/audio/SynthVoice.h"

namespace engine::synth {
namespace {

// Turns a clip definition into 16-bit samples in two stages joined by a list of Notes. ExpandNotes
// walks parts and song tracks, carrying time, pitch, gain, pan and seed down in a Ctx, and emits
// flat notes with absolute times. ClipRenderer then takes one note at a time as a Voice: Step runs
// it through oscillator, filter and envelope into a float buffer and can stop and resume inside a
// note, and Finish scales the sum. Random values come from seeds derived from the definition, so
// the same clip sounds the same each time.
constexpr float kPi = 3.14159265358979f;
// Floors for attack and release. Both are divisors in the envelope, and an edge of no length would
// click. At 44100 Hz they are about 22 and 88 samples.
constexpr float kMinAttack = 0.0005f;
constexpr float kMinRelease = 0.002f;

// Combines two numbers into a new seed. The order of the arguments matters, which keeps nested
// calls for part, copy and note apart, and the result is never 0.
uint32_t Mix(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h ? h : 1u;
}

// 4096 steps to a cycle plus a closing entry, so that Sin01 can interpolate from the last step
// without wrapping.
const std::array<float, 4097>& SineTable() {
    static const std::array<float, 4097> table = [] {
        std::array<float, 4097> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = std::sin(2.0 * 3.14159265358979323846 * i / 4096.0);
        return t;
    }();
    return table;
}

// Sine of a phase in cycles.
inline float Sin01(double phase) {
    double p = phase - std::floor(phase);
    double x = p * 4096.0;
    int i = static_cast<int>(x);
    float f = static_cast<float>(x - i);
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Softens the jump of a square or saw within one sample step on either side, which lessens
// aliasing; elsewhere it returns 0. t is the phase since the jump and dt the phase step per
// sample. At the jump of a saw, t = 0 gives -1, so Oscillate gets -1 - (-1) = 0, midway between
// the two levels.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Time until the release starts. A negative `dur` means attack plus decay: 0.01 s and 0.2 s give
// 0.21 s. A `dur` shorter than the attack cuts the rise short.
float HoldTime(const Note& n) {
    float a = std::max(n.env.attack, kMinAttack);
    return n.dur >= 0 ? n.dur : a + std::max(n.env.decay, 0.0f);
}

float NoteSeconds(const Note& n) { return HoldTime(n) + std::max(n.env.release, kMinRelease); }

// The cross-fade of beds over a loop's seam: at least 10 ms, at most half the loop (however short the loop).
float SeamFade(float wanted, float loopSeconds) { return std::min(std::max(wanted, 0.01f), loopSeconds / 2); }

// A straight rise to 1, then a squared fall to the sustain level. With sustain 0.5, halfway
// through the decay x is 0.5 and the level 0.5 + 0.5 * 0.25 = 0.625.
float EnvLevelBeforeRelease(const Envelope& e, float t) {
    float a = std::max(e.attack, kMinAttack);
    if (t < a) return t / a;
    float d = e.decay;
    if (d > 0 && t < a + d) {
        float x = 1.0f - (t - a) / d;
        return e.sustain + (1.0f - e.sustain) * x * x;
    }
    return e.sustain;
}

// Reads a letter and its accidentals, moves i past them and returns semitones above C. The result
// is not wrapped into 0 to 11: "Cb" gives -1, which lands in the octave below. -1000 means no
// letter, hence the callers' test against -100.
int Midi(const std::string& text, size_t& i) {
    if (i >= text.size()) return -1000;
    static const int kPitchClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    if (c < 'A' || c > 'G') return -1000;
    int pc = kPitchClass[c - 'A'];
    ++i;
    while (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        pc += text[i] == '#' ? 1 : -1;
        ++i;
    }
    return pc;
}

}  // namespace

// Takes the whole text or nothing, and returns 0 for what is not a note, a letter without an
// octave included. "C5" gives (5 + 1) * 12 + 0 = 72, three semitones above A4 at 69, so about
// 523.25 Hz.
float NoteFrequency(const std::string& name) {
    size_t i = 0;
    int pc = Midi(name, i);
    if (pc < -100 || i >= name.size()) return 0;
    bool negative = false;
    if (name[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    int octave = 0;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])))
        octave = octave * 10 + (name[i++] - '0');
    if (i != name.size()) return 0;
    if (negative) octave = -octave;
    int midi = (octave + 1) * 12 + pc;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// "Am7" in octave 4 has its root at 69 and gives 69, 72, 76, 79. Midi takes the accidentals before
// the quality is read, so "Bbm" is B flat minor. An empty result means an unknown chord.
std::vector<int> ChordNotes(const std::string& name, int octave) {
    size_t i = 0;
    int pc = Midi(name, i);
    if (pc < -100) return {};
    std::string q = name.substr(i);
    std::vector<int> steps;
    if (q.empty())
        steps = {0, 4, 7};
    else if (q == "m")
        steps = {0, 3, 7};
    else if (q == "7")
        steps = {0, 4, 7, 10};
    else if (q == "maj7")
        steps = {0, 4, 7, 11};
    else if (q == "m7")
        steps = {0, 3, 7, 10};
    else if (q == "6")
        steps = {0, 4, 7, 9};
    else if (q == "add9")
        steps = {0, 4, 7, 14};
    else if (q == "sus2")
        steps = {0, 2, 7};
    else if (q == "sus4")
        steps = {0, 5, 7};
    else if (q == "dim")
        steps = {0, 3, 6};
    else
        return {};
    int root = (octave + 1) * 12 + pc;
    std::vector<int> out;
    for (int s : steps) out.push_back(root + s);
    return out;
}

namespace {

float MidiToHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// What the levels above a note have gathered so far: times and pans add up, pitch and gain factors
// multiply. It is copied before it is changed, so one copy of a part does not affect the next.
struct Ctx {
    float time = 0;
    float freqMul = 1;
    float gainMul = 1;
    float panAdd = 0;
    uint32_t seed = 1;
    float dur = -1;  // when set, every note of the part holds this long (a song's held notes)
};

enum Stage { kScatter = 0, kRepeat = 1, kBody = 2 };

// Calls itself for the same part at the next stage, so 3 scattered copies with 2 repeats give 6
// soundings, and for each child from the first stage again. Skipping the finished stage is what
// ends the recursion. Single notes end in emit, which appends them to `out`.
void ExpandPart(const PartDef& p, const Ctx& ctx, int stage, float clipSeconds, std::vector<Note>& out) {
    if (stage == kScatter && p.scatterCount > 0) {
        float from = p.scatterFrom;
        float to = p.scatterTo >= 0 ? p.scatterTo : clipSeconds;
        if (to < from) to = from;
        Rng rng(Mix(ctx.seed, p.scatterSeed));
        // From 0 to 2 s, 4 copies get slots of 0.5 s, and the third falls between 1.0 and 1.5 s.
        float slot = (to - from) / p.scatterCount;
        for (int k = 0; k < p.scatterCount; ++k) {
            Ctx c = ctx;
            // One copy somewhere in each slot: spread out, but not on a grid.
            c.time = ctx.time + from + (k + rng.Unit()) * slot;
            // The order of the rng calls decides which random value goes where, so moving these
            // lines would change how clips sound.
            c.freqMul *= std::pow(2.0f, rng.Signed() * p.scatterPitch / 12.0f);
            c.gainMul *= 1.0f - rng.Unit() * p.scatterGain;
            c.panAdd += rng.Signed() * p.scatterPan;
            c.seed = Mix(ctx.seed, 1000u + static_cast<uint32_t>(k));
            ExpandPart(p, c, kRepeat, clipSeconds, out);
        }
        return;
    }
    if (stage <= kRepeat && p.repeatCount > 0) {
        for (int r = 0; r < p.repeatCount; ++r) {
            Ctx c = ctx;
            c.time += r * p.repeatEvery;
            c.freqMul *= std::pow(2.0f, r * p.repeatPitch / 12.0f);
            c.gainMul *= std::pow(p.repeatGain, static_cast<float>(r));
            c.seed = Mix(ctx.seed, 2000u + static_cast<uint32_t>(r));
            ExpandPart(p, c, kBody, clipSeconds, out);
        }
        return;
    }
    if (!p.children.empty()) {
        // The whole group moves: to its own pitch, or to each pitch of its sequence in turn.
        const float base = p.groupBase > 0 ? p.groupBase : p.note.freq;
        auto group = [&](float freq, float gain, float at, uint32_t salt) {
            Ctx c = ctx;
            c.time += at;
            c.gainMul *= gain;
            c.panAdd += p.note.pan;
            // With base 220, a pitch of 330 multiplies the children by 1.5. A factor already
            // carried in from an outer group stays, so nested shifts combine.
            if (base > 0 && freq > 0) c.freqMul *= freq / base;
            for (size_t i = 0; i < p.children.size(); ++i) {
                // Gives each child its own seed. Entries of a sequence pass a salt from 1 up, so a
                // child also varies from entry to entry; 0 marks a group without a sequence.
                uint32_t s = Mix(ctx.seed, 3000u + static_cast<uint32_t>(i));
                c.seed = salt ? Mix(s, salt) : s;
                ExpandPart(p.children[i], c, kScatter, clipSeconds, out);
            }
        };
        if (p.seqFreqs.empty()) {
            group(p.note.freq, p.note.gain, p.note.at, 0);
        } else {
            for (size_t i = 0; i < p.seqFreqs.size(); ++i)
                group(p.seqFreqs[i], p.note.gain * (i < p.seqGains.size() ? p.seqGains[i] : 1.0f),
                      p.note.at + static_cast<float>(i) * p.seqStep, static_cast<uint32_t>(i + 1));
        }
        return;
    }
    auto emit = [&](float freq, float gain, float at, uint32_t salt) {
        Note n = p.note;
        // The end of a glide moves with its start: a note from 400 to 200 Hz sounded at 600 has
        // ratio 1.5 and ends at 300. At 0 Hz the ratio is 1, to avoid a division by 0.
        float ratio = n.freq > 0 ? freq / n.freq : 1.0f;
        n.freq = freq * ctx.freqMul;
        if (n.freqEnd > 0) n.freqEnd *= ratio * ctx.freqMul;
        n.gain = gain * ctx.gainMul;
        n.at = ctx.time + at;
        n.pan = std::clamp(n.pan + ctx.panAdd, -1.0f, 1.0f);
        // Below -1 the end pan is unset and has to stay so; clamping it would turn it into a move
        // to the far left.
        if (n.panEnd >= -1) n.panEnd = std::clamp(n.panEnd + ctx.panAdd, -1.0f, 1.0f);
        n.seed = Mix(Mix(ctx.seed, p.note.seed), salt);
        if (ctx.dur >= 0) n.dur = ctx.dur;
        out.push_back(n);
    };
    if (!p.seqFreqs.empty()) {
        for (size_t i = 0; i < p.seqFreqs.size(); ++i) {
            float g = p.note.gain * (i < p.seqGains.size() ? p.seqGains[i] : 1.0f);
            emit(p.seqFreqs[i], g, p.note.at + i * p.seqStep, static_cast<uint32_t>(i));
        }
        return;
    }
    emit(p.note.freq, p.note.gain, p.note.at, 0);
}

// Fills the song's length with each track, starting its tokens over as often as needed. A token
// that cannot be read leaves a gap and, if `problems` is given, a message.
void ExpandSong(const ClipDef& def, std::vector<Note>& out, std::vector<std::string>* problems) {
    const Song& song = def.song;
    if (song.tempo <= 0) return;
    float beat = 60.0f / song.tempo;
    float total = song.Seconds();
    uint32_t trackSeed = Mix(0x5eedu, static_cast<uint32_t>(def.name.size()));
    for (size_t ti = 0; ti < def.tracks.size(); ++ti) {
        const Track& tr = def.tracks[ti];
        std::vector<std::string> toks;
        for (auto& t : tr.tokens)
            if (t != "|") toks.push_back(t);
        if (toks.empty() || tr.step <= 0) continue;
        float stepSec = tr.step * beat;
        // At tempo 120 a beat is 0.5 s and a step of half a beat 0.25 s, so a song of 8 s has 32
        // steps. Rounding absorbs the float error of the division.
        int steps = static_cast<int>(std::lround(total / stepSec));
        auto tok = [&](int s) -> const std::string& { return toks[static_cast<size_t>(s) % toks.size()]; };
        for (int s = 0; s < steps; ++s) {
            const std::string& t = tok(s);
            if (t == "." || t == "-") continue;
            // Counts the "-" that follow, so "C4 - -" holds for 3 steps. Since tok wraps round,
            // the check against `steps` is what ends a hold at the end of the song.
            int hold = 1;
            while (s + hold < steps && tok(s + hold) == "-") ++hold;
            // Swing delays the odd steps and leaves their length alone: 0.2 of a 0.25 s step is
            // 0.05 s.
            float at = s * stepSec + ((s % 2) ? song.swing * stepSec : 0.0f);
            float noteLen = hold * stepSec;
            auto add = [&](float freq, float gain, float when, float len) {
                Ctx c;
                c.time = when;
                c.freqMul = tr.drum ? 1.0f : freq * std::pow(2.0f, tr.transpose / 12.0f) / tr.baseFreq;
                c.gainMul = gain * tr.gain;
                c.panAdd = tr.pan;
                c.seed = Mix(trackSeed, static_cast<uint32_t>(ti * 100003 + out.size()));
                // Instruments of fixed length keep -1 here and ring for their own time. The others
                // hold for at least 10 ms, whatever the legato.
                if (!tr.fixedDur) c.dur = std::max(0.01f, len * tr.legato);
                ExpandPart(tr.instrument, c, kScatter, total, out);
            };
            if (tr.drum) {
                float vel = t == "X" ? 1.0f : t == "o" ? 0.45f : t == "x" ? 0.8f : -1.0f;
                if (vel < 0) {
                    if (problems) problems->push_back(def.name + ": drum step '" + t + "' is not x, X or o");
                    continue;
                }
                add(tr.baseFreq, vel, at, noteLen);
            } else if (tr.chords) {
                std::vector<int> notes = ChordNotes(t, tr.octave);
                if (notes.empty()) {
                    if (problems) problems->push_back(def.name + ": unknown chord '" + t + "'");
                    continue;
                }
                if (tr.arp.empty()) {
                    // Each of n notes is scaled by 1 / sqrt(n), 0.577 for three, so a chord
                    // carries about the power of a single note.
                    for (int m : notes)
                        add(MidiToHz(m), 1.0f / std::sqrt(static_cast<float>(notes.size())), at, noteLen);
                } else {
                    // C in octave 4 gives 60, 64, 67 and the root's octave 72. "updown" adds 67
                    // and 64 but neither end, so no note sounds twice in a row when the pattern
                    // starts over.
                    std::vector<int> order = notes;
                    order.push_back(notes.front() + 12);
                    if (tr.arp == "updown")
                        for (size_t k = order.size() - 2; k > 0; --k) order.push_back(order[k]);
                    float arpSec = tr.arpStep * beat;
                    int count = std::max(1, static_cast<int>(std::lround(noteLen / arpSec)));
                    for (int k = 0; k < count; ++k)
                        add(MidiToHz(order[static_cast<size_t>(k) % order.size()]), 1.0f, at + k * arpSec, arpSec);
                }
            } else {
                float f = NoteFrequency(t);
                if (f <= 0) {
                    if (problems) problems->push_back(def.name + ": '" + t + "' is not a note");
                    continue;
                }
                add(f, 1.0f, at, noteLen);
            }
        }
    }
}

}  // namespace

// A loop's length is fixed, by `length` or else by its song. A one-shot lasts until its last note
// has died away, but no less than `length`; a bed fills `length` and adds nothing to it.
float ClipSeconds(const ClipDef& def) {
    if (def.loop) return def.hasSong && def.length <= 0 ? def.song.Seconds() : def.length;
    float end = def.length;
    for (const Note& n : ExpandNotes(def)) end = std::max(end, n.bed ? def.length : n.at + NoteSeconds(n));
    return end;
}

std::vector<Note> ExpandNotes(const ClipDef& def, std::vector<std::string>* problems) {
    std::vector<Note> out;
    float seconds = def.loop && def.hasSong && def.length <= 0 ? def.song.Seconds() : def.length;
    uint32_t seed = 1;
    for (char c : def.name) seed = Mix(seed, static_cast<unsigned char>(c));
    for (size_t i = 0; i < def.parts.size(); ++i) {
        Ctx ctx;
        ctx.seed = Mix(seed, static_cast<uint32_t>(i));
        ExpandPart(def.parts[i], ctx, kScatter, seconds, out);
    }
    if (def.hasSong) ExpandSong(def, out, problems);
    return out;
}

// Prepares notes, buffer and the amount of work, but no samples. notes_ must not change
// afterwards, as the current Voice points into it. With no notes the silent result is made at
// once.
ClipRenderer::ClipRenderer(const ClipDef& def, int sampleRate)
    : def_(def), rate_(sampleRate > 0 ? sampleRate : 44100), channels_(def.stereo ? 2 : 1) {
    notes_ = ExpandNotes(def_);
    float seconds = ClipSeconds(def_);
    long long frames = std::max<long long>(1, std::llround(seconds * rate_));
    if (def_.loop) loopFrames_ = frames;
    buffer_.assign(static_cast<size_t>(frames * channels_), 0.0f);
    long long fade = std::llround(SeamFade(def_.loopFade, seconds) * rate_);
    // Counts frames per note in the way StartVoice does, so doneWork_ can be measured against it.
    // Overlapping notes count in full.
    for (const Note& n : notes_) {
        if (n.bed)
            totalWork_ += def_.loop ? frames + fade : frames;
        else
            totalWork_ += std::llround(NoteSeconds(n) * rate_) + 1;
    }
    if (notes_.empty()) Finish();
}

ClipRenderer::~ClipRenderer() = default;

bool ClipRenderer::Done() const { return result_ != nullptr; }

// Works out what stays fixed for a whole note. The Voice keeps a pointer to the note, which has to
// outlive it. The level at the end of the hold is stored because the release falls from there,
// even when the attack was cut short.
Voice StartVoice(const Note& n, const VoiceTarget& target) {
    Voice g;
    const int rate = target.rate;
    const float invRate = 1.0f / static_cast<float>(rate);
    g.n = &n;
    g.invRate = invRate;
    g.start = std::llround(n.at * rate);
    g.rng = Rng(n.seed);
    g.hold = HoldTime(n);
    g.release = std::max(n.env.release, kMinRelease);
    g.releaseLevel = EnvLevelBeforeRelease(n.env, g.hold);
    float seconds = static_cast<float>(target.frames) * invRate;
    if (n.bed) {
        // A bed ignores the note's own start. In a loop it runs past the end by the length of the
        // fade, and that surplus, wrapped onto the start, is what EnvelopeAt cross-fades.
        g.start = 0;
        if (target.loopFrames > 0) {
            g.bedLoop = target.loopFrames;
            g.bedFade = std::llround(SeamFade(target.loopFade, seconds) * rate);
            g.frames = target.loopFrames + g.bedFade;
        } else {
            g.bedLength = target.frames;
            g.frames = target.frames;
        }
    } else {
        g.frames = std::llround(NoteSeconds(n) * rate) + 1;
    }
    g.filterMoves = n.filter.freqEnd > 0;
    float noteSeconds = static_cast<float>(g.frames) * invRate;
    for (const Lfo& l : n.lfos) {
        float lfoRate = l.rate;
        // A bed in a loop must modulate with whole cycles over the loop, or the seam would show.
        if (g.bedLoop > 0) lfoRate = std::max(1.0f, std::round(lfoRate * seconds)) / seconds;
        g.lfoRates.push_back(lfoRate);
        if (l.target == LfoTarget::Filter) g.filterMoves = true;
        std::vector<float> k;
        if (l.shape == LfoShape::Random) {
            // In a loop there is one knot per cycle, and the last eases back into the first.
            // Otherwise the spare ones cover rounding and the neighbour read at the end.
            size_t count = g.bedLoop > 0 ? static_cast<size_t>(std::lround(lfoRate * seconds))
                                         : static_cast<size_t>(noteSeconds * lfoRate) + 3;
            k.resize(std::max<size_t>(count, 1));
            for (auto& v : k) v = g.rng.Signed();
        }
        g.knots.push_back(std::move(k));
    }
    g.periodicKnots = g.bedLoop > 0;
    g.index = n.fm.index;
    return g;
}

// Updates what may change slowly. Step calls it at intervals of kControlInterval samples and at
// the start of each call, which saves the cost of powers and sines on each sample; pitch, gain,
// pan and filter hold in between.
void Modulate(Voice& g, long long i, float t, int rate) {
    const Note& n = *g.n;
    const float invRate = g.invRate;
    // Pitch, modulation, cutoff and pan.
    float freq = n.freq;
    float whole = g.bedLoop > 0 || g.bedLength > 0 ? static_cast<float>(g.frames) * invRate : g.hold + g.release;
    // Glides by equal ratios, which the ear takes as even movement: from 880 to 220 Hz it is at
    // 440 halfway. Once the sweep time is over, the end pitch holds.
    if (n.freqEnd > 0 && n.freq > 0) {
        float sw = n.sweep > 0 ? n.sweep : whole;
        float x = std::min(t / sw, 1.0f);
        freq = n.freq * std::exp(std::log(n.freqEnd / n.freq) * x);
    }
    float gainMul = 1, cutoffMul = 1, pan = n.pan;
    if (n.panEnd >= -1) pan = n.pan + (n.panEnd - n.pan) * std::min(t / whole, 1.0f);
    for (size_t li = 0; li < n.lfos.size(); ++li) {
        const Lfo& l = n.lfos[li];
        float v;
        if (l.shape == LfoShape::Sine) {
            v = Sin01(static_cast<double>(g.lfoRates[li]) * t);
        } else {
            const auto& k = g.knots[li];
            float pos = g.lfoRates[li] * t;
            size_t i0 = static_cast<size_t>(pos);
            float f = pos - static_cast<float>(i0);
            size_t n0 = g.periodicKnots ? i0 % k.size() : std::min(i0, k.size() - 1);
            size_t n1 = g.periodicKnots ? (i0 + 1) % k.size() : std::min(i0 + 1, k.size() - 1);
            float s = 0.5f - 0.5f * Sin01(0.25 + 0.5 * f);  // cosine ease between knots
            v = k[n0] + (k[n1] - k[n0]) * s;
        }
        switch (l.target) {
            case LfoTarget::Gain:
                // At a depth of 0.4 the gain moves between 0.6 and 1, with v = 1 leaving it whole.
                gainMul *= 1.0f - l.depth * (0.5f - 0.5f * v);
                break;
            case LfoTarget::Pitch:
                freq *= std::pow(2.0f, l.depth * v / 12.0f);
                break;
            case LfoTarget::Filter:
                cutoffMul *= std::pow(2.0f, l.depth * v);
                break;
            case LfoTarget::Pan:
                pan += l.depth * v;
                break;
        }
    }
    g.inc = freq * invRate;
    g.gainMul = gainMul;
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Equal-power panning: the angle runs from 0 to a quarter turn, and the factor sqrt(2) makes
    // both sides 1 at the centre. Far left gives 1.414 and 0.
    float theta = (pan + 1.0f) * kPi / 4.0f;
    g.panL = std::cos(theta) * 1.41421356f;
    g.panR = std::sin(theta) * 1.41421356f;
    if (n.fm.ratio > 0 && n.fm.indexEnd >= 0)
        g.index = n.fm.index + (n.fm.indexEnd - n.fm.index) * std::min(t / whole, 1.0f);
    if (n.filter.type != FilterType::None && (i == 0 || g.filterMoves || i == g.pos)) {
        float fc = n.filter.freq;
        if (n.filter.freqEnd > 0)
            fc = n.filter.freq * std::exp(std::log(n.filter.freqEnd / n.filter.freq) * std::min(t / whole, 1.0f));
        // The cutoff has to stay below half the sample rate for the filter to be stable; at 44100
        // Hz the ceiling is 19845 Hz.
        fc = std::clamp(fc * cutoffMul, 20.0f, 0.45f * static_cast<float>(rate));
        float w0 = 2.0f * kPi * fc * invRate;
        float cw = std::cos(w0), alpha = std::sin(w0) / (2.0f * std::max(n.filter.q, 0.05f));
        float a0 = 1.0f + alpha;
        switch (n.filter.type) {
            case FilterType::LowPass:
                g.b0 = (1 - cw) / 2 / a0, g.b1 = (1 - cw) / a0, g.b2 = g.b0;
                break;
            case FilterType::HighPass:
                g.b0 = (1 + cw) / 2 / a0, g.b1 = -(1 + cw) / a0, g.b2 = g.b0;
                break;
            default:
                g.b0 = alpha / a0, g.b1 = 0, g.b2 = -alpha / a0;
                break;
        }
        g.a1 = -2 * cw / a0;
        g.a2 = (1 - alpha) / a0;
    }
}

float Oscillate(Voice& g) {
    const Note& n = *g.n;
    float s = 0;
    float ph = static_cast<float>(g.phase);
    switch (n.osc) {
        case Osc::Sine:
            if (n.fm.ratio > 0) {
                float m = Sin01(g.modPhase);
                // The index is in radians and phases are in cycles, hence the division by 2 pi.
                // The sum may be negative, which the floor in Sin01 allows for.
                s = Sin01(g.phase + g.index * m / (2.0f * kPi));
                g.modPhase += g.inc * n.fm.ratio;
                if (g.modPhase >= 1.0) g.modPhase -= std::floor(g.modPhase);
            } else {
                s = Sin01(g.phase);
            }
            break;
        case Osc::Square: {
            float dt = std::min(g.inc, 0.5f);
            s = ph < n.duty ? 1.0f : -1.0f;
            s += PolyBlep(ph, dt);
            // Phase measured from the falling edge, so that this edge gets a correction of its
            // own: at duty 0.25 and phase 0.25, q is 1 and its fraction 0.
            float q = ph + 1.0f - n.duty;
            s -= PolyBlep(q - std::floor(q), dt);
            break;
        }
        case Osc::Saw:
            s = 2.0f * ph - 1.0f - PolyBlep(ph, std::min(g.inc, 0.5f));
            break;
        case Osc::Triangle:
            s = 4.0f * std::fabs(ph - 0.5f) - 1.0f;
            break;
        case Osc::White:
            s = g.rng.Signed();
            break;
        case Osc::Pink: {
            float w = g.rng.Signed();
            g.p0 = 0.99765f * g.p0 + w * 0.0990460f;
            g.p1 = 0.96300f * g.p1 + w * 0.2965164f;
            g.p2 = 0.57000f * g.p2 + w * 1.0526913f;
            s = (g.p0 + g.p1 + g.p2 + w * 0.1848f) * 0.25f;
            break;
        }
        case Osc::Brown: {
            // A random walk pulled back toward 0; without the division it could wander off without
            // limit.
            g.brown = (g.brown + 0.02f * g.rng.Signed()) / 1.02f;
            float x = g.brown * 3.5f;
            // Keep the slow drift of brown noise off the loudspeaker.
            g.dcY = x - g.dcX + 0.999f * g.dcY;
            g.dcX = x;
            s = g.dcY;
            break;
        }
    }
    g.phase += g.inc;
    if (g.phase >= 1.0) g.phase -= std::floor(g.phase);
    return s;
}

// Two values, z1 and z2, carry over from sample to sample, so samples must pass in order and once
// each. z1 needs the old z2, so it is updated first.
float FilterSample(Voice& g, float s) {
    if (g.n->filter.type == FilterType::None) return s;
    float y = g.b0 * s + g.z1;
    g.z1 = g.b1 * s - g.a1 * y + g.z2;
    g.z2 = g.b2 * s - g.a2 * y;
    return y;
}

float EnvelopeAt(const Voice& g, long long i, float t) {
    const Note& n = *g.n;
    if (g.bedLoop > 0) {
        // The start follows a sine and the tail past the loop the matching cosine. Where they
        // overlap their squares add up to 1, so noise keeps its loudness across the seam: halfway
        // both are 0.707.
        if (i < g.bedFade) return Sin01(0.25 * static_cast<double>(i) / g.bedFade);
        if (i >= g.bedLoop) return Sin01(0.25 + 0.25 * static_cast<double>(i - g.bedLoop) / g.bedFade);
        return 1;
    }
    if (g.bedLength > 0) {
        float a = std::max(n.env.attack, kMinAttack), r = g.release;
        // Counted back from the last frame, so a one-shot bed ends at exactly 0. The smallest
        // factor wins where attack and release overlap.
        float left = static_cast<float>(g.bedLength - 1 - i) * g.invRate;
        return std::min({1.0f, t / a, left / r});
    }
    if (t < g.hold) return EnvLevelBeforeRelease(n.env, t);
    // The max keeps a time slightly past the end at 0; squaring a negative x would make the note
    // rise again.
    float x = std::max(0.0f, 1.0f - (t - g.hold) / g.release);
    return g.releaseLevel * x * x;
}

// The stages in their order, note after note, until the budget is used.
bool ClipRenderer::Step(long long budget) {
    // The buffer is gone once the result exists, so later calls have to stop here.
    if (result_) return true;
    const float invRate = 1.0f / static_cast<float>(rate_);
    const long long bufFrames = static_cast<long long>(buffer_.size()) / channels_;
    while (budget > 0 && next_ < notes_.size()) {
        if (!voice_)
            voice_ = std::make_unique<Voice>(StartVoice(notes_[next_], {rate_, bufFrames, loopFrames_, def_.loopFade}));
        Voice& g = *voice_;
        const Note& n = *g.n;
        // The budget may cut a note short; g.pos and the kept Voice let the next call go on from
        // there.
        long long end = std::min(g.frames, g.pos + budget);
        long long written = end - g.pos;
        for (long long i = g.pos; i < end; ++i) {
            float t = static_cast<float>(i) * invRate;
            if (i == g.pos || (i % kControlInterval) == 0) Modulate(g, i, t, rate_);
            float s = FilterSample(g, Oscillate(g));
            s *= EnvelopeAt(g, i, t) * n.gain * g.gainMul;
            // The mix: a loop wraps what rings past its end onto its start; a one-shot stops at its end.
            long long idx = g.start + i;
            // A note longer than the loop wraps more than once. Frames of a one-shot beyond the
            // buffer are dropped but still count as work.
            if (loopFrames_ > 0)
                idx %= loopFrames_;
            else if (idx >= bufFrames)
                continue;
            if (channels_ == 2) {
                buffer_[static_cast<size_t>(idx * 2)] += s * g.panL;
                buffer_[static_cast<size_t>(idx * 2 + 1)] += s * g.panR;
            } else {
                buffer_[static_cast<size_t>(idx)] += s;
            }
        }
        g.pos = end;
        budget -= written;
        doneWork_ += written;
        if (g.pos >= g.frames) {
            voice_.reset();
            ++next_;
        }
    }
    if (next_ >= notes_.size() && !result_) Finish();
    return result_ != nullptr;
}

void ClipRenderer::Finish() {
    const long long frames = static_cast<long long>(buffer_.size()) / channels_;
    if (loopFrames_ == 0) {
        // A one-shot ends at silence, whatever its last note did.
        long long fade = std::min<long long>(frames, rate_ / 200);
        // i counts from the end, so the last frame is multiplied by 0. The fade takes 220 frames
        // at 44100 Hz.
        for (long long i = 0; i < fade; ++i) {
            float g = static_cast<float>(i) / static_cast<float>(fade);
            for (int c = 0; c < channels_; ++c) buffer_[static_cast<size_t>((frames - 1 - i) * channels_ + c)] *= g;
        }
    }
    float peak = 0;
    for (float v : buffer_) peak = std::max(peak, std::fabs(v));
    rawPeak_ = peak;
    float scale = 1;
    // Silence has no peak to divide by. A wanted peak scales quiet clips up as well as loud ones
    // down; without one, only a peak above 0.99 is brought down.
    if (peak > 0) {
        if (def_.peak > 0)
            scale = def_.peak / peak;
        else if (peak > 0.99f)
            scale = 0.99f / peak;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = def_.name;
    clip->sampleRate = rate_;
    clip->channels = channels_;
    clip->loop = def_.loop;
    clip->samples.resize(buffer_.size());
    for (size_t i = 0; i < buffer_.size(); ++i) {
        long v = std::lround(buffer_[i] * scale * 32767.0f);
        clip->samples[i] = static_cast<int16_t>(std::clamp<long>(v, -32767, 32767));
    }
    // clear alone keeps the memory, so shrink_to_fit asks to give it back. result_ is set last,
    // because Done and Step take it as the sign that the clip is complete.
    buffer_.clear();
    buffer_.shrink_to_fit();
    result_ = std::move(clip);
}

// A budget above the total work takes Step through the notes in a single call, which also runs
// Finish.
ClipPtr RenderClip(const ClipDef& def, int sampleRate) {
    ClipRenderer r(def, sampleRate);
    r.Step(r.TotalWork() + 1);
    return r.Result();
}

}  // namespace engine::synth
