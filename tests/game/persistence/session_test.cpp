// Session state over the player-data store: the text encodings, the setters' writes and events, the warehouse
// rule, the daily gift in UTC, the project material flags, and values surviving a restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/Automation.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "game/core/EventManager.h"
#include "game/core/GV.h"
#include "game/persistence/DatabaseManager.h"
#include "game/persistence/SessionData.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/SessionManagerGO.h"
#include "game/persistence/SettingsManagerGO.h"
#include "game/persistence/StateJson.h"
#include "game/persistence/ValueText.h"
#include "persistence_fixture.h"

namespace {

using engine::DateTime;
using game::SessionManager;
using game::TypMaterialuEnum;
using game::ValueText;

// The expected texts pin the switch to exponent form: 1234567 has seven digits and stays plain,
// while 12345678 needs eight, so it is rounded to 1.234568E+07. Negative zero loses its sign, and
// the sum of 0.1 and 0.2 shows no rounding noise because the digits past the seventh are dropped.
TEST(ValueText, FloatsHaveSevenSignificantDigitsAndAPoint) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.1f + 0.2f, "0.3"},
                 {12.5f, "12.5"},
                 {1.0f / 3, "0.3333333"},
                 {10, "10"},
                 {0, "0"},
                 {-0.0f, "0"},
                 {-4.25f, "-4.25"},
                 {1234567, "1234567"},
                 {12345678, "1.234568E+07"},
                 {0.00001f, "1E-05"},
                 {35.1f, "35.1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValueText::FromFloat(c.value), c.text);
        // Read back, the value is the stored text's, not the float's full precision.
        EXPECT_EQ(ValueText::ToFloat(c.text), std::stof(c.text));
    }
    // Reading takes outer spaces, a missing leading zero, exponents and grouping commas, but the
    // whole text must be a number: "12kg" and "1e" give nothing instead of the part that reads. A
    // value too large for a float, such as "1e999", is refused as well, and does not become
    // infinity.
    const struct {
        const char* text;
        std::optional<float> value;
    } reads[] = {{"1,234.5", 1234.5f},  {" 2.5 ", 2.5f},       {"-3", -3.0f},         {".5", 0.5f},
                 {"1e3", 1000.0f},      {"", std::nullopt},    {"abc", std::nullopt}, {"1.2.3", std::nullopt},
                 {"1e", std::nullopt},  {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e999", std::nullopt},
                 {"12kg", std::nullopt}};
    // The results are compared as optionals, so a text that does not read cannot pass for a zero.
    for (const auto& r : reads) EXPECT_EQ(ValueText::ToFloat(r.text), r.value) << '"' << r.text << '"';
}

TEST(ValueText, IntegersAndTruthValues) {
    // Both ends of the int range read, and 2147483648, one above the top, gives nothing instead of
    // wrapping round. "1.0" is refused although its value is whole. An empty pair of braces in the
    // table means no value.
    const struct {
        const char* text;
        std::optional<int> value;
    } ints[] = {{"42", 42},
                {" -7 ", -7},
                {"+3", 3},
                {"2147483647", 2147483647},
                {"-2147483648", INT32_MIN},
                {"2147483648", {}},
                {"1.0", {}},
                {"", {}},
                {"12a", {}},
                {"-", {}}};
    for (const auto& c : ints) EXPECT_EQ(ValueText::ToInt(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ValueText::FromInt(-12), "-12");

    // Writing has one spelling with a capital letter. Reading is looser: it ignores case and
    // strips outer spaces, tabs and line breaks, but "1" and "yes" are not truth values, and a
    // space inside the word spoils it.
    EXPECT_EQ(ValueText::FromBool(true), "True");
    EXPECT_EQ(ValueText::FromBool(false), "False");
    const struct {
        const char* text;
        std::optional<bool> value;
    } bools[] = {{"True", true}, {"true", true}, {"TRUE", true}, {"  true\t", true}, {"\nFALSE ", false},
                 {"1", {}},      {"yes", {}},    {"", {}},       {"tru e", {}}};
    for (const auto& c : bools) EXPECT_EQ(ValueText::ToBool(c.text), c.value) << '"' << c.text << '"';
}

// The digits run day, month, year, hour, minute, second, two each, so 2 December 2026 at 09:05:07
// becomes 021226090507. The century is lost in writing and must be worked out in reading.
TEST(ValueText, DatesAreTwelveDigitsWithTheTwoDigitYearRule) {
    EXPECT_EQ(ValueText::FromDate(DateTime{2026, 12, 2, 9, 5, 7}), "021226090507");
    EXPECT_EQ(ValueText::FromDate(DateTime{1999, 1, 31, 23, 59, 59}), "310199235959");
    // The current time is handed to the reader because the century depends on it: the year digits
    // 30 mean 1930 when read in 2026 but 2030 when read in 2031, while 99 means 1999 in both. The
    // refused rows cover a 29 February outside a leap year, day 32, hour 24, a wrong length, a
    // letter, and a leading space, which numbers would allow.
    const DateTime now2026{2026, 12, 22, 10, 0, 0}, now2031{2031, 6, 1, 0, 0, 0};
    const struct {
        const char* text;
        DateTime now;
        std::optional<DateTime> value;
    } cases[] = {
        {"150330120000", now2026, DateTime{1930, 3, 15, 12, 0, 0}},
        {"010129000000", now2026, DateTime{2029, 1, 1, 0, 0, 0}},
        {"311299235959", now2026, DateTime{1999, 12, 31, 23, 59, 59}},
        {"221226100000", now2026, DateTime{2026, 12, 22, 10, 0, 0}},
        // Written in 2030 and read later: still 2030 (a gift claimed then must not look seventy years old).
        {"010130000000", now2031, DateTime{2030, 1, 1, 0, 0, 0}},
        {"010199000000", now2031, DateTime{1999, 1, 1, 0, 0, 0}},
        {"290224000000", now2026, DateTime{2024, 2, 29, 0, 0, 0}},
        {"290223000000", now2026, std::nullopt},
        {"320126000000", now2026, std::nullopt},
        {"221226240000", now2026, std::nullopt},
        {"22122610000", now2026, std::nullopt},
        {"2212261000001", now2026, std::nullopt},
        {"22122610000a", now2026, std::nullopt},
        {" 22122610000", now2026, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueText::ToDate(c.text, c.now), c.value) << '"' << c.text << '"';
}

// Each test gets its own storage folder and a clock fixed at 22 December 2026, 10:00 UTC, so
// expected dates and the state of the gift do not depend on the day the test is run.
class Session : public persistencetest::Store {
protected:
    void SetUp() override {
        Store::SetUp();
        // A child made by AsOneRun inherits this setting through the fork, so the runs of the game
        // share the same fixed time.
        engine::Clock::Set(DateTime{2026, 12, 22, 10, 0, 0});
    }
    void TearDown() override {
        engine::Clock::Release();
        Store::TearDown();
    }
    // Reads the database file through a separate connection, so it shows what has really been
    // written and not what the session holds in memory. A key without a row gives "<no row>".
    std::string Stored(const std::string& key) { return ValueOf(PlayerRows(PlayerDb()), key); }
};

TEST_F(Session, ANewPlayerStartsWithTheStoreDefaultsAndAnOpenGift) {
    SessionManager& s = SessionManager::Instance();
    EXPECT_EQ(s.Dollars(), 100);
    EXPECT_EQ(s.PocetZodpovedanychPolicok(), 0);
    EXPECT_EQ(s.Vek(), 0);
    EXPECT_EQ(s.HodnotaMaxSkladuPapier(), 10);
    EXPECT_EQ(s.HodnotaMaxSkladuKov(), 90);
    EXPECT_EQ(s.HodnotaMaxSkladuEwaste(), 44);
    EXPECT_EQ(s.HodnotaMaxSkladuTextil(), 35);
    EXPECT_EQ(s.HodnotaSkladuSklo(), 0);
    EXPECT_EQ(s.HighScoreVZbierani(), 0);
    EXPECT_TRUE(s.DaSaUplatnitDailyGift()) << "the clock has not moved since start";
    EXPECT_EQ(game::GV::Instance().LevelToLoad(), 1);
    // The level to load follows the number of completed fields: none gives level 1 and 16 give
    // level 2.
    s.PocetZodpovedanychPolicok(16);
    EXPECT_EQ(game::GV::Instance().LevelToLoad(), 2);
}

// What an edited or damaged file may hold. A value that reads well is kept; one out of range is brought to
// its bound and one that does not read takes its default (a capacity its initial one, so that collected
// kilograms are not all dropped); both are logged, and the stored text stays until the value next changes.
TEST_F(Session, StoredValuesAreRangeCheckedAndWhatIsMendedIsLogged) {
    // The child creates the database and exits, leaving this process without a session of its own.
    // The file can then be edited below before SessionManager is first used here; values it had
    // already read would hide the edits.
    AsOneRun([] { game::DatabaseManager::Instance().Init(); });
    // The expected value is a float for whole numbers too. That is exact here, since even the
    // bound of 1000000 fits a float without rounding.
    struct Case {
        const char* key;
        const char* stored;
        float read;
        bool logged;
    };
    // The rows depend on each other where a stock has a capacity: skladSkloMax does not read and
    // takes its initial 35, and the stock of 1e30 is then cut to that same 35. A whole number too
    // big for an int, 99999999999, goes to its bound, but "12.5" as an age is not whole and takes
    // the default.
    const Case cases[] = {
        {"dollars", "lots", 0, true},
        {"pocetZodpovedanychPolicok", "99999999999", 1000000, true},
        {"pocetUplatneniDailyGiftu", "-3", 0, true},
        {"age", "12.5", 0, true},
        {"skladKovMax", "1.5.0", 90, true},
        {"skladSkloMax", "NaN", 35, true},
        {"skladPapierMax", "1e30", 1000000, true},
        {"skladKov", "-50", 0, true},
        {"skladSklo", "1e30", 35, true},
        {"skladPlast", "12.5", 12.5f, false},
        {"highScoreVZbierani", "inf", 0, true},
    };
    for (const Case& c : cases)
        Exec(PlayerDb(), std::string("INSERT OR REPLACE INTO PDATA VALUES ('") + c.key + "', '" + c.stored + "');");
    // The date is edited apart from the table because its expected value is not a number.
    Exec(PlayerDb(), "UPDATE PDATA SET DVALUE = 'yesterday' WHERE DKEY = 'datumUplatneniaDailyGiftu';");
    SessionManager& s = SessionManager::Instance();
    // All values are read before the checks begin, so anything logged while reading is already in
    // the log when it is searched.
    const std::map<std::string, float> read = {
        {"dollars", static_cast<float>(s.Dollars())},
        {"pocetZodpovedanychPolicok", static_cast<float>(s.PocetZodpovedanychPolicok())},
        {"pocetUplatneniDailyGiftu", static_cast<float>(s.PocetUplatneniDailyGiftu())},
        {"age", static_cast<float>(s.Vek())},
        {"skladKovMax", s.HodnotaMaxSkladuKov()},
        {"skladSkloMax", s.HodnotaMaxSkladuSklo()},
        {"skladPapierMax", s.HodnotaMaxSkladuPapier()},
        {"skladKov", s.HodnotaSkladuKov()},
        {"skladSklo", s.HodnotaSkladuSklo()},
        {"skladPlast", s.HodnotaSkladuPlast()},
        {"highScoreVZbierani", s.HighScoreVZbierani()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        EXPECT_EQ(read.at(c.key), c.read);
        // The closing quote is part of the search. Without it a line about skladKovMax would also
        // count for skladKov.
        EXPECT_EQ(engine::Log::Contains(std::string("stored \"") + c.key + "\""), c.logged);
        EXPECT_EQ(Stored(c.key), c.stored) << "reading alone writes nothing back";
    }
    // The default claim lies 86401 seconds before the fixed clock, one second more than a day, so
    // a damaged date leaves the gift open.
    EXPECT_EQ(s.DatumUplatneniaDailyGiftu(), (DateTime{2026, 12, 21, 9, 59, 59}));
}

// Whole numbers that read well but lie above what the game can have produced, and numbers written with a
// decimal comma (as a program writing numbers the way a comma language does would store them).
TEST_F(Session, WholeNumbersAboveTheirRangeTakeTheBoundAndDecimalCommasReadAsTheirNumber) {
    // As above, a child makes the file first, so that it can be edited before this process reads
    // it.
    AsOneRun([] { game::DatabaseManager::Instance().Init(); });
    struct Case {
        const char* key;
        const char* stored;
        float read;
        bool logged;
    };
    // A single comma followed by one or two digits is a decimal comma, so "112,5" is 112.5 and is
    // not logged, being a good value. For a key that holds a whole number, "12,5" still does not
    // read and gives 0.
    const Case cases[] = {
        {"age", "150", 99, true},
        {"dollars", "2000000000", 1000000000, true},
        {"pocetUplatneniDailyGiftu", "1000001", 1000000, true},
        {"pocetZodpovedanychPolicok", "12,5", 0, true},  // a number, but not a whole one
        {"skladPlastMax", "112,5", 112.5f, false},
        {"skladPlast", "12,5", 12.5f, false},
        {"highScoreVZbierani", "3,25", 3.25f, false},
    };
    for (const Case& c : cases)
        Exec(PlayerDb(), std::string("INSERT OR REPLACE INTO PDATA VALUES ('") + c.key + "', '" + c.stored + "');");
    SessionManager& s = SessionManager::Instance();
    const std::map<std::string, float> read = {
        {"age", static_cast<float>(s.Vek())},
        {"dollars", static_cast<float>(s.Dollars())},
        {"pocetUplatneniDailyGiftu", static_cast<float>(s.PocetUplatneniDailyGiftu())},
        {"pocetZodpovedanychPolicok", static_cast<float>(s.PocetZodpovedanychPolicok())},
        {"skladPlastMax", s.HodnotaMaxSkladuPlast()},
        {"skladPlast", s.HodnotaSkladuPlast()},
        {"highScoreVZbierani", s.HighScoreVZbierani()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        EXPECT_EQ(read.at(c.key), c.read);
        EXPECT_EQ(engine::Log::Contains(std::string("stored \"") + c.key + "\""), c.logged);
    }
    // Commas that group digits stay groups.
    EXPECT_EQ(ValueText::ToFloat("1,234,567"), 1234567.0f);
    EXPECT_EQ(ValueText::ToFloat("-0,5"), -0.5f);
}

TEST_F(Session, DollarsNeverGoBelowZeroAndEverySetAnnouncesBothEvents) {
    SessionManager& s = SessionManager::Instance();
    auto& bus = game::EventManager::Instance();
    std::vector<std::string> heard;
    // The listener asks the session for the amount instead of getting it passed, so the check also
    // proves that the new value is in place when the event fires.
    bus.OnDollarsChange += [&] { heard.push_back("change:" + std::to_string(s.Dollars())); };
    bus.OnDollarsIncrDecr += [&](int d) { heard.push_back("by:" + std::to_string(d)); };
    // The new player has 100, and -5 is raised to 0. The second event carries the real change,
    // -100, and not the -105 that was asked for.
    s.Dollars(-5);
    EXPECT_EQ(Stored("dollars"), "0");
    s.Dollars(0);  // the same value again still writes and announces
    s.Dollars(75);
    EXPECT_EQ(heard, (std::vector<std::string>{"change:0", "by:-100", "change:0", "by:0", "change:75", "by:75"}));
    EXPECT_EQ(Stored("dollars"), "75");

    int counter = 0;
    // The counter of completed fields follows the same rule: setting 5 twice announces twice.
    bus.OnPocetBasicOtazokChange += [&] { ++counter; };
    s.PocetZodpovedanychPolicok(5);
    s.PocetZodpovedanychPolicok(5);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(Stored("pocetZodpovedanychPolicok"), "5");
}

TEST_F(Session, WarehouseAddsUpToCapacityAndTakesOutWithoutLimit) {
    SessionManager& s = SessionManager::Instance();
    // Only adding is held to the capacity: 30 + 8 would be 38 and stops at 35, while 2 - 5 goes
    // through to -3. A stock of 40 above the capacity comes down to 35 when 1 is added. The stored
    // text is checked beside the value, since it has its own rounding.
    const struct {
        float stock, capacity, add, expected;
        const char* stored;
    } cases[] = {{30, 35, 8, 35, "35"}, {30, 35, 3, 33, "33"}, {35, 35, 2, 35, "35"},        {10, 35, -4, 6, "6"},
                 {2, 35, -5, -3, "-3"}, {40, 35, 1, 35, "35"}, {0.1f, 35, 0.2f, 0.3f, "0.3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stock) + " + " + std::to_string(c.add));
        // Stock and capacity are set again for every row, so no case builds on the result of the
        // one before.
        s.HodnotaSkladuSklo(c.stock);
        s.HodnotaMaxSkladuSklo(c.capacity);
        s.PriratajHodnotuDoSkladuPodlaTypuMaterialu(TypMaterialuEnum::SKLO, c.add);
        EXPECT_FLOAT_EQ(s.ZistiStavSkladuPodlaTypuMaterialu(TypMaterialuEnum::SKLO), c.expected);
        EXPECT_EQ(Stored("skladSklo"), c.stored);
    }
    // A material without a warehouse must leave the store alone. Comparing all rows catches a new
    // key as well as a changed value.
    const auto before = PlayerRows(PlayerDb());
    s.PriratajHodnotuDoSkladuPodlaTypuMaterialu(TypMaterialuEnum::NEZNAMY, 5);
    s.PriratajHodnotuDoSkladuPodlaTypuMaterialu(static_cast<TypMaterialuEnum>(8), 5);
    EXPECT_EQ(PlayerRows(PlayerDb()), before);
    EXPECT_EQ(s.ZistiStavSkladuPodlaTypuMaterialu(TypMaterialuEnum::NEZNAMY), 0);
    // Each material has its own key.
    s.PriratajHodnotuDoSkladuPodlaTypuMaterialu(TypMaterialuEnum::OBLECENIE, 1.25f);
    // The key says Textil although the material is called OBLECENIE, and saved games depend on
    // that spelling.
    EXPECT_EQ(Stored("skladTextil"), "1.25");
    EXPECT_EQ(s.HodnotaSkladuTextil(), 1.25f);
}

TEST_F(Session, TheGiftOpensStrictlyADayAfterTheClaimAcrossUtcMidnight) {
    SessionManager& s = SessionManager::Instance();
    // The limit is exclusive: after exactly 86400 seconds the gift is still closed, and one second
    // later it opens. A claim at 23:30 stays closed an hour later, although the date has changed
    // by then.
    const struct {
        DateTime claim;
        std::int64_t later;
        bool open;
    } cases[] = {
        {{2026, 12, 22, 10, 0, 0}, 86400, false},
        {{2026, 12, 22, 10, 0, 0}, 86401, true},
        // A new UTC day is not enough: it is a rolling 24 hours.
        {{2026, 12, 22, 23, 30, 0}, 3600, false},
        {{2026, 12, 22, 23, 30, 0}, 86400, false},
        {{2026, 12, 22, 23, 30, 0}, 86401, true},
        {{2026, 12, 31, 23, 59, 59}, 86401, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claim.Iso8601() + " + " + std::to_string(c.later) + " s");
        // The claim is stored before the clock is moved, so the session must judge it against the
        // current time at each question. In the last case the clock ends at 2 January 2027,
        // 00:00:00, and the two-digit year of the claim must still read as 2026.
        s.DatumUplatneniaDailyGiftu(c.claim);
        engine::Clock::Set(c.claim.AddSeconds(c.later));
        EXPECT_EQ(s.DaSaUplatnitDailyGift(), c.open);
    }
    // This is the claim of the last row, 31 December 2026 at 23:59:59, in its stored form.
    EXPECT_EQ(Stored("datumUplatneniaDailyGiftu"), "311226235959");
}

TEST_F(Session, ProjectMaterialFlagsHaveTheirKeysAndReadOnlyTruthValues) {
    const game::SessionData& k = game::SessionData::Instance();
    // A key is the project number, an underscore and the stored name of the material. OBLECENIE is
    // stored as TEXTIL, and the way back knows only that name, in any case of letters. An unknown
    // material has an empty name, which leaves "7_".
    EXPECT_EQ(k.VytvorIdckoMaterialuVProjekte(7, TypMaterialuEnum::OBLECENIE), "7_TEXTIL");
    EXPECT_EQ(k.VytvorIdckoMaterialuVProjekte(12, TypMaterialuEnum::SKLO), "12_SKLO");
    EXPECT_EQ(k.VytvorIdckoMaterialuVProjekte(7, TypMaterialuEnum::NEZNAMY), "7_");
    EXPECT_EQ(k.StringNaTypMaterialu("TeXtIl"), TypMaterialuEnum::OBLECENIE);
    EXPECT_EQ(k.StringNaTypMaterialu("oblecenie"), TypMaterialuEnum::NEZNAMY);

    SessionManager& s = SessionManager::Instance();
    EXPECT_FALSE(s.JeMaterialVProjekteSplneny(3, TypMaterialuEnum::KOV));
    s.ZaznacSplnenieMaterialuVProjekte(3, TypMaterialuEnum::KOV);
    EXPECT_TRUE(s.JeMaterialVProjekteSplneny(3, TypMaterialuEnum::KOV));
    EXPECT_EQ(Stored("3_KOV"), "True");
    // The flag belongs to one material of one project: completing KOV leaves BIO of project 3
    // open.
    EXPECT_FALSE(s.JeMaterialVProjekteSplneny(3, TypMaterialuEnum::BIO));

    const struct {
        const char* stored;
        bool set;
    } reads[] = {{"True", true}, {"true", true}, {" TRUE ", true}, {"1", false}, {"yes", false}, {"False", false}};
    // Each text gets a project number not used before, so that no flag read earlier can stand in
    // for the one under test.
    int project = 100;
    for (const auto& r : reads) {
        game::DatabaseManager::Instance().SetPlayerData(std::to_string(project) + "_PAPIER", r.stored);
        EXPECT_EQ(s.JeMaterialVProjekteSplneny(project, TypMaterialuEnum::PAPIER), r.set) << '"' << r.stored << '"';
        ++project;
    }
}

// Both halves run in child processes and the parent never uses the session itself. If it did, the
// children would inherit its singletons through the fork, and the second could pass without
// reading the file.
TEST_F(Session, EveryValueSurvivesARestart) {
    AsOneRun([] {
        SessionManager& s = SessionManager::Instance();
        s.Dollars(1234);
        s.PocetZodpovedanychPolicok(37);
        s.Vek(9);
        s.HodnotaSkladuPapier(1.0f / 3);
        s.HodnotaSkladuEwaste(44);
        s.HodnotaMaxSkladuZmes(65);
        s.HodnotaMaxSkladuPlast(27.5f);
        s.HighScoreVZbierani(12.34f);
        s.DatumUplatneniaDailyGiftu(DateTime{2026, 12, 21, 18, 30, 15});
        s.PocetUplatneniDailyGiftu(4);
        s.ZaznacSplnenieMaterialuVProjekte(2, TypMaterialuEnum::BIO);
    });
    AsOneRun([] {
        SessionManager& s = SessionManager::Instance();
        EXPECT_EQ(s.Dollars(), 1234);
        EXPECT_EQ(s.PocetZodpovedanychPolicok(), 37);
        EXPECT_EQ(s.Vek(), 9);
        // One third was stored as seven digits, so the value that returns is 0.3333333 and not the
        // exact float that was set.
        EXPECT_EQ(s.HodnotaSkladuPapier(), 0.3333333f);
        EXPECT_EQ(s.HodnotaSkladuEwaste(), 44);
        EXPECT_EQ(s.HodnotaMaxSkladuZmes(), 65);
        EXPECT_EQ(s.HodnotaMaxSkladuPlast(), 27.5f);
        // This capacity was not set in the first run, so it shows that saving the others leaves a
        // default as it was.
        EXPECT_EQ(s.HodnotaMaxSkladuKov(), 90);
        EXPECT_EQ(s.HighScoreVZbierani(), 12.34f);
        EXPECT_EQ(s.DatumUplatneniaDailyGiftu(), (DateTime{2026, 12, 21, 18, 30, 15}));
        EXPECT_EQ(s.PocetUplatneniDailyGiftu(), 4);
        EXPECT_TRUE(s.JeMaterialVProjekteSplneny(2, TypMaterialuEnum::BIO));
        // The claim lies about fifteen and a half hours before the fixed clock, so the gift must
        // stay closed after the restart too.
        EXPECT_FALSE(s.DaSaUplatnitDailyGift());

        const nlohmann::json state = game::SessionStateJson();
        // Flags are listed beside the 22 fixed values only once they are set, so each further flag
        // set in the first run would raise this count.
        EXPECT_EQ(state.size(), 22u + 1) << "every value and the one flag set: " << state.dump();
        EXPECT_EQ(state["dollars"], 1234);
        EXPECT_EQ(state["skladPapier"], 0.3333333f);
        // The state shows the date in ISO form with the UTC mark, unlike the twelve digits kept in
        // the database.
        EXPECT_EQ(state["datumUplatneniaDailyGiftu"], "2026-12-21T18:30:15Z");
        EXPECT_EQ(state["2_BIO"], true);
    });
}

TEST_F(Session, HoldersOfMainOfferSessionAndSettingsToTheStateAnswer) {
    auto& scene = engine::World::Instance().CreateScene("main");
    auto& first = scene.CreateRoot("Session").AddComponent<game::SessionManagerGO>();
    scene.CreateRoot("Session (2)").AddComponent<game::SessionManagerGO>();
    scene.CreateRoot("Settings").AddComponent<game::SettingsManagerGO>();
    // The checks on the holders follow one step of the world, after which the second holder must
    // be gone and the first must still be the instance.
    engine::World::Instance().Step(0.02f);
    EXPECT_EQ(game::SessionManagerGO::Instance(), &first);
    EXPECT_EQ(scene.Find("Session (2)"), nullptr) << "a second holder stays";
    // Set after the holders are up, so the answer below has to carry the current value and not one
    // taken at their start.
    SessionManager::Instance().Dollars(321);

    engine::Automation automation;
    const nlohmann::json answer = automation.Handle({{"cmd", "state"}});
    // A missing "ok" counts as a failure. The check stops the test here because the lines below
    // index a constant object, where a missing key must not be asked for.
    ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    EXPECT_EQ(answer["session"]["dollars"], 321);
    // No project flag is set in this test, so the answer holds the 22 fixed values alone.
    EXPECT_EQ(answer["session"].size(), 22u);
    EXPECT_EQ(answer["settings"].size(), 10u + 12);
    EXPECT_EQ(answer["settings"]["mozemUkazatTutorialUvodnaObrazovka"], true);
}

}  // namespace
