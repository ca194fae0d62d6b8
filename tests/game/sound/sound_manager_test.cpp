// The sound front as the game uses it: what each operation posts with sound and music on and off, the ambience
// order, the quick-game progress state, the settings toggles' first-change rule, the sound holder's music start
// and timed mute, the vibration gate, and that the shipped bank answers to every name the game sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"
#include "game/persistence/SettingsData.h"
#include "game/persistence/SettingsManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationManager.h"
#include "tests/support/TempStorage.h"

namespace {

using game::SettingsManager;
using game::SoundManager;
using game::SoundManagerGO;
using game::TypMaterialuEnum;
using Lines = std::vector<std::string>;

// Everything posted since the last call: "event:name", "state:group=state", "listener:on".
Lines Sent() {
    // TakePosted empties the engine's record as it reads it. Tests therefore also call Sent() as a
    // bare statement, to throw away what their setup has posted.
    Lines out;
    for (auto& r : engine::AudioEngine::Instance().TakePosted()) {
        switch (r.kind) {
            case engine::AudioRecord::Kind::Event:
                out.push_back("event:" + r.name);
                break;
            case engine::AudioRecord::Kind::State:
                out.push_back("state:" + r.group + "=" + r.name);
                break;
            case engine::AudioRecord::Kind::Listener:
                out.push_back("listener:" + r.name);
                break;
        }
    }
    return out;
}

// The lists are compared in order, so this must be the order of posting: city, forest, park,
// river, school, which differs from the order of the levels.
const Lines kAmbientStops = {"event:amb_city_stop", "event:amb_forest_stop", "event:amb_park_stop",
                             "event:amb_river_stop", "event:amb_school_stop"};

// Takes the first list by value, so that kAmbientStops itself is never extended.
Lines Concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gives each test its own stored settings and a clock set back to the start. StartWith fixes what
// the run begins with and is called once, first; Set changes the settings later in the run.
class SoundFront : public testsupport::TempStorage {
protected:
    void SetUp() override {
        TempStorage::SetUp();
        engine::Time::Reset();
    }
    // Settings as stored before the run starts (the first-change rule depends on what the run began with).
    void StartWith(bool sound, bool music) {
        const auto& k = game::SettingsData::Instance();
        // Written straight to the preferences, since the setters would count as a change during
        // the run and not as its starting state.
        engine::Prefs::Instance().SetInt(k.SoundEnabledString, sound ? 1 : 0);
        engine::Prefs::Instance().SetInt(k.MusicEnabledString, music ? 1 : 0);
        // Confirms that the manager took over the stored values; a manager that already held
        // others would make the test's expectations meaningless.
        ASSERT_EQ(SettingsManager::Instance().SoundEnabled(), sound);
        ASSERT_EQ(SettingsManager::Instance().MusicEnabled(), music);
        Sent();
    }
    // During the run, as the settings screen writes them.
    static void Set(bool sound, bool music) {
        // The setters alone are expected to post nothing. Mute and unmute events come from the
        // toggles, so tests can compare Sent() right after this call.
        SettingsManager::Instance().SoundEnabled(sound);
        SettingsManager::Instance().MusicEnabled(music);
    }
    static SoundManager& zvuk() { return SoundManager::Instance(); }
};

TEST_F(SoundFront, EveryOperationPostsItsNameThroughItsGate) {
    StartWith(true, true);
    // The setting that must be on for an operation to post; None posts regardless.
    enum Gate { None, Sound, Music };
    struct Op {
        const char* name;
        std::function<void()> call;
        Gate gate;
        Lines sent;
    };
    // The mute and unmute operations carry no gate: they have to get through when the setting is
    // off as well. Names are compared exactly, including the capital in "Icon_4_match_row".
    // Starting the ambience of level 3 posts the five stops and then the river, six lines in all
    // behind one gate.
    const std::vector<Op> ops = {
        {"DefaultUISound", [] { zvuk().DefaultUISound(); }, Sound, {"event:button_general_click"}},
        {"MapClick", [] { zvuk().MapClick(); }, Sound, {"event:button_map_icon_click"}},
        {"XClick", [] { zvuk().XClick(); }, Sound, {"event:button_x_click"}},
        {"DailyGiftClick", [] { zvuk().DailyGiftClick(); }, Sound, {"event:daily_gift_click"}},
        {"DailyTipClick", [] { zvuk().DailyTipClick(); }, Sound, {"event:daily_tip_click"}},
        {"SuccessfulProjectClick", [] { zvuk().SuccessfulProjectClick(); }, Sound, {"event:project_successful"}},
        {"WarehouseRefilledClick", [] { zvuk().WarehouseRefilledClick(); }, Sound, {"event:warehouse_refilled"}},
        {"EcoDollarAdded", [] { zvuk().EcoDollarAdded(); }, Sound, {"event:reward_eco_dollar_added"}},
        {"EcoDollarAcquired", [] { zvuk().EcoDollarAcquired(); }, Sound, {"event:reward_eco_dollar_acquired"}},
        {"KockaSwipe", [] { zvuk().KockaSwipe(); }, Sound, {"event:icon_swipe"}},
        {"Matched4", [] { zvuk().Matched4(); }, Sound, {"event:Icon_4_match_row"}},
        {"Matched5", [] { zvuk().Matched5(); }, Sound, {"event:icon_5_match_row"}},
        {"Matched6Plus", [] { zvuk().Matched6Plus(); }, Sound, {"event:icon_6_match_bomb"}},
        {"MatchMaterial(KOV)",
         [] { zvuk().MatchMaterial(TypMaterialuEnum::KOV); },
         Sound,
         {"event:icon_match_row_metal"}},
        {"StartLevelAmbient(3)", [] { zvuk().StartLevelAmbient(3); }, Sound,
         Concat(kAmbientStops, {"event:amb_river_start"})},
        {"StopLevelAmbient", [] { zvuk().StopLevelAmbient(); }, Sound, kAmbientStops},
        {"StartBGMusic", [] { zvuk().StartBGMusic(); }, Music, {"event:music"}},
        {"MuteMusic", [] { zvuk().MuteMusic(); }, None, {"event:music_mute"}},
        {"UnmuteMusic", [] { zvuk().UnmuteMusic(); }, None, {"event:music_unmute"}},
        {"MuteSound", [] { zvuk().MuteSound(); }, None, {"event:sfx_mute"}},
        {"UnmuteSound", [] { zvuk().UnmuteSound(); }, None, {"event:sfx_unmute"}},
        {"SetMapMusicState", [] { zvuk().SetMapMusicState(); }, Music, {"state:game_music=map"}},
        {"SetMenuMusicState", [] { zvuk().SetMenuMusicState(); }, Music, {"state:game_music=menu"}},
        {"SetNoneMusicState", [] { zvuk().SetNoneMusicState(); }, Music, {"state:game_music=None"}},
        {"SetGame1MusicState", [] { zvuk().SetGame1MusicState(); }, Music, {"state:game_music=game_1"}},
        {"SetGame2MusicState", [] { zvuk().SetGame2MusicState(); }, Music, {"state:game_music=game_2"}},
    };
    for (bool sound : {true, false})
        for (bool music : {true, false}) {
            Set(sound, music);
            for (const Op& op : ops) {
                SCOPED_TRACE(std::string(op.name) + (sound ? ", sound on" : ", sound off") +
                             (music ? ", music on" : ", music off"));
                op.call();
                // With sound off and music on, for example, XClick stays silent, StartBGMusic
                // posts, and MuteSound posts because it has no gate.
                bool open = op.gate == None || (op.gate == Sound && sound) || (op.gate == Music && music);
                // Reading here also empties the record, so each operation is compared with its own
                // lines only.
                EXPECT_EQ(Sent(), open ? op.sent : Lines{});
            }
        }
}

TEST_F(SoundFront, MaterialsShareTheirMatchSounds) {
    StartWith(true, true);
    struct Case {
        TypMaterialuEnum material;
        Lines sent;
    };
    // Mixed waste sounds like plastic, and clothing like paper. The unknown material and numbers
    // that match no material, such as 8 and -7, must post nothing instead of falling back to some
    // sound.
    const Case cases[] = {
        {TypMaterialuEnum::PLAST, {"event:icon_match_row_plastic"}},
        {TypMaterialuEnum::ZMES, {"event:icon_match_row_plastic"}},
        {TypMaterialuEnum::KOV, {"event:icon_match_row_metal"}},
        {TypMaterialuEnum::PAPIER, {"event:icon_match_row_paper"}},
        {TypMaterialuEnum::OBLECENIE, {"event:icon_match_row_paper"}},
        {TypMaterialuEnum::SKLO, {"event:icon_match_row_glass"}},
        {TypMaterialuEnum::BIO, {"event:icon_match_row_organic"}},
        {TypMaterialuEnum::EWASTE, {"event:icon_match_row_bateries"}},
        {TypMaterialuEnum::NEZNAMY, {}},
        {static_cast<TypMaterialuEnum>(8), {}},
        {static_cast<TypMaterialuEnum>(-7), {}},
    };
    for (const Case& c : cases) {
        zvuk().MatchMaterial(c.material);
        EXPECT_EQ(Sent(), c.sent) << "material " << static_cast<int>(c.material);
    }
}

TEST_F(SoundFront, LevelAmbienceStopsAllThenStartsOneAndOnlyForLevelsOneToFive) {
    StartWith(true, true);
    struct Case {
        int level;
        const char* start;  // nullptr: nothing at all is posted
    };
    // 0 and 6 are the nearest values outside the range. For such a level not even the five stops
    // go out, so a running ambience is left alone.
    const Case cases[] = {{1, "amb_forest_start"}, {2, "amb_park_start"}, {3, "amb_river_start"}, {4, "amb_city_start"},
                          {5, "amb_school_start"}, {0, nullptr},          {6, nullptr},           {-1, nullptr},
                          {100, nullptr}};
    for (const Case& c : cases) {
        zvuk().StartLevelAmbient(c.level);
        EXPECT_EQ(Sent(), c.start ? Concat(kAmbientStops, {std::string("event:") + c.start}) : Lines{})
            << "level " << c.level;
    }
}

TEST_F(SoundFront, ProgressStateIsSentOnlyWhenItChangesEvenAcrossMusicOff) {
    StartWith(true, true);
    // The first call must post even for 0, the lowest step; the second brings the same state and
    // stays silent.
    zvuk().SetGame2ProgressMusicState(0);
    zvuk().SetGame2ProgressMusicState(0);  // the quick game started twice without progress
    EXPECT_EQ(Sent(), Lines{"state:game_2_progress=s_00"});
    zvuk().SetGame2ProgressMusicState(1);
    // A jump from 1 to 4 posts the target alone, without s_02 and s_03 in between.
    zvuk().SetGame2ProgressMusicState(4);
    EXPECT_EQ(Sent(), (Lines{"state:game_2_progress=s_01", "state:game_2_progress=s_04"}));

    // With music off nothing is sent, but the choice is remembered.
    Set(true, false);
    zvuk().SetGame2ProgressMusicState(2);
    EXPECT_EQ(Sent(), Lines{});
    Set(true, true);
    // State 2 was chosen while music was off, so choosing it again counts as no change and stays
    // silent, although s_02 was never posted. Only the 3 that follows goes out.
    zvuk().SetGame2ProgressMusicState(2);
    EXPECT_EQ(Sent(), Lines{});
    zvuk().SetGame2ProgressMusicState(3);
    EXPECT_EQ(Sent(), Lines{"state:game_2_progress=s_03"});
    EXPECT_EQ(zvuk().aktualnyGame2ProgressMusicState, "s_03");
}

TEST_F(SoundFront, MusicOffAtStartIsStartedByTheFirstSwitchOnOnly) {
    StartWith(true, false);
    zvuk().StartBGMusic();  // the holder's start: gated
    EXPECT_EQ(Sent(), Lines{});
    // The closed gate swallowed the start above, so no music event has gone out yet. The first
    // switch on has to post it before the unmute; the switch on further down posts the unmute
    // alone.
    zvuk().PrepniHudbu();
    EXPECT_TRUE(SettingsManager::Instance().MusicEnabled());
    EXPECT_EQ(Sent(), (Lines{"event:music", "event:music_unmute"}));
    zvuk().PrepniHudbu();
    EXPECT_FALSE(SettingsManager::Instance().MusicEnabled());
    EXPECT_EQ(Sent(), Lines{"event:music_mute"});
    zvuk().PrepniHudbu();
    EXPECT_EQ(Sent(), Lines{"event:music_unmute"});
}

TEST_F(SoundFront, MusicOnAtStartOnlyMutesAndUnmutes) {
    StartWith(true, true);
    // The run began with music on, so starting it is left to the holder and the toggle must never
    // post "music" itself.
    zvuk().PrepniHudbu();
    EXPECT_EQ(Sent(), Lines{"event:music_mute"});
    zvuk().PrepniHudbu();
    EXPECT_EQ(Sent(), Lines{"event:music_unmute"});
}

TEST_F(SoundFront, SoundToggleStartsTheLevelAmbienceOnlyWhenSoundWasOffAtStart) {
    StartWith(false, true);
    // With sound off at the start, no ambience for the level can have been posted. The first
    // switch on makes up for it: five stops, the park of level 2, then the unmute.
    zvuk().PrepniZvuk(2);
    EXPECT_TRUE(SettingsManager::Instance().SoundEnabled());
    EXPECT_EQ(Sent(), Concat(kAmbientStops, {"event:amb_park_start", "event:sfx_unmute"}));
    zvuk().PrepniZvuk(2);
    EXPECT_EQ(Sent(), Lines{"event:sfx_mute"});
    // Level 4 is passed, yet no city ambience starts: only the first change of a run that began
    // without sound does that.
    zvuk().PrepniZvuk(4);
    EXPECT_EQ(Sent(), Lines{"event:sfx_unmute"});
}

TEST_F(SoundFront, SoundOnAtStartIsOnlyMutedAndUnmuted) {
    StartWith(true, true);
    zvuk().PrepniZvuk(3);
    EXPECT_FALSE(SettingsManager::Instance().SoundEnabled());
    EXPECT_EQ(Sent(), Lines{"event:sfx_mute"});
    zvuk().PrepniZvuk(3);
    EXPECT_EQ(Sent(), Lines{"event:sfx_unmute"});
}

// --- The holder in a scene.

class SoundHolder : public SoundFront {
protected:
    // The scene and its root object share the name, and that object name is what the audio record
    // shows as the emitter. Leaving out the listener gives a holder with nothing to switch off.
    SoundManagerGO& MakeHolder(const std::string& name, bool withListener) {
        engine::GameObject& o = engine::World::Instance().CreateScene(name).CreateRoot(name);
        if (withListener) o.AddComponent<engine::AudioListener>();
        return o.AddComponent<SoundManagerGO>();
    }
    // Steps the world in tenths of a second. The small margin absorbs the rounding of the summed
    // floats, so that Run(0.2f) makes two steps and not a third.
    static void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) engine::World::Instance().Step(0.1f);
    }
};

TEST_F(SoundHolder, StartsTheMusicOnItsFirstFrameAndIsTheEmitterOfEveryEvent) {
    StartWith(true, true);
    SoundManagerGO& holder = MakeHolder("SoundManager", true);
    EXPECT_EQ(SoundManagerGO::Instance(), &holder);
    // Drops whatever creating the holder posted, so the single record expected below belongs to
    // the first frame.
    Sent();
    Run(0.1f);
    // Read directly from the engine, because Sent() leaves out the emitter.
    auto posted = engine::AudioEngine::Instance().TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "music");
    EXPECT_EQ(posted[0].emitter, "SoundManager");

    // A second holder removes itself and changes nothing.
    SoundManagerGO& second = MakeHolder("SoundManager2", true);
    (void)second;
    // Two frames let the removal of the second holder take effect before the world is searched.
    Run(0.2f);
    EXPECT_EQ(SoundManagerGO::Instance(), &holder);
    EXPECT_EQ(engine::World::Instance().FindFirst<SoundManagerGO>(), &holder);
    zvuk().XClick();
    posted = engine::AudioEngine::Instance().TakePosted();
    // Looks only at the last record, the click just sent; anything the extra frames may have
    // posted before it does not matter here.
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().emitter, "SoundManager");
}

TEST_F(SoundHolder, TimedMuteTurnsTheListenerBackOnWhenItsTimeIsUp) {
    StartWith(true, true);
    SoundManagerGO& holder = MakeHolder("SoundManager", true);
    // Lets the first frame post its music start, which the next line discards, so that only
    // listener changes remain to compare.
    Run(0.1f);
    Sent();
    holder.MuteSoundForXSeconds(2);
    EXPECT_FALSE(engine::AudioEngine::Instance().ListenerEnabled());
    // Checks both sides of the deadline: at 1.9 seconds the listener is still off, and the two
    // further steps reach 2.1, past the 2 seconds asked for.
    Run(1.9f);
    EXPECT_EQ(Sent(), Lines{"listener:off"});
    Run(0.2f);
    EXPECT_EQ(Sent(), Lines{"listener:on"});
    // The settings and the mute events are not touched.
    EXPECT_TRUE(SettingsManager::Instance().SoundEnabled());
}

TEST_F(SoundHolder, UnmuteSoundsEndsTheMuteAtOnceAndThePendingTimerDoesNothing) {
    StartWith(true, true);
    SoundManagerGO& holder = MakeHolder("SoundManager", true);
    Run(0.1f);
    Sent();
    holder.MuteSoundForXSeconds(5);
    // The first mute would end at second 5 but is lifted after 1. The second, of 10 seconds,
    // starts there and ends at 11. Running 6 more reaches second 7, past the old deadline and
    // before the new one, so a leftover timer would show up as an early "on".
    Run(1);
    holder.UnmuteSounds();
    EXPECT_TRUE(engine::AudioEngine::Instance().ListenerEnabled());
    EXPECT_FALSE(holder.shouldAutomaticalyUnmute);
    EXPECT_EQ(Sent(), (Lines{"listener:off", "listener:on"}));
    // A later mute is not ended early by the first one's timer.
    holder.MuteSoundForXSeconds(10);
    Run(6);
    EXPECT_EQ(Sent(), Lines{"listener:off"});
    EXPECT_FALSE(engine::AudioEngine::Instance().ListenerEnabled());
}

TEST_F(SoundHolder, OfTwoTimedMutesTheFirstToExpireTurnsTheListenerOn) {
    StartWith(true, true);
    SoundManagerGO& holder = MakeHolder("SoundManager", true);
    Run(0.1f);
    Sent();
    holder.MuteSoundForXSeconds(5);
    Run(1);
    // The first mute is due at second 5; this one starts at 1 and is due at 3. At 3.1 the listener
    // must be on, although the first has time left. The second mute posts no "off" of its own,
    // since the listener is off already.
    holder.MuteSoundForXSeconds(2);
    Run(2.1f);
    EXPECT_TRUE(engine::AudioEngine::Instance().ListenerEnabled());
    EXPECT_EQ(Sent(), (Lines{"listener:off", "listener:on"}));
    // Runs to second 6.1, beyond the first mute's deadline, to show that its late end leaves the
    // listener on.
    Run(3);
    EXPECT_TRUE(engine::AudioEngine::Instance().ListenerEnabled());
}

TEST_F(SoundHolder, WithoutAListenerTheTimedMuteDoesNothing) {
    StartWith(true, true);
    SoundManagerGO& holder = MakeHolder("SoundManager", false);
    Run(0.1f);
    Sent();
    // Without a listener the mute must not leave a timer behind either, hence the check for an
    // empty crtns; the run of 1.5 seconds goes past the one second asked for.
    holder.MuteSoundForXSeconds(1);
    holder.UnmuteSounds();
    Run(1.5f);
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_TRUE(holder.crtns.empty());
}

// --- Vibration.

struct RecordingHaptics : engine::HapticsSink {
    // Points to the test's own list and does not own it, so the list must outlive the sink. The
    // engine owns the sink, which is why the results are kept outside it.
    std::vector<float>* buzzes;
    explicit RecordingHaptics(std::vector<float>* out) : buzzes(out) {}
    void Vibrate(float seconds, float) override { buzzes->push_back(seconds); }
};

TEST_F(SoundFront, VibrateOnlyWhenThePlayerAllowsIt) {
    std::vector<float> buzzes;
    engine::Haptics::SetSink(std::make_unique<RecordingHaptics>(&buzzes));
    SettingsManager::Instance().VibrationEnabled(true);
    game::VibrationManager::Instance().Vibrate();
    ASSERT_EQ(buzzes.size(), 1u);
    EXPECT_FLOAT_EQ(buzzes[0], engine::Haptics::kShortSeconds);
    SettingsManager::Instance().VibrationEnabled(false);
    game::VibrationManager::Instance().Vibrate();
    EXPECT_EQ(buzzes.size(), 1u);
    // Removes the sink while buzzes still exists; left in place, it would keep a pointer to a
    // local that is gone after the test.
    engine::Haptics::SetSink(nullptr);
}

// --- The names against the shipped bank.

TEST_F(SoundFront, TheNameTableHoldsWhatTheOperationsSend) {
    // Both settings are on, so that no gate holds a name back; a silent operation would look like
    // a name the table has in excess.
    StartWith(true, true);
    auto& z = zvuk();
    for (auto f : {&SoundManager::DefaultUISound,
                   &SoundManager::MapClick,
                   &SoundManager::XClick,
                   &SoundManager::DailyGiftClick,
                   &SoundManager::DailyTipClick,
                   &SoundManager::SuccessfulProjectClick,
                   &SoundManager::WarehouseRefilledClick,
                   &SoundManager::EcoDollarAdded,
                   &SoundManager::EcoDollarAcquired,
                   &SoundManager::KockaSwipe,
                   &SoundManager::Matched4,
                   &SoundManager::Matched5,
                   &SoundManager::Matched6Plus,
                   &SoundManager::StopLevelAmbient,
                   &SoundManager::StartBGMusic,
                   &SoundManager::MuteMusic,
                   &SoundManager::UnmuteMusic,
                   &SoundManager::MuteSound,
                   &SoundManager::UnmuteSound,
                   &SoundManager::SetMapMusicState,
                   &SoundManager::SetMenuMusicState,
                   &SoundManager::SetNoneMusicState,
                   &SoundManager::SetGame1MusicState,
                   &SoundManager::SetGame2MusicState})
        (z.*f)();
    for (int t = -1; t <= 8; ++t) z.MatchMaterial(static_cast<TypMaterialuEnum>(t));
    // The levels run one past each end of 1..5; the outer two post nothing and so add no names to
    // the set.
    for (int level = 0; level <= 6; ++level) z.StartLevelAmbient(level);
    for (int p = 0; p <= 4; ++p) z.SetGame2ProgressMusicState(p);

    // Sets, because order and repeats do not matter here: the ambience stops go out many times but
    // count once.
    std::set<std::string> sent;
    for (auto& line : Sent()) sent.insert(line);
    std::set<std::string> table;
    for (auto& e : SoundManager::VsetkyUdalosti()) table.insert("event:" + e);
    for (auto& [group, state] : SoundManager::VsetkyStavy()) table.insert("state:" + group + "=" + state);
    // Equality works both ways: it fails for a name that is sent but missing from the table, and
    // for one in the table that nothing sends. A new operation therefore has to be added to the
    // table and to this test.
    EXPECT_EQ(sent, table);
}

TEST_F(SoundFront, TheShippedBankAnswersToEveryNameTheGameSends) {
    auto& audio = engine::AudioEngine::Instance();
    // Fatal, as the bank is dereferenced on the next line.
    ASSERT_TRUE(audio.LoadBank(engine::AudioEngine::DefaultBankPath()));
    const engine::SoundBank& bank = *audio.Bank();
    // Goes through the name table, which the test above ties to what the operations really send.
    for (auto& e : SoundManager::VsetkyUdalosti()) EXPECT_TRUE(bank.events.count(e)) << "no event " << e;
    for (auto& [group, state] : SoundManager::VsetkyStavy()) {
        auto g = bank.stateGroups.find(group);
        ASSERT_NE(g, bank.stateGroups.end()) << "no state group " << group;
        EXPECT_TRUE(g->second.Has(state)) << "no state " << state << " in " << group;
    }
    // Every piece of music the game can select, "None" being silence on purpose.
    for (auto& [group, state] : SoundManager::VsetkyStavy()) {
        // Only the group that selects the music needs a piece for each state; other groups, such
        // as the progress group, are passed over unless the bank names them as selector.
        if (group == bank.music.selector && state != "None") {
            EXPECT_TRUE(bank.music.pieces.count(state)) << "no music for " << state;
        }
    }
    EXPECT_FALSE(bank.music.pieces.count("None"));
}

TEST_F(SoundFront, TheShippedBankMutesWithShortFadesAndStopsWhatEachAmbienceStarts) {
    auto& audio = engine::AudioEngine::Instance();
    ASSERT_TRUE(audio.LoadBank(engine::AudioEngine::DefaultBankPath()));
    const engine::SoundBank& bank = *audio.Bank();
    using T = engine::BankAction::Type;
    struct Mute {
        const char* event;
        T type;
        const char* bus;
    };
    for (const Mute& m : {Mute{"music_mute", T::Mute, "music"}, Mute{"music_unmute", T::Unmute, "music"},
                          Mute{"sfx_mute", T::Mute, "sfx"}, Mute{"sfx_unmute", T::Unmute, "sfx"}}) {
        // An event may hold several actions, so the loop looks for one with the right type and bus
        // and ignores the rest. An event missing from the bank makes at() throw and fails the
        // test.
        bool found = false;
        for (auto& a : bank.events.at(m.event))
            if (a.type == m.type && a.bus == m.bus) {
                found = true;
                // Above zero, so that the change is not a hard cut, and at most half a second, so
                // that a toggle is heard promptly.
                EXPECT_GT(a.fade, 0.0f) << m.event;
                EXPECT_LE(a.fade, 0.5f) << m.event;
            }
        EXPECT_TRUE(found) << m.event << " does not act on the bus " << m.bus;
    }
    // Every level's ambience is a loop, and its stop event stops exactly that loop.
    for (int level = 1; level <= 5; ++level) {
        std::string start = SoundManager::AmbientLevelu(level);
        // Derives the stop name by swapping the ending: "amb_river_start" loses its last five
        // letters and becomes "amb_river_stop". This relies on every start name ending in "start".
        std::string stop = start.substr(0, start.size() - std::string("start").size()) + "stop";
        SCOPED_TRACE(start);
        const auto& play = bank.events.at(start);
        // A single action on each side, so that comparing the first of each covers the whole
        // event.
        ASSERT_EQ(play.size(), 1u);
        ASSERT_EQ(play[0].type, T::Play);
        for (auto& clip : play[0].clips) EXPECT_TRUE(bank.clips.at(clip).loop);
        const auto& halt = bank.events.at(stop);
        ASSERT_EQ(halt.size(), 1u);
        EXPECT_EQ(halt[0].type, T::Stop);
        // The whole clip lists must match, so a clip added to a start event has to be added to its
        // stop event too, in the same order; otherwise a loop would play on.
        EXPECT_EQ(halt[0].clips, play[0].clips);
    }
}

}  // namespace
