// The synthesiser that renders the sound bank's clips from their parameters: oscillators, noise, envelopes,
// pitch sweeps, filters, modulation, note sequences and patterned music. A clip is rendered once, in steps
// small enough to spread over frames, into a buffer that loops seamlessly when the clip loops.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::synth {

enum class Osc { Sine, Square, Saw, Triangle, White, Pink, Brown };
enum class FilterType { None, LowPass, HighPass, BandPass };
enum class LfoTarget { Gain, Pitch, Filter, Pan };
enum class LfoShape { Sine, Random };

// Attack, decay and release in seconds, sustain as a level. Decays and releases fall on a squared curve that
// reaches zero exactly, so no note ends in a click.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.01f;
};

struct Filter {
    FilterType type = FilterType::None;
    float freq = 1000;
    float freqEnd = 0;  // 0: no sweep; otherwise the cutoff glides to it over the note
    float q = 0.707f;
};

// Depth: a fraction of the gain, semitones of pitch, octaves of cutoff, or pan units.
struct Lfo {
    LfoTarget target = LfoTarget::Gain;
    LfoShape shape = LfoShape::Sine;
    float rate = 1;
    float depth = 0;
};

// Phase modulation by a sine at freq * ratio; the index glides to indexEnd over the note (bells, metal, glass).
struct Fm {
    float ratio = 0;  // 0: off
    float index = 0;
    float indexEnd = -1;  // below 0: constant
};

// One sounding note: everything needed to render it.
struct Note {
    Osc osc = Osc::Sine;
    float freq = 440;
    float freqEnd = 0;  // 0: steady pitch
    float sweep = 0;    // seconds the glide takes; 0: the whole note
    float duty = 0.5f;
    float at = 0;
    float dur = -1;    // time until the release starts; below 0: attack + decay
    bool bed = false;  // spans the whole clip (noise beds, drones); in a loop it is cross-faded over the seam
    Envelope env;
    float gain = 1;
    float pan = 0;
    float panEnd = -2;  // below -1: no pan glide
    Filter filter;
    std::vector<Lfo> lfos;
    Fm fm;
    uint32_t seed = 1;
};

// A part of a clip as authored: a note, or a group of parts, optionally as a sequence of pitches, repeated, or
// scattered at seeded random times.
struct PartDef {
    Note note;
    std::vector<PartDef> children;  // a group when not empty (its note gives time offset, gain, pan and pitch)
    float groupBase = 0;            // a group: the pitch its parts are written at; note.freq is where they sound
    std::vector<float> seqFreqs;
    std::vector<float> seqGains;
    float seqStep = 0.1f;
    int repeatCount = 0;
    float repeatEvery = 0.1f;
    float repeatPitch = 0;  // semitones added per repeat
    float repeatGain = 1;   // gain multiplied per repeat
    int scatterCount = 0;
    float scatterFrom = 0;
    float scatterTo = -1;    // below 0: the clip's length
    float scatterPitch = 0;  // semitones of random detune, either way
    float scatterGain = 0;   // up to this fraction quieter
    float scatterPan = 0;    // up to this far from the part's pan, either way
    uint32_t scatterSeed = 1;
};

struct Song {
    float tempo = 100;
    int beatsPerBar = 4;
    int bars = 8;
    float swing = 0;  // fraction of a step by which every second step is late
    float Seconds() const { return tempo > 0 ? bars * beatsPerBar * 60.0f / tempo : 0.0f; }
};

// A line of a song: one token per step ("." rest, "-" holds the previous note, a note name, a drum hit
// "x"/"X"/"o", or a chord name on a chord track). Tokens repeat to fill the song.
struct Track {
    PartDef instrument;     // a note or a group (a drum of several layers, a tone with partials)
    float baseFreq = 440;   // the instrument sounds at this pitch as authored; notes transpose it
    bool fixedDur = false;  // the instrument's own duration, not the step's (plucks, drums)
    bool drum = false;      // hits play at the instrument's pitch
    bool chords = false;
    std::string arp;       // "", "up", "updown": chord tones one after another
    float arpStep = 0.5f;  // beats
    std::vector<std::string> tokens;
    float step = 0.5f;  // beats per token
    float gain = 1;
    int transpose = 0;
    int octave = 4;  // chord root octave
    float pan = 0;
    float legato = 0.9f;
};

struct ClipDef {
    std::string name;
    std::string bus = "sfx";
    bool loop = false;
    bool stereo = false;
    float length = 0;       // seconds; one-shots: at least this long, loops: exactly this long (or the song's length)
    float peak = 0.7f;      // normalise to this peak; 0: keep the authored level (clamped below full scale)
    float loopFade = 1.0f;  // seconds of cross-fade of beds over a loop's seam
    std::vector<PartDef> parts;
    bool hasSong = false;
    Song song;
    std::vector<Track> tracks;
};

// The length of a clip in seconds once its notes are laid out.
float ClipSeconds(const ClipDef& def);
// Every note of a clip, with absolute times.
std::vector<Note> ExpandNotes(const ClipDef& def, std::vector<std::string>* problems = nullptr);

struct Voice;

// Renders one clip step by step. Work is counted in note-frames (one note for one sample frame).
class ClipRenderer {
public:
    ClipRenderer(const ClipDef& def, int sampleRate);
    ~ClipRenderer();
    ClipRenderer(const ClipRenderer&) = delete;
    ClipRenderer& operator=(const ClipRenderer&) = delete;

    // Renders up to budget note-frames; true when the clip is complete.
    bool Step(long long budget);
    bool Done() const;
    long long TotalWork() const { return totalWork_; }
    long long RemainingWork() const { return totalWork_ - doneWork_; }
    // The finished clip (null until Done). Peak before normalising, for the sound check.
    ClipPtr Result() const { return result_; }
    float RawPeak() const { return rawPeak_; }

private:
    void Finish();
    ClipDef def_;
    int rate_;
    int channels_;
    long long loopFrames_ = 0;  // 0 for one-shots
    std::vector<Note> notes_;
    std::vector<float> buffer_;
    size_t next_ = 0;
    std::unique_ptr<Voice> voice_;  // the note being rendered
    long long totalWork_ = 0;
    long long doneWork_ = 0;
    float rawPeak_ = 0;
    ClipPtr result_;
};

// Renders a whole clip at once (tools, tests, short clips needed now).
ClipPtr RenderClip(const ClipDef& def, int sampleRate);

// Note names ("C4", "F#3", "Bb5") to Hz; 0 when the text is not a note.
float NoteFrequency(const std::string& name);
// Chord names ("C", "Am", "G7", "Fmaj7", "Dm7", "Esus4", "Bdim") to MIDI note numbers from the given octave.
std::vector<int> ChordNotes(const std::string& name, int octave);

}  // namespace engine::synth
