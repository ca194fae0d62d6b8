// The sound bank: what each event does, which states each state group knows, which music each state selects,
// and the synthesis parameters of every clip. Read from JSON (assets/sound/bank.json; docs/content.md, "Sound bank").
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

struct BankAction {
    enum class Type { Play, Stop, Mute, Unmute, MusicStart, MusicStop };
    Type type = Type::Play;
    std::vector<std::string> clips;  // Play: variants taken in turn; Stop: every clip named
    std::string bus;                 // Mute, Unmute
    float gain = 1;
    float fade = 0;
};

struct StateGroupDef {
    std::string name;
    std::string defaultState;
    std::vector<std::string> states;
    bool Has(const std::string& s) const;
};

// A layer of a piece of music. Its gain is fixed, or chosen by the state of a group.
struct MusicLayer {
    std::string clip;
    float gain = 1;
    std::string group;
    std::map<std::string, float> gains;  // by state of `group`; a state not listed gives `gain`
    float GainFor(const std::string& state) const;
};

struct MusicDef {
    std::string bus = "music";
    std::string selector;    // the state group whose state picks the piece
    float crossfade = 1.5f;  // between pieces
    float layerFade = 1.0f;  // when a layer's gain changes
    float startFade = 0.3f;
    std::map<std::string, std::vector<MusicLayer>> pieces;  // by state of `selector`; a state without one is silence
};

struct SoundBank {
    std::map<std::string, float> buses;  // name -> gain
    std::map<std::string, synth::ClipDef> clips;
    std::vector<std::string> clipOrder;  // as authored
    std::map<std::string, std::vector<BankAction>> events;
    std::map<std::string, StateGroupDef> stateGroups;
    MusicDef music;

    // Parses a bank. On malformed JSON or a wrong top-level shape returns false with the reason; problems in single
    // entries are listed in `problems` and the entry is left out, so one bad sound does not silence the rest.
    static bool Parse(const std::string& json, SoundBank& out, std::string& error, std::vector<std::string>& problems);
    // References that point nowhere: clips of events and pieces, buses, state groups and states.
    std::vector<std::string> Validate() const;
};

}  // namespace engine
