// Settings and tutorial flags over the preference file: first-run defaults, restarts that only read, setters
// that write through at once, and the language names.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"
#include "game/core/EventManager.h"
#include "game/core/GV.h"
#include "game/core/GVGameObj.h"
#include "game/core/GameContent.h"
#include "game/persistence/SettingsManager.h"
#include "game/persistence/StateJson.h"
#include "game/persistence/TutorialsManager.h"
#include "persistence_fixture.h"

namespace {

using engine::SystemLanguage;
using game::SettingsManager;
using game::TutorialsManager;
using json = nlohmann::json;

// Checks the settings and tutorial flags by driving their two singleton managers and then parsing
// the preference file separately, so memory and disk are compared. The managers load or write
// defaults when first reached, so a test puts avatars, event handlers and hand-edited values in
// place before it asks for an instance. Heard counts the language and avatar events that a start
// or a setter raises. AsOneRun blocks separate one start of the game from the next, which shows
// what the file carries over and what lasts for a single run.
class Settings : public persistencetest::Store {
protected:
    void SetUp() override {
        Store::SetUp();
        // Slovak rather than English, because English is also the fallback for unknown names: a
        // first run that ends in Slovak must have taken the device language.
        engine::DeviceLanguage::SetOverride("Slovak");
        game::GV::Instance().languageList = [] {
            return std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Slovak};
        };
    }
    // Parses the file again on each call, so a check sees what is on disk at that moment. A
    // missing or empty file makes the parser throw, which fails the test.
    json Prefs() const {
        std::ifstream in(PrefsFile());
        return json::parse(in);
    }
    // The avatars come with the content holder of the scene "main".
    static void WithAvatars() {
        auto& holder = engine::World::Instance().CreateScene("main").CreateRoot("GV").AddComponent<game::GVGameObj>();
        holder.Apply(game::LoadGameContent());
    }
    // The handlers keep a pointer to this object, so it must stay alive and in place while events
    // can still be raised.
    struct Heard {
        int language = 0, avatar = 0;
        void Listen() {
            game::EventManager::Instance().OnSystemLanguageChange += [this] { ++language; };
            game::EventManager::Instance().OnAvatarChange += [this] { ++avatar; };
        }
    };
};

// Compared as a whole object, so an extra or missing key fails as well as a wrong value. There are
// 22 keys, 10 settings and 12 tutorial flags. Switches are stored as the numbers 0 and 1, and a
// JSON true would not compare equal to 1.
const json kFirstRun = {
    {"invertedScrolling", 1},
    {"displayLanguage", "Slovak"},
    {"soundEnabled", 1},
    {"musicEnabled", 1},
    {"vibrationEnabled", 1},
    {"swipeControlEnabled", 0},
    {"tapControlEnabled", 1},
    {"avatar", 1},
    {"wasEcoTipShownLastTime", 0},
    {"hintsEnabled", 1},
    {"mozemUkazatTutorialUvodnaObrazovka", 1},
    {"mozemUkazatTutorialMaterialPapier", 1},
    {"mozemUkazatTutorialMaterialPlast", 1},
    {"mozemUkazatTutorialMaterialSklo", 1},
    {"mozemUkazatTutorialMaterialKov", 1},
    {"mozemUkazatTutorialMaterialBio", 1},
    {"mozemUkazatTutorialMaterialZmes", 1},
    {"mozemUkazatTutorialMaterialEwaste", 1},
    {"mozemUkazatTutorialMaterialTextil", 1},
    {"mozemUkazatTutorialProjekt", 1},
    {"mozemUkazatTutorialQuickGame", 1},
    {"mozemUkazatTutorialMatch3Instrukcie", 1},
};

// Both managers are reached before the file is read, because the expected object covers settings
// and tutorial keys together.
TEST_F(Settings, FirstRunWritesEveryKeyWithItsDefaultAndAnnouncesLanguageAndAvatarOnce) {
    WithAvatars();
    Heard heard;
    heard.Listen();
    SettingsManager* seenByHandler = nullptr;
    // Asks for the instance while the first-run event is still being raised, when the manager may
    // be only partly set up. The address is compared later with the one the test receives.
    game::EventManager::Instance().OnSystemLanguageChange += [&] { seenByHandler = &SettingsManager::Instance(); };
    SettingsManager& s = SettingsManager::Instance();
    TutorialsManager::Instance();
    EXPECT_EQ(Prefs(), kFirstRun);
    EXPECT_EQ(heard.language, 1);
    EXPECT_EQ(heard.avatar, 1);
    EXPECT_EQ(seenByHandler, &s) << "a handler of the first-run event made a second instance";
    EXPECT_EQ(s.DisplayLanguage(), SystemLanguage::Slovak);
    EXPECT_EQ(s.Avatar().id, 1);
    // Writing the defaults must not count as a change made during the run.
    EXPECT_FALSE(s.SoundEnablingWasChanged());
    EXPECT_FALSE(s.MusicEnablingWasChanged());
}

TEST_F(Settings, ARestartReadsTheStoredValuesWithoutWritingOrAnnouncing) {
    AsOneRun([] {
        SettingsManager::Instance();
        TutorialsManager::Instance();
    });
    // Starting from the file a real run wrote leaves only the five edited entries different from
    // the defaults.
    json edited = Prefs();
    // Neither 0 nor 1: it must still read as on.
    edited["soundEnabled"] = 2;
    edited["musicEnabled"] = 0;
    edited["displayLanguage"] = "slovak";  // not a name of the list: English
    edited["avatar"] = 42;                 // no such avatar: the first one, the stored id stays
    edited["mozemUkazatTutorialProjekt"] = 0;
    std::ofstream(PrefsFile()) << edited.dump(2);
    // A save that puts a new file in place changes the inode number even when the text is
    // identical, which comparing contents alone would miss.
    const ino_t before = Inode(PrefsFile());

    WithAvatars();
    Heard heard;
    heard.Listen();
    SettingsManager& s = SettingsManager::Instance();
    TutorialsManager& t = TutorialsManager::Instance();
    EXPECT_EQ(heard.language + heard.avatar, 0);
    EXPECT_TRUE(s.SoundEnabled());
    EXPECT_FALSE(s.MusicEnabled());
    EXPECT_EQ(s.DisplayLanguage(), SystemLanguage::English);
    EXPECT_EQ(s.AvatarId(), 42);
    EXPECT_EQ(s.Avatar().id, 1);
    EXPECT_FALSE(t.MozemUkazatTutorialProjekt());
    EXPECT_TRUE(t.MozemUkazatTutorialQuickGame());
    EXPECT_EQ(Inode(PrefsFile()), before) << "the preference file was saved again";
    // The fallbacks stay in memory: "slovak" and 42 are still in the file, not English and 1.
    EXPECT_EQ(Prefs(), edited);

    // The state reports the values in effect, so the language is "English" although the file says
    // "slovak", and flags are booleans instead of 0 and 1.
    const json state = game::SettingsStateJson();
    EXPECT_EQ(state.size(), 22u);
    EXPECT_EQ(state["displayLanguage"], "English");
    EXPECT_EQ(state["mozemUkazatTutorialProjekt"], false);
}

TEST_F(Settings, SettersWriteThroughAtOnceAndTheRunMarksStartFresh) {
    AsOneRun([this] {
        WithAvatars();
        SettingsManager& s = SettingsManager::Instance();
        TutorialsManager& t = TutorialsManager::Instance();
        Heard heard;
        heard.Listen();

        const ino_t before = Inode(PrefsFile());
        s.DisplayLanguage(SystemLanguage::Slovak);  // the current one: nothing happens
        EXPECT_EQ(Inode(PrefsFile()), before);
        s.DisplayLanguage(SystemLanguage::English);
        EXPECT_EQ(Prefs()["displayLanguage"], "English");
        EXPECT_EQ(heard.language, 1);

        s.MusicEnabled(false);
        EXPECT_EQ(Prefs()["musicEnabled"], 0);
        // Music ends where it started, yet it counts as changed: the mark records that the setter
        // changed something, not a difference from the start.
        s.MusicEnabled(true);
        EXPECT_EQ(Prefs()["musicEnabled"], 1);
        EXPECT_TRUE(s.MusicEnablingWasChanged());
        EXPECT_FALSE(s.SoundEnablingWasChanged());

        s.VibrationEnabled(false);
        s.InvertedScrolling(false);
        s.WasEcoTipShownLastTime(true);
        // Index 5 holds the avatar with id 6, and the id is what gets stored.
        s.Avatar(game::GVGameObj::Instance()->avatars[5]);
        EXPECT_EQ(heard.avatar, 1);
        EXPECT_EQ(s.AvatarId(), 6);
        EXPECT_EQ(s.Avatar().hlavaKruh, game::GVGameObj::Instance()->avatars[5].hlavaKruh);
        // The enum value selects one material's key; the Sklo flag is checked below to show that
        // its neighbours keep their 1.
        t.MozemUkazatTutorialMaterial(game::TypMaterialuEnum::KOV, false);
        t.MozemUkazatTutorialUvodnaObrazovka(false);

        const json p = Prefs();
        EXPECT_EQ(p["vibrationEnabled"], 0);
        EXPECT_EQ(p["invertedScrolling"], 0);
        EXPECT_EQ(p["wasEcoTipShownLastTime"], 1);
        EXPECT_EQ(p["avatar"], 6);
        EXPECT_EQ(p["mozemUkazatTutorialMaterialKov"], 0);
        EXPECT_EQ(p["mozemUkazatTutorialUvodnaObrazovka"], 0);
        EXPECT_EQ(p["mozemUkazatTutorialMaterialSklo"], 1);
    });
    // No avatar list is set up in this run, so only the stored id is asked for.
    AsOneRun([] {
        SettingsManager& s = SettingsManager::Instance();
        TutorialsManager& t = TutorialsManager::Instance();
        EXPECT_EQ(s.DisplayLanguage(), SystemLanguage::English);
        EXPECT_TRUE(s.MusicEnabled());
        EXPECT_FALSE(s.MusicEnablingWasChanged());
        EXPECT_FALSE(s.VibrationEnabled());
        EXPECT_FALSE(s.InvertedScrolling());
        EXPECT_TRUE(s.WasEcoTipShownLastTime());
        EXPECT_EQ(s.AvatarId(), 6);
        EXPECT_FALSE(t.MozemUkazatTutorialMaterial(game::TypMaterialuEnum::KOV));
        EXPECT_FALSE(t.MozemUkazatTutorialUvodnaObrazovka());
        EXPECT_TRUE(t.MozemUkazatTutorialMaterialSklo());
    });
}

TEST_F(Settings, LanguageNamesOfTheSystemListReadExactlyAndAnythingElseIsEnglish) {
    // The position of a name is its expected enum value, for example 10 for English and 32 for
    // Slovak, so the order must follow the enum.
    const char* const names[engine::kSystemLanguageCount] = {
        "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
        "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
        "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
        "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
        "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
        "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
        "Unknown"};
    const SettingsManager& s = SettingsManager::Instance();
    for (int i = 0; i < engine::kSystemLanguageCount; ++i) {
        EXPECT_EQ(static_cast<int>(s.ZiskajLanguageZoStringu(names[i])), i) << names[i];
        EXPECT_EQ(engine::SystemLanguageName(static_cast<SystemLanguage>(i)), names[i]);
    }
    // Matching is exact: a different case or a leading space is enough to miss Slovak.
    for (const char* other : {"slovak", "SLOVAK", " Slovak", "", "Klingon"})
        EXPECT_EQ(s.ZiskajLanguageZoStringu(other), SystemLanguage::English) << '"' << other << '"';
}

}  // namespace
