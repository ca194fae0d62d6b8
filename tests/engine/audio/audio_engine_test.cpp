// The audio engine through the recording null output: what events, states and the listener make the output do,
// how a faulty bank is reported, and what the SDL output does without a sound device.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundBank.h"
#include "engine/backend/null/NullAudio.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Drives one sound bank through the audio engine and compares what reaches the output with exact
// expected commands. This bank serves most engine tests, and its numbers reappear in their
// expectations: the start fade 0.5, the crossfade 1.2, the layer fade 0.8, the bus gains and the 2
// second loops. Engine tests load the bank first, then install an output, then post events or
// states, and call Update where time has to pass. The parsing tests use small banks of their own,
// and the SDL tests choose a driver through the environment before installing.
const char* const kBank = R"({
  "buses": {"sfx": 0.8, "music": 0.5},
  "clips": {
    "tick": {"parts": [{"osc": "sine", "freq": 880, "env": [0.001, 0.05, 0, 0.01]}]},
    "tock": {"parts": [{"osc": "sine", "freq": 660, "env": [0.001, 0.05, 0, 0.01]}]},
    "wind": {"loop": true, "length": 2, "parts": [{"osc": "pink", "bed": true}]},
    "song_a": {"bus": "music", "loop": true, "length": 2, "parts": [{"osc": "sine", "freq": 220, "bed": true}]},
    "song_b": {"bus": "music", "loop": true, "length": 2, "parts": [{"osc": "sine", "freq": 330, "bed": true}]},
    "layer": {"bus": "music", "loop": true, "length": 2, "parts": [{"osc": "sine", "freq": 660, "bed": true}]}
  },
  "events": {
    "click": {"play": ["tick", "tock"]},
    "wind_start": {"play": "wind", "fade": 1},
    "wind_stop": {"stop": "wind", "fade": 0.5},
    "music": {"music": "start"},
    "music_mute": {"mute": "music", "fade": 0.3},
    "music_unmute": {"unmute": "music", "fade": 0.3}
  },
  "stateGroups": {
    "game_music": {"states": ["menu", "map", "None"], "default": "menu"},
    "progress": {"states": ["p0", "p1"], "default": "p0"}
  },
  "music": {"selector": "game_music", "crossfade": 1.2, "layerFade": 0.8, "startFade": 0.5, "pieces": {
    "menu": [{"clip": "song_a"}],
    "map": [{"clip": "song_b"}, {"clip": "layer", "by": "progress", "gain": 0, "gains": {"p1": 0.9}}]
  }}
})";

// One backend command as a short line: "play song_a 0 together", "gain layer 0.9/0.8", "stop song_a/1.2".
std::string Describe(const NullAudioCommand& c) {
    // A stream prints six significant digits by default, so a gain such as 0.9 appears as "0.9"
    // and a full gain as "1", which is what the expected lines spell out. Changing the precision
    // or the order of the fields breaks the comparisons in the tests that use it.
    std::ostringstream s;
    switch (c.kind) {
        case NullAudioCommand::Kind::Play:
            s << "play " << c.clip << " " << c.gain << (c.loop ? " loop" : "") << (c.together ? " together" : "");
            break;
        case NullAudioCommand::Kind::Stop:
            s << "stop " << c.clip << "/" << c.fade;
            break;
        case NullAudioCommand::Kind::VoiceGain:
            s << "gain " << c.clip << " " << c.gain << "/" << c.fade;
            break;
        case NullAudioCommand::Kind::BusGain:
            s << "bus " << c.bus << " " << c.gain << "/" << c.fade;
            break;
        case NullAudioCommand::Kind::Output:
            s << "output " << (c.gain > 0 ? "on" : "off");
            break;
    }
    return s.str();
}

// Gives each test the bank on a recording output whose command list starts empty. The engine owns
// the output once it is installed, and the tests watch it through a plain pointer.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        ASSERT_TRUE(audio().LoadBankText(kBank, "test bank"));
        // The pointer has to be taken before the move, because the unique_ptr is empty afterwards.
        auto backend = std::make_unique<NullAudioBackend>();
        out = backend.get();
        audio().SetBackend(std::move(backend));
        // Anything recorded while the output was being installed is dropped here, so the first
        // Took() of a test holds only what that test caused.
        out->ClearCommands();
    }
    void TearDown() override { audio().SetBackend(nullptr); }
    static AudioEngine& audio() { return AudioEngine::Instance(); }

    // The commands since the last call.
    std::vector<std::string> Took() {
        // Reading also empties the record, so each expectation covers one step of the test, and an
        // empty list proves that the step sent nothing.
        std::vector<std::string> lines;
        for (auto& c : out->Commands()) lines.push_back(Describe(c));
        out->ClearCommands();
        return lines;
    }
    using Lines = std::vector<std::string>;
    // Does not own the output: it may be used only while the engine still holds that same output.
    NullAudioBackend* out = nullptr;
};

// Checks which fade goes with which change: 0.5 for starting the music, 1.2 for changing the piece
// and 0.8 for moving a layer. New clips begin at gain 0 and are then raised, and the clips of a
// piece start together so that they stay in step.
TEST_F(AudioEngineTest, MusicCrossfadesBetweenPiecesAndLayersFollowTheirGroup) {
    audio().PostEvent("music");
    EXPECT_EQ(Took(), (Lines{"play song_a 0 loop together", "gain song_a 1/0.5"}));

    audio().SetState("game_music", "map");
    // The layer is started even though its gain in p0 is 0. It runs silently beside song_b, so a
    // later state can bring it in at the right place by moving its gain alone.
    EXPECT_EQ(Took(), (Lines{"stop song_a/1.2", "play song_b 0 loop together", "play layer 0 loop together",
                             "gain song_b 1/1.2", "gain layer 0/1.2"}));

    // A layer moves to its state's gain without restarting anything.
    audio().SetState("progress", "p1");
    EXPECT_EQ(Took(), Lines{"gain layer 0.9/0.8"});
    // Setting the state a group already has must send nothing, or the layer's fade would be
    // started anew.
    audio().SetState("progress", "p1");
    EXPECT_EQ(Took(), Lines{});

    // A state without a piece is silence; coming back picks up the layer's current state.
    audio().SetState("game_music", "None");
    // "None" is a listed state of the group but has no piece, so both clips of the old piece stop
    // over the crossfade time and nothing takes their place.
    EXPECT_EQ(Took(), (Lines{"stop song_b/1.2", "stop layer/1.2"}));
    audio().SetState("game_music", "map");
    // The layer now heads for 0.9 and not 0, because progress kept p1 while no music was playing.
    // Its fade is the crossfade's 1.2, not the layer fade's 0.8, since the whole piece is coming
    // in.
    EXPECT_EQ(Took(), (Lines{"play song_b 0 loop together", "play layer 0 loop together", "gain song_b 1/1.2",
                             "gain layer 0.9/1.2"}));
    EXPECT_EQ(audio().MusicPiece(), "map");
}

// Setting a state is remembered without a command while the music is off. The start then uses map
// and p1, giving song_b 1 and the layer 0.9, both over the start fade of 0.5.
TEST_F(AudioEngineTest, StatesBeforeTheMusicStartsChooseWhatItStartsWith) {
    audio().SetState("game_music", "map");
    audio().SetState("progress", "p1");
    EXPECT_EQ(Took(), Lines{});
    audio().PostEvent("music");
    audio().PostEvent("music");  // a second start changes nothing
    EXPECT_EQ(Took(), (Lines{"play song_b 0 loop together", "play layer 0 loop together", "gain song_b 1/0.5",
                             "gain layer 0.9/0.5"}));
}

// Covers three kinds of unknown name: an event, a state of a known group, and a group. None sends
// a command, and the known group keeps its current state, yet all three are recorded in the order
// of the calls.
TEST_F(AudioEngineTest, UnknownNamesAreRecordedAndOtherwiseIgnored) {
    // A time other than zero shows that the records take their stamp from the game clock. The next
    // SetUp resets the clock.
    Time::time = 12.5;
    audio().PostEvent("no_such_event");
    audio().SetState("game_music", "disco");
    audio().SetState("no_such_group", "x");
    EXPECT_EQ(Took(), Lines{});
    EXPECT_EQ(audio().CurrentState("game_music"), "menu");
    auto posted = audio().TakePosted();
    // An ASSERT and not an EXPECT, because the lines below index the list and must not run if it
    // is shorter.
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0].name, "no_such_event");
    EXPECT_EQ(posted[1].group, "game_music");
    EXPECT_EQ(posted[2].kind, AudioRecord::Kind::State);
    for (auto& r : posted) EXPECT_DOUBLE_EQ(r.time, 12.5);
    // Taking the records hands them over, so a second call finds none.
    EXPECT_TRUE(audio().TakePosted().empty());
    // The engine still works afterwards.
    audio().PostEvent("music");
    EXPECT_EQ(Took().front(), "play song_a 0 loop together");
}

TEST_F(AudioEngineTest, AmbienceFadesOutAndComesBackWhenStartedAgain) {
    audio().PostEvent("wind_start");
    // Ambience starts as a loop at gain 0 and is raised over the event's fade of 1 second. It has
    // no "together" mark, as it need not keep step with other clips.
    EXPECT_EQ(Took(), (Lines{"play wind 0 loop", "gain wind 1/1"}));
    audio().PostEvent("wind_start");  // already playing: no second voice
    EXPECT_EQ(Took(), Lines{});

    audio().PostEvent("wind_stop");
    // Stopping with a fade first sends only a gain of 0 over 0.5 seconds. The real stop is sent by
    // a later Update, once the fade has run out.
    EXPECT_EQ(Took(), Lines{"gain wind 0/0.5"});
    // The loop counts as inactive from the moment the stop is asked for, although its voice is
    // still sounding.
    EXPECT_FALSE(audio().IsLoopActive("wind"));
    // Only 0.2 of the 0.5 seconds have passed, so the voice still exists and starting again needs
    // just a gain command, with no new play.
    audio().Update(0.2f);
    audio().PostEvent("wind_start");  // while fading out: it swells back instead of starting over
    EXPECT_EQ(Took(), Lines{"gain wind 1/1"});
    EXPECT_TRUE(audio().IsLoopActive("wind"));

    audio().PostEvent("wind_stop");
    // The two updates of 0.3 seconds stand on either side of the fade's end: after 0.3 the voice
    // still plays, after 0.6 it is stopped. The stop has a fade of 0 because the gain has already
    // come down.
    audio().Update(0.3f);
    EXPECT_EQ(out->PlayingLoops(), Lines{"wind"});
    audio().Update(0.3f);
    EXPECT_EQ(Took(), (Lines{"gain wind 0/0.5", "stop wind/0"}));
    EXPECT_TRUE(out->PlayingLoops().empty());
}

TEST_F(AudioEngineTest, BusMuteListenerAndVariants) {
    audio().PostEvent("music_mute");
    audio().PostEvent("music_unmute");
    // Unmuting returns the bus to its gain from the bank, 0.5, and not to 1.
    EXPECT_EQ(Took(), (Lines{"bus music 0/0.3", "bus music 0.5/0.3"}));

    audio().SetListenerEnabled(false);
    EXPECT_FALSE(out->OutputEnabled());
    audio().SetListenerEnabled(true);
    EXPECT_EQ(Took(), (Lines{"output off", "output on"}));

    for (int i = 0; i < 3; ++i) audio().PostEvent("click");
    // The event lists two clips, and successive posts take them in turn: tick, tock, then tick
    // again. One-shots start at full gain and need no gain command after the play.
    EXPECT_EQ(Took(), (Lines{"play tick 1", "play tock 1", "play tick 1"}));
}

TEST_F(AudioEngineTest, MutedBusStaysMutedOnANewOutput) {
    audio().PostEvent("music_mute");
    auto backend = std::make_unique<NullAudioBackend>();
    NullAudioBackend* second = backend.get();
    audio().SetBackend(std::move(backend));
    // The engine has replaced the fixture's output, so the old pointer must not be used any more.
    out = nullptr;
    // The engine itself remembers the mute and passes it to the new output, while the unmuted bus
    // arrives with the bank's 0.8.
    EXPECT_EQ(second->BusGain("music"), 0.0f);
    EXPECT_EQ(second->BusGain("sfx"), 0.8f);
}

TEST(AudioRendering, AmbienceIsRenderedWhenStartedAndLetGoWhenItHasFadedOut) {
    Time::Reset();
    auto& audio = AudioEngine::Instance();
    ASSERT_TRUE(audio.LoadBankText(kBank, "test bank"));
    // With a sample rate the output needs real samples, so here a play can wait for its clip. The
    // low rate of 8000 keeps the rendering short.
    auto backend = std::make_unique<NullAudioBackend>(8000);
    NullAudioBackend* out = backend.get();
    audio.SetBackend(std::move(backend));
    audio.RenderAll();
    // Clicks and the music that plays first are ready before anything asks for them; another piece's music
    // and the ambience are not.
    EXPECT_TRUE(audio.RenderedClip("tick") && audio.RenderedClip("song_a"));
    EXPECT_FALSE(audio.RenderedClip("layer"));
    EXPECT_FALSE(audio.RenderedClip("wind"));

    out->ClearCommands();
    audio.PostEvent("wind_start");
    EXPECT_TRUE(out->Commands().empty());  // waits for its samples
    // Stops as soon as the loop plays. The limit of 30 updates, half a second of game time, makes
    // a clip that never starts fail the next check instead of hanging the test.
    for (int i = 0; i < 30 && out->PlayingLoops().empty(); ++i) audio.Update(1.0f / 60);
    ASSERT_EQ(out->PlayingLoops(), std::vector<std::string>{"wind"});
    ClipPtr wind = audio.RenderedClip("wind");
    ASSERT_TRUE(wind);
    // The bank gives wind a length of 2 seconds, and 2 times 8000 is 16000 frames.
    EXPECT_EQ(wind->Frames(), 16000u);

    audio.PostEvent("wind_stop");
    // One step of 0.6 seconds passes the whole 0.5 second fade, so this single update both ends
    // the voice and lets its samples go.
    audio.Update(0.6f);
    EXPECT_TRUE(out->PlayingLoops().empty());
    EXPECT_FALSE(audio.RenderedClip("wind"));
    // song_a is kept although no music was started: it belongs to the piece the current state
    // selects.
    EXPECT_TRUE(audio.RenderedClip("song_a"));
    // Started again, it is rendered again.
    audio.PostEvent("wind_start");
    for (int i = 0; i < 30 && out->PlayingLoops().empty(); ++i) audio.Update(1.0f / 60);
    EXPECT_EQ(out->PlayingLoops(), std::vector<std::string>{"wind"});
    audio.SetBackend(nullptr);
}

// Follows a change of piece while rendering is kept slow. All commands of the change must come at
// once when the new piece is ready, so that the old music is not stopped early.
TEST(AudioRendering, APieceNotYetRenderedTakesOverWithoutAGap) {
    Time::Reset();
    auto& audio = AudioEngine::Instance();
    ASSERT_TRUE(audio.LoadBankText(kBank, "test bank"));
    auto backend = std::make_unique<NullAudioBackend>(8000);
    NullAudioBackend* out = backend.get();
    audio.SetBackend(std::move(backend));
    audio.SetSynthBudget(2000);  // a few frames per clip
    audio.PostEvent("music");
    int frames = 0;
    for (; frames < 200 && out->PlayingLoops().empty(); ++frames) audio.Update(1.0f / 60);
    ASSERT_EQ(out->PlayingLoops(), std::vector<std::string>{"song_a"});
    // The rest of the test means something only if song_b is still missing when the state changes.
    ASSERT_FALSE(audio.RenderedClip("song_b"));

    out->ClearCommands();
    audio.SetState("game_music", "map");
    audio.Update(1.0f / 60);
    // Still rendering the new piece: the old one plays on.
    EXPECT_EQ(out->PlayingLoops(), std::vector<std::string>{"song_a"});
    for (frames = 0; frames < 200 && out->Commands().empty(); ++frames) audio.Update(1.0f / 60);
    // More than one further update must have been needed, which shows that the wait really
    // happened and the piece was not ready straight away.
    EXPECT_GT(frames, 1);
    std::vector<std::string> lines;
    for (auto& c : out->Commands()) lines.push_back(Describe(c));
    EXPECT_EQ(lines, (std::vector<std::string>{"stop song_a/1.2", "play song_b 0 loop together",
                                               "play layer 0 loop together", "gain song_b 1/1.2", "gain layer 0/1.2"}));
    // The piece left behind is let go, and rendered again when it comes back, the other playing on meanwhile.
    EXPECT_FALSE(audio.RenderedClip("song_a"));
    out->ClearCommands();
    audio.SetState("game_music", "menu");
    audio.Update(1.0f / 60);
    EXPECT_FALSE(audio.RenderedClip("song_b"));
    for (frames = 0; frames < 200 && out->Commands().empty(); ++frames) audio.Update(1.0f / 60);
    lines.clear();
    for (auto& c : out->Commands()) lines.push_back(Describe(c));
    EXPECT_EQ(lines, (std::vector<std::string>{"stop song_b/1.2", "stop layer/1.2", "play song_a 0 loop together",
                                               "gain song_a 1/1.2"}));
    audio.SetBackend(nullptr);
}

TEST(AudioRendering, ExtremeClipsRenderSafely) {
    SoundBank bank;
    std::string error;
    std::vector<std::string> problems;
    ASSERT_TRUE(SoundBank::Parse(R"({"events": {}, "clips": {
      "blip": {"loop": true, "length": 0.004, "parts": [{"osc": "pink", "bed": true}, {"freq": 440, "at": 0.003}]},
      "hush": {"parts": [{"osc": "sine", "freq": 440, "gain": 0}]},
      "long_tail": {"length": 0.01, "parts": [{"osc": "sine", "freq": 100, "env": [0.001, 0.5, 0, 2]}]}
    }})",
                                 bank, error, problems));
    ASSERT_TRUE(problems.empty());
    // The loop lasts 0.004 seconds: 0.004 times 44100 is 176.4, cut to 176 whole frames. Its
    // second note starts at 0.003, only a millisecond before the loop wraps.
    ClipPtr blip = synth::RenderClip(bank.clips.at("blip"), 44100);
    EXPECT_EQ(blip->Frames(), 176u);
    ClipPtr hush = synth::RenderClip(bank.clips.at("hush"), 44100);
    // A clip with no gain must give exact zeros, since there is no level at all to work from.
    for (int16_t v : hush->samples) ASSERT_EQ(v, 0);
    // A one-shot lasts as long as its longest note rings.
    EXPECT_NEAR(synth::RenderClip(bank.clips.at("long_tail"), 8000)->Seconds(), 2.501, 0.01);
}

// Each case is valid JSON with one fault. Parse must still succeed, report exactly one problem
// that names the faulty entry, leave that entry out and keep its neighbours.
TEST(SoundBankParse, FaultyEntriesAreReportedByNameAndLeftOut) {
    struct Case {
        const char* what;
        std::string json;
        std::string problem;  // a fragment of the one problem reported
    };
    // A sound clip placed beside the faulty one, to show that one bad entry does not take others
    // with it.
    const std::string good = R"("good": {"parts": [{"osc": "sine", "freq": 440}]})";
    // Some limits apply to a product and not to a single field: 1000 repeats of 1000 scattered
    // notes makes a million, though each count is within its own limit of 1000. Other values are
    // picked for their type: 2147483648 is one more than a 32-bit int holds, and 1e39 is beyond
    // the range of a float.
    const Case cases[] = {
        {"unknown oscillator", R"({"events": {}, "clips": {"bad": {"parts": [{"osc": "kazoo"}]}, )" + good + "}}",
         "clip bad: unknown oscillator 'kazoo'"},
        {"pitch that is no note", R"({"events": {}, "clips": {"bad": {"parts": [{"freq": "H5"}]}, )" + good + "}}",
         "clip bad: 'H5' is not a note"},
        {"loop without a length",
         R"({"events": {}, "clips": {"bad": {"loop": true, "parts": [{"freq": 1}]}, )" + good + "}}",
         "clip bad: a loop needs a length"},
        {"envelope of three numbers",
         R"({"events": {}, "clips": {"bad": {"parts": [{"env": [0, 1, 0]}]}, )" + good + "}}",
         "clip bad: 'env' must be [attack, decay, sustain, release]"},
        {"unknown instrument", R"({"events": {}, "clips": {"bad": {"parts": [{"use": "tuba"}]}, )" + good + "}}",
         "clip bad: unknown instrument 'tuba'"},
        {"event without an action", R"({"events": {"e": {"fade": 1}}, "clips": {)" + good + "}}",
         "event e: an action needs play, stop, mute, unmute or music"},
        {"state group without states",
         R"({"events": {}, "stateGroups": {"g": {"default": "a"}}, "clips": {)" + good + "}}", "state group g:"},
        {"clips as a list", R"({"events": {}, "clips": []})", "'clips' must be an object"},
        {"instrument using itself",
         R"({"events": {}, "instruments": {"loop": {"use": "loop"}}, "clips": {"bad": {"parts": [{"use": "loop"}]}, )" +
             good + "}}",
         "clip bad: instrument 'loop' uses itself"},
        {"bus gain as a text", R"({"events": {}, "buses": {"sfx": "loud"}, "clips": {)" + good + "}}",
         "bus sfx: a bus gain must be a number"},
        // Values the synthesizer cannot render: an infinite phase, integer overflow, unbounded buffers or time.
        {"pitch beyond hearing", R"({"events": {}, "clips": {"bad": {"parts": [{"freq": 1e308}]}, )" + good + "}}",
         "clip bad: a pitch must be from 0 to 24000 Hz"},
        {"pitch modulation of 2^31 semitones",
         R"({"events": {}, "clips": {"bad": {"parts": [{"freq": 440, "lfo": {"to": "pitch", "depth": 2147483648}}]}, )" +
             good + "}}",
         "clip bad: 'depth' must be from -48 to 48"},
        {"envelope of centuries",
         R"({"events": {}, "clips": {"bad": {"parts": [{"freq": 440, "env": [0, 1e12, 1, 0]}]}, )" + good + "}}",
         "clip bad: 'env' must be"},
        {"note lasting a day",
         R"({"events": {}, "clips": {"bad": {"parts": [{"freq": 440, "dur": 86400}]}, )" + good + "}}",
         "clip bad: 'dur' must be from -1 to 600"},
        {"repeat count past int",
         R"({"events": {}, "clips": {"bad": {"parts": [{"freq": 440, "repeat": {"count": 1e20}}]}, )" + good + "}}",
         "clip bad: 'count' must be from 0 to 1000"},
        {"song of a million bars",
         R"({"events": {}, "clips": {"bad": {"song": {"tempo": 1, "bars": 1000}, "tracks": [{"sound": {"freq": 440}, "notes": "C4"}]}, )" +
             good + "}}",
         "clip bad: it lasts"},
        {"repeats of scatters",
         R"({"events": {}, "clips": {"bad": {"parts": [{"parts": [{"freq": 440, "dur": 1, "scatter": {"count": 1000}}], "repeat": {"count": 1000}}]}, )" +
             good + "}}",
         "more than a clip may render"},
        {"infinite clip length",
         R"({"events": {}, "clips": {"bad": {"length": 1e39, "parts": [{"freq": 1}]}, )" + good + "}}",
         "clip bad: 'length' must be from 0 to 600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundBank bank;
        std::string error;
        std::vector<std::string> problems;
        ASSERT_TRUE(SoundBank::Parse(c.json, bank, error, problems)) << error;
        // Guards the indexing below and also catches a fault that is reported twice.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_FALSE(bank.clips.count("bad"));
        // The case with clips as a list has no good clip to look for, so the check depends on the
        // text of the case.
        if (c.json.find("\"good\"") != std::string::npos) {
            EXPECT_TRUE(bank.clips.count("good"));
        }
    }
}

// Parse accepts these entries without a problem, because each is well formed on its own. Names
// that lead nowhere and wrong notes inside a track are found only by Validate, so a bank needs
// both steps to be checked in full.
TEST(SoundBankParse, BrokenReferencesAndSongNotesAreFoundByValidate) {
    SoundBank bank;
    std::string error;
    std::vector<std::string> problems;
    ASSERT_TRUE(SoundBank::Parse(R"({
      "buses": {"music": 1},
      "clips": {"tune": {"bus": "music", "loop": true, "song": {"tempo": 120, "bars": 1},
                         "tracks": [{"sound": {"osc": "sine", "freq": 440}, "notes": "C4 X9 . ."}]}},
      "events": {"go": {"play": "nothing"}, "hush": {"mute": "voices"}},
      "stateGroups": {"g": {"states": ["a"], "default": "b"}},
      "music": {"selector": "g", "pieces": {"a": [{"clip": "tune"}, {"clip": "tune2"}]}}
    })",
                                 bank, error, problems));
    EXPECT_TRUE(problems.empty());
    std::string all;
    // Joined into one text so that the test depends neither on the order of the problems nor on
    // their number.
    for (auto& p : bank.Validate()) all += p + "\n";
    for (const char* fragment :
         {"event go names the unknown clip 'nothing'", "event hush names the unknown bus 'voices'",
          "state group g defaults to a state it does not list", "music piece a names the unknown clip 'tune2'",
          "tune: 'X9' is not a note"})
        EXPECT_NE(all.find(fragment), std::string::npos) << fragment << " not in:\n" << all;
}

// A group's own freq is the reference for its parts: asking for another pitch multiplies every
// part by the same ratio, while the offsets in time stay as they are.
TEST(SoundBankParse, AGroupMovesAsAWholeToItsPitchAndAlongItsSequence) {
    SoundBank bank;
    std::string error;
    std::vector<std::string> problems;
    ASSERT_TRUE(SoundBank::Parse(R"({
      "instruments": {"bell": {"freq": 440, "parts": [{"freq": 440}, {"freq": 1100, "at": 0.01}]}},
      "clips": {"up": {"parts": [{"use": "bell", "freq": 880}]},
                "arp": {"parts": [{"use": "bell", "seq": {"notes": [440, "E5"], "step": 0.25, "gains": [1, 0.5]}}]}},
      "events": {}
    })",
                                 bank, error, problems));
    ASSERT_TRUE(problems.empty());
    auto pitches = [&](const char* clip) {
        std::vector<std::string> out;
        for (auto& n : synth::ExpandNotes(bank.clips.at(clip))) {
            std::ostringstream s;
            // Frequencies are rounded to whole hertz, so that tuned notes such as E5 at about
            // 659.26 can be compared as text.
            s << std::lround(n.freq) << "@" << n.at << "x" << n.gain;
            out.push_back(s.str());
        }
        return out;
    };
    // The ratio is 880 / 440 = 2, so the parts at 440 and 1100 become 880 and 2200. The second
    // still comes 0.01 seconds after the first.
    EXPECT_EQ(pitches("up"), (std::vector<std::string>{"880@0x1", "2200@0.01x1"}));
    // The second step asks for E5, a ratio of about 1.498, which takes 1100 to 1648. It starts one
    // step later, at 0.25 and 0.25 + 0.01 = 0.26, with the sequence's gain of 0.5.
    EXPECT_EQ(pitches("arp"), (std::vector<std::string>{"440@0x1", "1100@0.01x1", "659@0.25x0.5", "1648@0.26x0.5"}));
}

// Unlike a single faulty entry, text that is not JSON or an object without "events" makes the
// whole load fail. The engine then goes on with the bank it had, which is why wind_start can still
// be found at the end.
TEST(SoundBankLoad, AFaultyBankIsLoggedAndThePreviousOneStays) {
    auto& audio = AudioEngine::Instance();
    ASSERT_TRUE(audio.LoadBankText(kBank, "first"));
    EXPECT_FALSE(audio.LoadBankText("{ not json", "second.json"));
    EXPECT_TRUE(Log::Contains("sound bank second.json: not valid JSON"));
    EXPECT_FALSE(audio.LoadBankText(R"({"clips": {}})", "third.json"));
    EXPECT_TRUE(Log::Contains("sound bank third.json: a sound bank is an object with \"events\""));
    ASSERT_NE(audio.Bank(), nullptr);
    EXPECT_TRUE(audio.Bank()->events.count("wind_start"));
    EXPECT_FALSE(audio.LoadBank("/nonexistent/bank.json"));
    EXPECT_TRUE(Log::Contains("sound bank /nonexistent/bank.json cannot be read"));
}

// Counts log lines and not occurrences, so a line holding the fragment twice counts once. The
// tests use it where a message must appear an exact number of times, which Log::Contains cannot
// tell.
int CountLines(const std::string& fragment) {
    int n = 0;
    for (auto& l : Log::Lines())
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

TEST(SdlAudio, WithoutASoundDeviceTheGameGoesOnSilentlyAndSaysSoOnce) {
    // The driver has to be chosen before the install, since SDL reads this variable when its audio
    // starts.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    auto& audio = AudioEngine::Instance();
    ASSERT_TRUE(audio.LoadBankText(kBank, "test bank"));
    EXPECT_FALSE(InstallSdlAudio());
    audio.PostEvent("music");
    audio.PostEvent("click");
    audio.PostEvent("wind_start");
    // Several updates follow the failed install, so that a message repeated every frame would push
    // the count above one.
    for (int i = 0; i < 10; ++i) audio.Update(1.0f / 60);
    EXPECT_EQ(CountLines("the sound device cannot be opened"), 1);
    EXPECT_EQ(audio.PostedEventNames(), (std::vector<std::string>{"music", "click", "wind_start"}));
    audio.SetBackend(nullptr);
    Haptics::SetSink(nullptr);
}

TEST(SdlAudio, OnTheDummyDeviceNothingIsSynthesisedButRequestsAreFollowed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto& audio = AudioEngine::Instance();
    ASSERT_TRUE(audio.LoadBankText(kBank, "test bank"));
    ASSERT_TRUE(InstallSdlAudio());
    // A rate of 0 tells the engine that no samples are wanted. Loops, states and pieces are still
    // tracked, as the checks below show.
    EXPECT_EQ(audio.Backend()->SampleRate(), 0);
    audio.PostEvent("music");
    audio.PostEvent("wind_start");
    audio.SetState("game_music", "map");
    for (int i = 0; i < 5; ++i) audio.Update(1.0f / 60);
    EXPECT_TRUE(audio.AllRendered());
    // Accepts either no clip at all or a clip without frames, as both mean that nothing was
    // synthesised.
    EXPECT_FALSE(audio.RenderedClip("tick") && audio.RenderedClip("tick")->Frames() > 0);
    EXPECT_TRUE(audio.IsLoopActive("wind"));
    EXPECT_EQ(audio.MusicPiece(), "map");
    EXPECT_TRUE(Log::Contains("(dummy device: nothing is synthesised)"));
    audio.SetBackend(nullptr);
    Haptics::SetSink(nullptr);
}

TEST(SdlAudio, TheDummyDeviceMixesLoopsAndOneShotsWhenAskedTo) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto& audio = AudioEngine::Instance();
    ASSERT_TRUE(audio.LoadBankText(kBank, "test bank"));
    // The argument asks for real mixing on the same dummy driver, so the rate is now above 0,
    // where the test before got 0.
    ASSERT_TRUE(InstallSdlAudio(true));
    EXPECT_GT(audio.Backend()->SampleRate(), 0);
    audio.RenderAll();
    audio.PostEvent("music");
    audio.PostEvent("wind_start");
    audio.PostEvent("click");
    audio.SetState("game_music", "map");
    audio.SetListenerEnabled(false);
    audio.SetListenerEnabled(true);
    for (int i = 0; i < 5; ++i) audio.Update(1.0f / 60);
    EXPECT_TRUE(audio.IsLoopActive("wind"));
    EXPECT_EQ(audio.MusicPiece(), "map");
    // An earlier test expects exactly one such line, so a count of 0 here relies on each test
    // starting with an empty log.
    EXPECT_EQ(CountLines("the sound device cannot be opened"), 0);
    // No controller and no motor here: the buzz goes nowhere, quietly.
    Haptics::Vibrate();
    Haptics::Vibrate();
    audio.SetBackend(nullptr);
    Haptics::SetSink(nullptr);
}

// SDL's disk device with no delay takes sound as fast as it is made, as ALSA's null device does on a machine
// without a sound card: instead of feeding it flat out (a core busy for sound no one hears), the game says so once
// and goes on silent, its requests still followed.
TEST(SdlAudio, ADeviceThatTakesSoundFasterThanItPlaysIsGivenUpOnceSaidInTheLog) {
    // The process id in the name keeps test runs going on at the same time from writing to the
    // same file.
    const std::string file = ::testing::TempDir() + "binfall_disk_audio_" + std::to_string(::getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    auto& audio = AudioEngine::Instance();
    ASSERT_TRUE(audio.LoadBankText(kBank, "test bank"));
    if (!InstallSdlAudio()) GTEST_SKIP() << "SDL has no disk audio device here";
    const int rate = audio.Backend()->SampleRate();
    ASSERT_GT(rate, 0);
    audio.PostEvent("wind_start");
    for (int i = 0; i < 30; ++i) {
        audio.Update(1.0f / 60);
        // Real time has to pass as well as game time, because the device takes its sound on its
        // own and not in step with Update. Thirty waits of 16 ms give it about half a second.
        SDL_Delay(1000 / 60);
    }
    // The output stays installed after it has given up and only its device is closed, so the
    // engine can still be asked for it.
    EXPECT_FALSE(static_cast<SdlAudioBackend*>(audio.Backend())->IsOpen());
    // Given up: nothing more goes to the device, while the game's requests are still followed.
    std::error_code ec;
    const auto written = std::filesystem::file_size(file, ec);
    audio.PostEvent("click");
    for (int i = 0; i < 10; ++i) {
        audio.Update(1.0f / 60);
        SDL_Delay(1000 / 60);
    }
    EXPECT_EQ(audio.PostedEventNames().back(), "click");
    // An unchanged file size after a click and ten more updates shows that no further sound
    // reached the device.
    EXPECT_EQ(std::filesystem::file_size(file, ec), written);
    audio.SetBackend(nullptr);
    Haptics::SetSink(nullptr);
    std::filesystem::remove(file, ec);
    // Checked last, so that the updates after giving up are covered too and a repeated message
    // would be counted.
    EXPECT_EQ(CountLines("takes sound faster than it can play it"), 1);
}

}  // namespace
