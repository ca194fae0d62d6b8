// Reading the sound bank. Numbers may be given as note names where a pitch is meant ("C5"). An entry that does not
// read is reported and skipped.
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

using nlohmann::json;

// A linear search that compares names exactly, case included. A group without states contains
// nothing, not even "", which is how Validate catches a group whose default is empty.
bool StateGroupDef::Has(const std::string& s) const {
    return std::find(states.begin(), states.end(), s) != states.end();
}

// A state named in gains overrides the layer's own gain; other states fall back to it. With gain 1
// and gains {"calm": 0.2}, "calm" gives 0.2 and "battle" gives 1.
float MusicLayer::GainFor(const std::string& state) const {
    auto it = gains.find(state);
    return it == gains.end() ? gain : it->second;
}

namespace {

using namespace synth;

// Abandons the entry being read. The exception travels up to the Guarded call around that entry,
// which turns it into one line of problems. Being noreturn, it may end functions such as Pitch and
// ParseOsc that have no value left to return.
[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error(why); }

// Every number of the bank is bounded where it is read: the synthesizer turns them into phases, sample counts and
// loop counts, and a value out of these ranges would overflow them, allocate without limit or render for minutes.
constexpr float kMaxHz = 24000;
constexpr float kMaxSeconds = 600;  // the longest clip, and any time within one
// As an amplitude factor 16 is about +24 dB. The limit applies to each gain by itself; gains that
// multiply along a group are not bounded together here.
constexpr float kMaxGain = 16;
// Four octaves either way, a frequency factor of 16 up or 1/16 down.
constexpr float kMaxSemitones = 48;
constexpr float kMaxCount = 1000;
constexpr size_t kMaxNotes = 20000;
// Sums the time of all notes of a clip, overlapping ones included. In a clip of the full 600 s it
// leaves room for about 33 notes sounding all the way through.
constexpr double kMaxNoteSeconds = 20000;

// Uses %g so that limits read naturally in messages: 24000 prints as "24000" and 0.001 as "0.001",
// without trailing zeros. Six significant digits are kept.
std::string Shown(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Reads a pitch in hertz or as a note name. A plain 0 is accepted because noise needs no pitch;
// ParseNoteFields and ParsePart refuse it where a tone or a group needs one.
float Pitch(const json& v) {
    if (v.is_number()) {
        // The range is checked on the double, before narrowing, so a huge number is refused
        // instead of becoming an infinite float.
        const double f = v.get<double>();
        if (!std::isfinite(f) || f < 0 || f > kMaxHz) Fail("a pitch must be from 0 to " + Shown(kMaxHz) + " Hz");
        return static_cast<float>(f);
    }
    if (v.is_string()) {
        float f = NoteFrequency(v.get<std::string>());
        // NoteFrequency's result of 0 or less is taken to mean that the name did not parse, so a
        // note name, unlike a number, can't yield a pitch of 0.
        if (f <= 0) Fail("'" + v.get<std::string>() + "' is not a note");
        if (f > kMaxHz) Fail("'" + v.get<std::string>() + "' is above " + Shown(kMaxHz) + " Hz");
        return f;
    }
    Fail("a pitch must be a number or a note name");
}

// Both limits are inclusive. A missing key returns def without a range check, so callers can pass
// a field's present value as def to leave it untouched, as ParseNoteFields does.
float Num(const json& o, const char* key, float def, float min, float max) {
    auto it = o.find(key);
    if (it == o.end()) return def;
    if (!it->is_number()) Fail(std::string("'") + key + "' must be a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < min || v > max)
        Fail(std::string("'") + key + "' must be from " + Shown(min) + " to " + Shown(max));
    return static_cast<float>(v);
}

// Reads through Num and then refuses fractions: 3 passes and 2.5 fails. Whole numbers up to
// kMaxCount are exact in a float, so the cast back loses nothing. 0 is allowed, so a caller that
// needs at least one must check for itself.
int Count(const json& o, const char* key, int def) {
    float v = Num(o, key, static_cast<float>(def), 0, kMaxCount);
    if (v != std::floor(v)) Fail(std::string("'") + key + "' must be a whole number");
    return static_cast<int>(v);
}

std::string Str(const json& o, const char* key, const std::string& def) {
    auto it = o.find(key);
    if (it == o.end()) return def;
    if (!it->is_string()) Fail(std::string("'") + key + "' must be a text");
    return it->get<std::string>();
}

Osc ParseOsc(const std::string& s) {
    if (s == "sine") return Osc::Sine;
    if (s == "square") return Osc::Square;
    if (s == "saw") return Osc::Saw;
    if (s == "triangle") return Osc::Triangle;
    if (s == "white") return Osc::White;
    if (s == "pink") return Osc::Pink;
    if (s == "brown") return Osc::Brown;
    Fail("unknown oscillator '" + s + "'");
}

// The target is read before the depth because it decides the depth's unit and therefore its limit:
// 1.5 is refused for gain but is a valid depth in semitones for pitch.
Lfo ParseLfo(const json& j) {
    Lfo l;
    std::string to = Str(j, "to", "gain");
    if (to == "gain")
        l.target = LfoTarget::Gain;
    else if (to == "pitch")
        l.target = LfoTarget::Pitch;
    else if (to == "filter")
        l.target = LfoTarget::Filter;
    else if (to == "pan")
        l.target = LfoTarget::Pan;
    else
        Fail("unknown modulation target '" + to + "'");
    std::string shape = Str(j, "shape", "sine");
    if (shape == "sine")
        l.shape = LfoShape::Sine;
    else if (shape == "random")
        l.shape = LfoShape::Random;
    else
        Fail("unknown modulation shape '" + shape + "'");
    l.rate = Num(j, "rate", 1, 0, 1000);
    // Depth is a fraction of the gain, semitones of pitch, octaves of cutoff or pan units.
    const float maxDepth = l.target == LfoTarget::Gain     ? 1.0f
                           : l.target == LfoTarget::Pitch  ? kMaxSemitones
                           : l.target == LfoTarget::Filter ? 8.0f
                                                           : 2.0f;
    l.depth = Num(j, "depth", 0, -maxDepth, maxDepth);
    // Num's lower limit is inclusive and lets 0 through, so a rate of 0 has to be refused
    // separately.
    if (l.rate <= 0) Fail("a modulation rate must be above 0");
    return l;
}

// Overwrites only the fields the JSON names; the others keep what n already holds. It throws on
// the first bad field, possibly with n half filled, which does no harm because the part being
// built is then dropped with its clip.
void ParseNoteFields(const json& j, Note& n) {
    if (j.contains("osc")) n.osc = ParseOsc(Str(j, "osc", "sine"));
    if (j.contains("freq")) n.freq = Pitch(j["freq"]);
    if (j.contains("to")) n.freqEnd = Pitch(j["to"]);
    n.sweep = Num(j, "sweep", n.sweep, 0, kMaxSeconds);
    // Any duty from 0 to 1 is accepted but pulled in to 0.05 to 0.95, since a pulse that is high
    // all the time or never is a constant level and makes no tone.
    n.duty = std::clamp(Num(j, "duty", n.duty, 0, 1), 0.05f, 0.95f);
    n.at = Num(j, "at", n.at, 0, kMaxSeconds);
    // A negative length means that none was written. ParseTrack relies on this to tell instruments
    // that hold for the written note from those that ring for their own time.
    n.dur = Num(j, "dur", n.dur, -1, kMaxSeconds);
    if (j.contains("bed")) n.bed = j["bed"].get<bool>();
    if (j.contains("env")) {
        const json& e = j["env"];
        if (!e.is_array() || e.size() != 4) Fail("'env' must be [attack, decay, sustain, release]");
        // The upper limits in the order of the array. Sustain is a level and ends at 1, while the
        // other three are times in seconds.
        const float most[4] = {kMaxSeconds, kMaxSeconds, 1, kMaxSeconds};
        float v[4];
        for (int i = 0; i < 4; ++i) {
            if (!e[i].is_number() || !std::isfinite(e[i].get<double>()) || e[i].get<double>() < 0 ||
                e[i].get<double>() > most[i])
                Fail("'env' must be [attack, decay, sustain, release]: times from 0 to " + Shown(kMaxSeconds) +
                     " s, sustain from 0 to 1");
            v[i] = e[i].get<float>();
        }
        n.env = Envelope{v[0], v[1], v[2], v[3]};
    }
    n.gain = Num(j, "gain", n.gain, 0, kMaxGain);
    n.pan = Num(j, "pan", n.pan, -1, 1);
    n.panEnd = Num(j, "panTo", n.panEnd, -2, 1);
    if (j.contains("filter")) {
        const json& f = j["filter"];
        std::string type = Str(f, "type", "lowpass");
        if (type == "lowpass")
            n.filter.type = FilterType::LowPass;
        else if (type == "highpass")
            n.filter.type = FilterType::HighPass;
        else if (type == "bandpass")
            n.filter.type = FilterType::BandPass;
        else
            Fail("unknown filter '" + type + "'");
        n.filter.freq = Num(f, "freq", 1000, 0, kMaxHz);
        n.filter.freqEnd = Num(f, "to", 0, 0, kMaxHz);
        n.filter.q = Num(f, "q", 0.707f, 0.01f, 100);
    }
    if (j.contains("lfo")) {
        const json& l = j["lfo"];
        // The given modulations replace those already in the note instead of adding to them. A
        // single object is treated as a list of one.
        n.lfos.clear();
        if (l.is_array())
            for (auto& x : l) n.lfos.push_back(ParseLfo(x));
        else
            n.lfos.push_back(ParseLfo(l));
    }
    if (j.contains("fm")) {
        const json& f = j["fm"];
        n.fm.ratio = Num(f, "ratio", 0, 0, 64);
        n.fm.index = Num(f, "index", 0, 0, 1000);
        // The default of -1 lies below every real index, so a missing "to" stays distinct from a
        // sweep down to 0.
        n.fm.indexEnd = Num(f, "to", -1, -1, 1000);
    }
    if (j.contains("seed")) n.seed = j["seed"].get<uint32_t>();
    // Checked last, when both the oscillator and the pitch are settled, so the order of keys in
    // the bank doesn't matter. The three noises are exempt because they have no pitch.
    if (n.freq <= 0 && n.osc != Osc::White && n.osc != Osc::Pink && n.osc != Osc::Brown)
        Fail("a tone needs a frequency above 0");
}

// An instrument referenced by "use", with the part's own fields on top.
// A group taken from an instrument and given its own "freq" is transposed: its parts keep the pitch they are
// written at ("base", the instrument's "freq") and sound at the new one.
json Resolve(const json& j, const json& instruments, int depth = 0) {
    if (!j.contains("use")) return j;
    std::string name = j["use"].get<std::string>();
    // depth counts the links of a chain of "use", starting at 0. A circular chain has no end, so
    // it is cut once it passes depth 8, and a genuine chain longer than nine links gets the same
    // message.
    if (depth > 8) Fail("instrument '" + name + "' uses itself");
    auto it = instruments.find(name);
    if (it == instruments.end()) Fail("unknown instrument '" + name + "'");
    json merged = Resolve(*it, instruments, depth + 1);
    // Must run before the part's own fields are laid on top, while "freq" is still the
    // instrument's. For an instrument at 440 used with "freq" 880, base becomes 440 and freq 880,
    // so its parts sound an octave up. A base set deeper in the chain is kept.
    if (merged.contains("parts") && !merged.contains("base")) merged["base"] = merged.value("freq", json(440.0));
    // The overlay is shallow: a part that gives its own "env" or "filter" replaces the
    // instrument's whole object. "use" is left out, so the result is fully resolved and passing it
    // through Resolve again changes nothing.
    for (auto& [k, v] : j.items())
        if (k != "use") merged[k] = v;
    return merged;
}

// Builds either a group, whose note only carries start, gain, pan and pitch for its children, or a
// single note. Sequence, repeat and scatter are then read the same way for both.
PartDef ParsePart(const json& raw, const json& instruments) {
    if (!raw.is_object()) Fail("a part must be an object");
    json j = Resolve(raw, instruments);
    PartDef p;
    if (j.contains("parts")) {
        for (auto& c : j["parts"]) p.children.push_back(ParsePart(c, instruments));
        p.note.at = Num(j, "at", 0, 0, kMaxSeconds);
        p.note.gain = Num(j, "gain", 1, 0, kMaxGain);
        p.note.pan = Num(j, "pan", 0, -1, 1);
        p.note.freq = j.contains("freq") ? Pitch(j["freq"]) : 440.0f;
        // Without a base the group counts as written at the pitch it sounds at, so the ratio is 1
        // and the children are not transposed. Both values must be above 0 for that ratio to make
        // sense.
        p.groupBase = j.contains("base") ? Pitch(j["base"]) : p.note.freq;
        if (p.groupBase <= 0 || p.note.freq <= 0) Fail("a group's freq and base must be above 0");
    } else {
        ParseNoteFields(j, p.note);
    }
    if (j.contains("seq")) {
        const json& s = j["seq"];
        for (auto& n : s.at("notes")) p.seqFreqs.push_back(Pitch(n));
        if (s.contains("gains"))
            for (auto& g : s["gains"]) {
                if (!g.is_number() || !std::isfinite(g.get<double>()) || g.get<double>() < 0 ||
                    g.get<double>() > kMaxGain)
                    Fail("'gains' must be numbers from 0 to " + Shown(kMaxGain));
                p.seqGains.push_back(g.get<float>());
            }
        p.seqStep = Num(s, "step", 0.1f, 0.001f, kMaxSeconds);
        // A sequence without a pitch of its own takes its first note as the reference. ParseTrack
        // later uses note.freq as the instrument's base pitch.
        if (!p.seqFreqs.empty() && p.note.freq > 0 && !j.contains("freq")) p.note.freq = p.seqFreqs.front();
    }
    if (j.contains("repeat")) {
        const json& r = j["repeat"];
        if (!r.contains("count")) Fail("'repeat' needs a 'count'");
        // The count is of extra copies: NotesOf reckons with 1 + repeatCount, so a count of 3
        // gives four soundings and 0 leaves the part as it is.
        p.repeatCount = Count(r, "count", 0);
        p.repeatEvery = Num(r, "every", 0.1f, 0, kMaxSeconds);
        p.repeatPitch = Num(r, "pitch", 0, -kMaxSemitones, kMaxSemitones);
        p.repeatGain = Num(r, "gain", 1, 0, 2);
    }
    if (j.contains("scatter")) {
        const json& s = j["scatter"];
        if (!s.contains("count")) Fail("'scatter' needs a 'count'");
        p.scatterCount = Count(s, "count", 0);
        p.scatterFrom = Num(s, "from", 0, 0, kMaxSeconds);
        p.scatterTo = Num(s, "to", -1, -1, kMaxSeconds);
        p.scatterPitch = Num(s, "pitch", 0, 0, kMaxSemitones);
        p.scatterGain = std::clamp(Num(s, "gain", 0, 0, 1), 0.0f, 1.0f);
        p.scatterPan = Num(s, "pan", 0, 0, 2);
        p.scatterSeed = s.value("seed", 1u);
    }
    return p;
}

// Reads one track of a song: the instrument is resolved first, then the text of notes, chords or
// hits is cut into tokens. The tokens aren't interpreted here; expansion does that.
Track ParseTrack(const json& j, const json& instruments) {
    Track t;
    json inst;
    if (j.contains("instrument")) {
        auto it = instruments.find(j["instrument"].get<std::string>());
        if (it == instruments.end()) Fail("unknown instrument '" + j["instrument"].get<std::string>() + "'");
        inst = Resolve(*it, instruments);
    } else if (j.contains("sound")) {
        inst = Resolve(j["sound"], instruments);
    } else {
        Fail("a track needs an instrument");
    }
    // inst no longer holds a "use", so the Resolve inside ParsePart returns it unchanged.
    t.instrument = ParsePart(inst, instruments);
    t.baseFreq = t.instrument.note.freq > 0 ? t.instrument.note.freq : 440.0f;
    // Plucks and drums ring for their own time; instruments that sustain hold for the written length.
    std::function<bool(const PartDef&)> sustains = [&](const PartDef& p) {
        // A leaf sustains when its envelope holds a level above 0 and no length was written for
        // it. A group sustains as soon as one leaf below it does, so a pad with a plucked attack
        // still holds for the written length.
        if (p.children.empty()) return p.note.env.sustain > 0 && p.note.dur < 0;
        return std::any_of(p.children.begin(), p.children.end(), sustains);
    };
    t.fixedDur = !sustains(t.instrument);
    // If several texts are given, hits win over chords and chords over notes. With none of them,
    // at("notes") throws and the clip is reported.
    t.drum = j.contains("hits");
    t.chords = j.contains("chords");
    std::string text = t.drum     ? j["hits"].get<std::string>()
                       : t.chords ? j["chords"].get<std::string>()
                                  : j.at("notes").get<std::string>();
    size_t i = 0;
    // Splits at spaces only. Runs of spaces and spaces at either end produce no empty tokens: "C4
    // E4 " gives "C4" and "E4".
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t k = i;
        while (k < text.size() && text[k] != ' ') ++k;
        if (k > i) t.tokens.push_back(text.substr(i, k - i));
        i = k;
    }
    t.arp = Str(j, "arp", "");
    if (!t.arp.empty() && t.arp != "up" && t.arp != "updown") Fail("unknown arpeggio '" + t.arp + "'");
    t.arpStep = Num(j, "arpStep", 0.5f, 0.01f, 64);
    t.step = Num(j, "step", 0.5f, 0.01f, 64);
    t.gain = Num(j, "gain", 1, 0, kMaxGain);
    t.transpose = static_cast<int>(Num(j, "transpose", 0, -kMaxSemitones, kMaxSemitones));
    t.octave = static_cast<int>(Num(j, "octave", 4, 0, 9));
    t.pan = Num(j, "pan", 0, -1, 1);
    t.legato = Num(j, "legato", 0.9f, 0, 4);
    return t;
}

// How many notes a part expands to, at most.
double NotesOf(const PartDef& p) {
    // Multiplies instead of expanding, so it costs next to nothing even for enormous counts, and a
    // double can't wrap round as an int could. Two children with a sequence of 3, repeat 4 and
    // scatter 5 give 2 * 3 * 5 * 5 = 150.
    double n = 0;
    if (p.children.empty())
        n = 1;
    else
        for (const auto& c : p.children) n += NotesOf(c);
    n *= std::max<double>(1, static_cast<double>(p.seqFreqs.size()));
    n *= 1 + p.repeatCount;
    n *= std::max(1, p.scatterCount);
    return n;
}

// Reads a clip and proves it affordable before returning it. The order matters: length first, then
// the cheap estimate, and only then the real expansion.
ClipDef ParseClip(const std::string& name, const json& j, const json& instruments, const json& songs) {
    if (!j.is_object()) Fail("a clip must be an object");
    ClipDef c;
    c.name = name;
    c.bus = Str(j, "bus", "sfx");
    c.loop = j.value("loop", false);
    c.stereo = j.value("stereo", false);
    c.length = Num(j, "length", 0, 0, kMaxSeconds);
    c.peak = Num(j, "peak", 0.7f, 0, 1);
    c.loopFade = Num(j, "loopFade", 1.0f, 0, kMaxSeconds);
    if (j.contains("parts"))
        for (auto& p : j["parts"]) c.parts.push_back(ParsePart(p, instruments));
    if (j.contains("song")) {
        json s = j["song"];
        if (s.is_string()) {
            auto it = songs.find(s.get<std::string>());
            if (it == songs.end()) Fail("unknown song '" + s.get<std::string>() + "'");
            s = *it;
        }
        c.hasSong = true;
        c.song.tempo = Num(s, "tempo", 100, 1, 1000);
        c.song.beatsPerBar = Count(s, "beats", 4);
        c.song.bars = Count(s, "bars", 8);
        c.song.swing = Num(s, "swing", 0, 0, 1);
        if (c.song.tempo <= 0 || c.song.bars <= 0 || c.song.beatsPerBar <= 0)
            Fail("a song needs tempo, beats and bars");
        // Tracks are read only within a song, whose tempo and bars give them their timing. A clip
        // with tracks but neither song nor parts therefore fails the check for parts or tracks
        // below.
        for (auto& t : j.value("tracks", json::array())) c.tracks.push_back(ParseTrack(t, instruments));
    }
    if (c.loop && c.length <= 0 && !c.hasSong) Fail("a loop needs a length");
    if (c.parts.empty() && c.tracks.empty()) Fail("a clip needs parts or tracks");
    const double seconds = synth::ClipSeconds(c);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(seconds <= kMaxSeconds))
        Fail("it lasts " + Shown(static_cast<float>(seconds)) + " s, at most " + Shown(kMaxSeconds) + " s");
    // Repeats, scatters and sequences multiply: bound what the synthesizer would have to render, first by a
    // count taken without expanding anything.
    double estimate = 0;
    for (const auto& p : c.parts) estimate += NotesOf(p);
    // The finer of the two steps gives the most notes a track can start. Eight bars of 4 beats at
    // a step of 0.5 make 32 / 0.5 + 1 = 65, and the factor 8 leaves room for chords: 520 notes for
    // a one-note instrument.
    for (const auto& t : c.tracks)
        estimate += NotesOf(t.instrument) * (c.song.bars * c.song.beatsPerBar / std::min(t.step, t.arpStep) + 1) * 8;
    if (estimate > kMaxNotes)
        Fail("it expands to about " + Shown(static_cast<float>(estimate)) + " notes, more than a clip may render");
    double noteSeconds = 0;
    // Expanding is affordable now that the estimate has passed. The exact list catches what the
    // estimate ignores, above all a moderate number of very long notes. A negative length counts
    // as 0, leaving just the envelope's times.
    const auto notes = synth::ExpandNotes(c);
    for (const auto& n : notes) noteSeconds += std::max(0.0f, n.dur) + n.env.attack + n.env.decay + n.env.release;
    if (notes.size() > kMaxNotes || noteSeconds > kMaxNoteSeconds)
        Fail("it expands to " + std::to_string(notes.size()) + " notes lasting " +
             Shown(static_cast<float>(noteSeconds)) + " s together, more than a clip may render");
    return c;
}

// A single name becomes a list of one. An empty list is returned as it is: ParseAction refuses it
// for play and stop, while a state group accepts it.
std::vector<std::string> Names(const json& v) {
    std::vector<std::string> out;
    if (v.is_string())
        out.push_back(v.get<std::string>());
    else if (v.is_array())
        for (auto& x : v) out.push_back(x.get<std::string>());
    else
        Fail("expected a name or a list of names");
    return out;
}

// The first key found decides the type, in the order play, stop, mute, unmute, music; further ones
// are ignored. Fade and gain are read for every type, so a bad value fails the action even where
// the type has no use for it.
BankAction ParseAction(const json& j) {
    if (!j.is_object()) Fail("an action must be an object");
    BankAction a;
    a.fade = Num(j, "fade", 0, 0, kMaxSeconds);
    a.gain = Num(j, "gain", 1, 0, kMaxGain);
    if (j.contains("play")) {
        a.type = BankAction::Type::Play;
        a.clips = Names(j["play"]);
    } else if (j.contains("stop")) {
        a.type = BankAction::Type::Stop;
        a.clips = Names(j["stop"]);
    } else if (j.contains("mute")) {
        a.type = BankAction::Type::Mute;
        a.bus = j["mute"].get<std::string>();
    } else if (j.contains("unmute")) {
        a.type = BankAction::Type::Unmute;
        a.bus = j["unmute"].get<std::string>();
    } else if (j.contains("music")) {
        std::string m = j["music"].get<std::string>();
        if (m == "start")
            a.type = BankAction::Type::MusicStart;
        else if (m == "stop")
            a.type = BankAction::Type::MusicStop;
        else
            Fail("music action must be start or stop");
    } else {
        Fail("an action needs play, stop, mute, unmute or music");
    }
    if (a.clips.empty() && (a.type == BankAction::Type::Play || a.type == BankAction::Type::Stop))
        Fail("an action names no clip");
    return a;
}

// An object-valued member, or an empty object when it is missing or not an object.
json Section(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_object() ? *it : json::object();
}

template <class F>
void Guarded(std::vector<std::string>& problems, const std::string& what, F&& f) {
    // Catches the JSON library's exceptions as well as Fail's, so a missing key or a wrong type
    // costs one entry and not the whole bank. f runs before Guarded returns, so the callers'
    // lambdas may hold references to loop variables.
    try {
        f();
    } catch (const std::exception& e) {
        problems.push_back(what + ": " + e.what());
    }
}

}  // namespace

// Returns false, with error set, only when the text is not JSON or has no "events" object. Other
// faults are appended to problems and the result is still true. out is assigned at the very end,
// so a failed parse leaves the caller's bank as it was.
bool SoundBank::Parse(const std::string& text, SoundBank& out, std::string& error, std::vector<std::string>& problems) {
    json root;
    try {
        root = json::parse(text);
    } catch (const std::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    if (!root.is_object() || !root.contains("events") || !root["events"].is_object()) {
        error = "a sound bank is an object with \"events\"";
        return false;
    }
    SoundBank bank;
    // Sections are copied out before they are walked: iterating the items of a temporary would read freed memory.
    const json instruments = Section(root, "instruments");
    const json songs = Section(root, "songs");
    const json buses = Section(root, "buses");
    const json clips = Section(root, "clips");
    const json groups = Section(root, "stateGroups");
    // Section quietly turns a member of the wrong type into an empty object, so the mistake is
    // reported here or it would go unnoticed.
    for (const char* key : {"instruments", "songs", "buses", "clips", "stateGroups", "music"})
        if (root.contains(key) && !root[key].is_object())
            problems.push_back(std::string("'") + key + "' must be an object");
    for (auto& [name, v] : buses.items())
        Guarded(problems, "bus " + name, [&, n = name, &v = v] {
            if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > kMaxGain)
                Fail("a bus gain must be a number from 0 to " + Shown(kMaxGain));
            bank.buses[n] = v.get<float>();
        });
    for (auto& [name, c] : clips.items())
        Guarded(problems, "clip " + name, [&, n = name, &c = c] {
            // The right side of an assignment is evaluated first, so a clip that throws leaves no
            // empty entry in clips and never reaches clipOrder. The two always name the same
            // clips.
            bank.clips[n] = ParseClip(n, c, instruments, songs);
            bank.clipOrder.push_back(n);
        });
    for (auto& [name, e] : root["events"].items())
        Guarded(problems, "event " + name, [&, n = name, &e = e] {
            // The actions are gathered apart and stored once all have been read, so an event with
            // one bad action is dropped whole and never runs in part.
            std::vector<BankAction> actions;
            if (e.is_array())
                for (auto& a : e) actions.push_back(ParseAction(a));
            else
                actions.push_back(ParseAction(e));
            bank.events[n] = std::move(actions);
        });
    for (auto& [name, g] : groups.items())
        Guarded(problems, "state group " + name, [&, n = name, &g = g] {
            StateGroupDef d;
            d.name = n;
            d.states = Names(g.at("states"));
            // Without a "default" the first listed state is used. Whether a written default is in
            // the list is left to Validate.
            d.defaultState = Str(g, "default", d.states.empty() ? "" : d.states.front());
            bank.stateGroups[n] = std::move(d);
        });
    if (root.contains("music")) {
        const json m = root["music"];
        if (m.is_object())
            Guarded(problems, "music", [&] {
                // These five share one guard: a bad value keeps the settings read before it and
                // leaves the later ones at their built-in defaults. The pieces are guarded one by
                // one and are read either way.
                bank.music.bus = Str(m, "bus", "music");
                bank.music.selector = Str(m, "selector", "");
                bank.music.crossfade = Num(m, "crossfade", 1.5f, 0, kMaxSeconds);
                bank.music.layerFade = Num(m, "layerFade", 1.0f, 0, kMaxSeconds);
                bank.music.startFade = Num(m, "startFade", 0.3f, 0, kMaxSeconds);
            });
        const json pieces = m.is_object() ? Section(m, "pieces") : json::object();
        for (auto& [state, layers] : pieces.items())
            Guarded(problems, "music piece " + state, [&, st = state, &layers = layers] {
                if (!layers.is_array()) Fail("a piece is a list of layers");
                std::vector<MusicLayer> piece;
                for (auto& l : layers) {
                    MusicLayer layer;
                    layer.clip = l.at("clip").get<std::string>();
                    layer.gain = Num(l, "gain", 1, 0, kMaxGain);
                    layer.group = Str(l, "by", "");
                    const json gains = Section(l, "gains");
                    for (auto& [s, g] : gains.items()) layer.gains[s] = g.get<float>();
                    piece.push_back(std::move(layer));
                }
                bank.music.pieces[st] = std::move(piece);
            });
    }
    out = std::move(bank);
    return true;
}

// Checks references between entries, which is possible only once the whole bank is read, since a
// clip or group may have been skipped. It only reports: nothing is removed, so the bank can still
// hold names that lead nowhere.
std::vector<std::string> SoundBank::Validate() const {
    std::vector<std::string> out;
    auto clipKnown = [&](const std::string& c, const std::string& where) {
        if (!clips.count(c)) out.push_back(where + " names the unknown clip '" + c + "'");
    };
    auto busKnown = [&](const std::string& b, const std::string& where) {
        if (!buses.count(b)) out.push_back(where + " names the unknown bus '" + b + "'");
    };
    for (auto& [name, c] : clips) busKnown(c.bus, "clip " + name);
    for (auto& [name, actions] : events)
        for (auto& a : actions) {
            for (auto& c : a.clips) clipKnown(c, "event " + name);
            if (a.type == BankAction::Type::Mute || a.type == BankAction::Type::Unmute)
                busKnown(a.bus, "event " + name);
        }
    for (auto& [name, g] : stateGroups)
        if (!g.Has(g.defaultState)) out.push_back("state group " + name + " defaults to a state it does not list");
    if (!music.pieces.empty()) {
        busKnown(music.bus, "music");
        auto sel = stateGroups.find(music.selector);
        if (sel == stateGroups.end())
            out.push_back("music is chosen by the unknown state group '" + music.selector + "'");
        for (auto& [state, layers] : music.pieces) {
            if (sel != stateGroups.end() && !sel->second.Has(state))
                out.push_back("music piece for '" + state + "', a state the selector does not list");
            // -1 means that no layer has been measured yet. Each layer is compared with the known
            // one before it, allowing 1 ms: lengths of 8, 8 and 10 s give one message, 8, 10 and 8
            // s give two. Looping layers of unequal length would drift out of step.
            double len = -1;
            for (auto& l : layers) {
                clipKnown(l.clip, "music piece " + state);
                auto c = clips.find(l.clip);
                if (c != clips.end()) {
                    if (!c->second.loop) out.push_back("music layer " + l.clip + " does not loop");
                    double s = synth::ClipSeconds(c->second);
                    if (len >= 0 && std::abs(s - len) > 1e-3)
                        out.push_back("layers of music piece " + state + " differ in length");
                    len = s;
                }
                // The gains are keyed by states of the group named in "by", so a misspelt state
                // would never match and GainFor would fall back to the layer's plain gain.
                if (!l.group.empty()) {
                    auto g = stateGroups.find(l.group);
                    if (g == stateGroups.end())
                        out.push_back("music layer " + l.clip + " follows an unknown state group");
                    else
                        for (auto& [s, v] : l.gains)
                            if (!g->second.Has(s))
                                out.push_back("music layer " + l.clip + " has a gain for unknown state " + s);
                }
            }
        }
    }
    // Expands each clip again, this time with a list to collect what the expansion complains
    // about; ParseClip expands without one and looks just at the number and length of the notes.
    for (auto& [name, c] : clips) {
        std::vector<std::string> problems;
        synth::ExpandNotes(c, &problems);
        for (auto& p : problems) out.push_back(p);
    }
    return out;
}

}  // namespace engine
