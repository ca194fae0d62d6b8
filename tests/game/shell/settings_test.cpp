// The settings screen and the sign-up's rules as the player meets them: opened by the menu's gear, toggles that
// post the music and sound changes in their order, avatar and language choices, the way back (button and back
// key, refused under a notice), and which ages the sign-up takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/core/EventManager.h"
#include "game/persistence/SettingsManager.h"
#include "game/shell/NotificationManager.h"
#include "game/shell/SignUpOznamGO.h"
#include "tests/support/GameHarness.h"

namespace {

using testsupport::GameHarness;

class SettingsTest : public testsupport::GameTest {
protected:
    // Brings the game to the shown settings screen. Preferences have to be on disk before the boot
    // to count for this run; an empty string writes no file and leaves the harness's own start
    // state.
    void Open(const std::string& prefs = "") {
        if (!prefs.empty()) WriteFile(configDir + "/prefs.json", prefs);
        BootGame();
        ASSERT_TRUE(game.StepUntilIdle());
        ASSERT_TRUE(game.Tap("NastaveniaButton")) << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
        ASSERT_TRUE(Screen()["shown"].get<bool>());
        // Reading the sounds also empties the list, so the clicks that led here do not show up in
        // what a test reads later.
        game.Sounds();
    }
    GameHarness::Json Screen() { return game.State()["settingsScreen"]; }
    // Waits for idle after the tap, so a test can read the new state straight away.
    void Press(const std::string& name) {
        ASSERT_TRUE(game.Tap(name)) << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
    }
};

TEST_F(SettingsTest, MusicSwitchedOnAndOffInARunStartedWithoutMusic) {
    Open("{\"musicEnabled\": 0}");
    EXPECT_FALSE(Screen()["toggles"]["Hudba"].get<bool>());
    Press("Hudba");
    EXPECT_TRUE(Screen()["toggles"]["Hudba"].get<bool>());
    Press("Hudba");
    EXPECT_FALSE(Screen()["toggles"]["Hudba"].get<bool>());
    std::vector<std::string> music;
    // Keeps only the names that begin with "music"; the clicks of the toggle itself are left out.
    for (const auto& s : game.Sounds())
        if (s.rfind("music", 0) == 0) music.push_back(s);
    // The order matters: the music is started before it is unmuted, and the mute from the second
    // press comes last. A second "music" would mean that the track was started twice.
    EXPECT_EQ(music, (std::vector<std::string>{"music", "music_unmute", "music_mute"}));
    EXPECT_FALSE(game.State()["settings"]["musicEnabled"].get<bool>());
}

TEST_F(SettingsTest, VibrationAndTheInvertedDragChangeOnlyTheirSettingAndPicture) {
    Open();
    struct Case {
        const char* toggle;
        const char* key;
    };
    for (Case c : {Case{"Vibracie", "vibrationEnabled"}, Case{"Posun", "invertedScrolling"}}) {
        SCOPED_TRACE(c.toggle);
        // The value is read first and compared with its opposite, so the test does not depend on
        // what the setting starts as.
        const bool before = game.State()["settings"][c.key].get<bool>();
        Press(c.toggle);
        EXPECT_EQ(game.State()["settings"][c.key].get<bool>(), !before);
        EXPECT_EQ(Screen()["toggles"][c.toggle].get<bool>(), !before);
        // One click and nothing else, so neither toggle touches the music or posts another sound.
        // Each pass sees only its own click, as the list was emptied by the read before.
        EXPECT_EQ(game.Sounds(), std::vector<std::string>{"button_general_click"});
    }
}

TEST_F(SettingsTest, TheCurrentLanguageAgainRaisesNothingTheOtherRelabelsAtOnce) {
    Open();
    int changes = 0;
    // Subscribing returns the key that is needed to unsubscribe. The handler holds a reference to
    // a local counter, so it has to be taken off before the test ends.
    auto key = game::EventManager::Instance().OnSystemLanguageChange += [&] { ++changes; };
    // English is the language in use here, so this press must not raise the event.
    Press("JazykEN");
    EXPECT_EQ(changes, 0);
    Press("JazykSK");
    EXPECT_EQ(changes, 1);
    game::EventManager::Instance().OnSystemLanguageChange -= key;
    EXPECT_EQ(game.State()["language"], "Slovak");
    auto text = [](const char* name) {
        return engine::World::Instance().FindByName(name, true)->GetComponent<engine::Label>()->Text();
    };
    // The shown screen reads Slovak at once; the menu when it comes back.
    EXPECT_EQ(text("NastaveniaText"), "NASTAVENIA");
    EXPECT_EQ(text("HudbaText"), "HUDBA");
    Press("Spat");
    EXPECT_EQ(text("MapaText"), "MAPA");
}

TEST_F(SettingsTest, TheCurrentAvatarAgainIsStoredAndAnnouncedAgain) {
    Open();
    int changes = 0;
    auto key = game::EventManager::Instance().OnAvatarChange += [&] { ++changes; };
    const int current = Screen()["avatar"].get<int>();
    // The avatar buttons are named by their number, so the number in use is also the name to tap.
    // Unlike the language, picking the current one counts as a change.
    Press(std::to_string(current));
    EXPECT_EQ(changes, 1);
    Press("5");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(game.State()["settings"]["avatar"], 5);
    game::EventManager::Instance().OnAvatarChange -= key;
}

TEST_F(SettingsTest, BackButtonAndBackKeyReturnToTheMenuButNotUnderANotice) {
    Open();
    // A notice over the settings: the back key does nothing.
    game::NotificationManager::Instance().ShowGenericMessageToUser("a notice");
    ASSERT_TRUE(game.StepUntilIdle());
    // The key is pressed while the notice is up; the settings must stay shown and their window
    // open.
    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(Screen()["shown"].get<bool>());
    EXPECT_TRUE(game.WindowOpen("nastavenia"));
    ASSERT_TRUE(game.Tap("Pokracovat")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());

    // The same key now works, which shows that it was the notice that held it back before.
    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_FALSE(Screen()["shown"].get<bool>());
    // The menu must be the only open window, so neither the settings nor the notice left one
    // behind.
    EXPECT_EQ(game.Windows(), std::vector<std::string>{"menu"});

    ASSERT_TRUE(game.Tap("NastaveniaButton"));
    ASSERT_TRUE(game.StepUntilIdle());
    Press("Spat");
    EXPECT_FALSE(Screen()["shown"].get<bool>());
    EXPECT_TRUE(game.IsShown("MapaButton"));
}

TEST(SignUpAge, RefusedAndAcceptedTexts) {
    struct Case {
        const char* text;
        std::optional<int> age;
    };
    // Ages from 1 to 99 are taken, with 0 and 100 as the refused neighbours. Spaces or tabs around
    // the number and a leading plus are allowed, a space inside it is not, and a leading zero does
    // not change the base: "042 " gives 42.
    const Case cases[] = {{"0", std::nullopt},
                          {"100", std::nullopt},
                          {"-5", std::nullopt},
                          {"abc", std::nullopt},
                          {"", std::nullopt},
                          {"1234567", std::nullopt},
                          {"+", std::nullopt},
                          {"4 2", std::nullopt},
                          {"1", 1},
                          {"7", 7},
                          {"99", 99},
                          {"+7", 7},
                          {" 42", 42},
                          {"042 ", 42},
                          {"\t9\t", 9}};
    for (const Case& c : cases) {
        auto got = game::SignUpOznamGO::PrecitajVek(c.text);
        EXPECT_EQ(got, c.age) << '"' << c.text << '"';
    }
}

TEST(SignUpGender, FromTheAvatar) {
    struct Case {
        int avatar;
        bool f, m;
    };
    // Avatar 3 sets the first flag, 6 the second, and 9 and 0 neither, so both flags may be false
    // together.
    for (Case c : {Case{3, true, false}, Case{6, false, true}, Case{9, false, false}, Case{0, false, false}}) {
        // Both flags start as the opposite of what is expected, so the function must write each of
        // them. For avatar 9 they start as true and true and have to end as false and false.
        bool f = !c.f, m = !c.m;
        game::SignUpOznamGO::PohlavieAvatara(c.avatar, f, m);
        EXPECT_EQ(f, c.f) << c.avatar;
        EXPECT_EQ(m, c.m) << c.avatar;
    }
}

}  // namespace
