// The two progress stores in their real files: a new install, restarts, bound parameters, project rows,
// damaged files set aside, and failures that must not end the game.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Paths.h"
#include "game/core/EventManager.h"
#include "game/persistence/DatabaseManager.h"
#include "game/persistence/DatabasePlayerManager.h"
#include "game/persistence/DatabaseProjectManager.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/SettingsManager.h"
#include "game/persistence/Sqlite.h"
#include "persistence_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::DatabaseManager;
using persistencetest::Rows;

// Runs the player and project stores through DatabaseManager and SessionManager, then reads their
// SQLite files directly to see what really reached the disk. Each AsOneRun block acts as one start
// of the game, so values checked in a later block or after it must have come through the files.
// Failures are produced from outside: a second connection holding locks, damaged or deleted files,
// a folder that cannot be created and a file-size limit. The clock stands at this moment, which
// fixes both the default gift time and the time in the names of files set aside.
const engine::DateTime kNow{2026, 12, 22, 10, 0, 0};

class Stores : public persistencetest::Store {
protected:
    void SetUp() override {
        Store::SetUp();
        engine::Clock::Set(kNow);
    }
    // The clock is released before the base class cleans up, so the fixed time does not leak into
    // later tests.
    void TearDown() override {
        engine::Clock::Release();
        Store::TearDown();
    }
    // The order is part of the expectation, and a later test relies on dollars being at index 0.
    // The gift time is written as day, month, year, hour, minute, second with two digits each: 22
    // December 2026 10:00:00 less a day and a second is 21 December 09:59:59, hence 211226095959.
    static Rows NewInstallRows() {
        return {{"dollars", "100"},
                {"pocetZodpovedanychPolicok", "0"},
                {"skladPapier", "0"},
                {"skladPlast", "0"},
                {"skladKov", "0"},
                {"skladSklo", "0"},
                {"skladBio", "0"},
                {"skladEwaste", "0"},
                {"skladZmes", "0"},
                {"skladTextil", "0"},
                {"skladPapierMax", "10"},
                {"skladPlastMax", "20"},
                {"skladKovMax", "90"},
                {"skladSkloMax", "35"},
                {"skladBioMax", "20"},
                {"skladEwasteMax", "44"},
                {"skladZmesMax", "50"},
                {"skladTextilMax", "35"},
                // A day and a second before now: the first gift is open at once.
                {"datumUplatneniaDailyGiftu", "211226095959"},
                {"pocetUplatneniDailyGiftu", "0"}};
    }
};

TEST_F(Stores, NewInstallHasBothFilesTheTwentyDefaultRowsInOrderAndNoProjects) {
    AsOneRun([] {
        DatabaseManager::Instance().Init();
        // A platform without an application context to ask is no failure: the folder is said, no error line.
        EXPECT_TRUE(engine::Log::Contains("debug: progress is kept in "));
        EXPECT_FALSE(engine::Log::Contains("NOVY SPOSOB CHYBA"));
        // The age has no default row, so a new install has 20 rows and the first age written makes
        // 21.
        EXPECT_EQ(DatabaseManager::Instance().GetPlayerData("age"), "");
        EXPECT_TRUE(DatabaseManager::Instance().GetCompletedProjects().empty());
    });
    EXPECT_EQ(PlayerRows(PlayerDb()), NewInstallRows());
    // With ON CONFLICT IGNORE, inserting a key that already exists silently does nothing. Defaults
    // can therefore be inserted without harming stored values, but a plain insert cannot change
    // one.
    EXPECT_EQ(
        Schema(PlayerDb(), "PDATA"),
        "CREATE TABLE PDATA (DKEY VARCHAR (25) NOT NULL UNIQUE ON CONFLICT IGNORE, DVALUE VARCHAR (25) NOT NULL)");
    // No uniqueness here, so the same project may occupy several rows.
    EXPECT_EQ(Schema(ProjectsDb(), "PROJECTS"), "CREATE TABLE PROJECTS (PROJECT_ID INTEGER NOT NULL)");
    EXPECT_TRUE(ProjectRows(ProjectsDb()).empty());
}

TEST_F(Stores, RestartKeepsEveryValueAndRedefaultsOnlyEmptyOnes) {
    AsOneRun([] {
        auto& db = DatabaseManager::Instance();
        db.Init();
        db.SetPlayerData("dollars", "250");
        db.SetPlayerData("age", "33");
        // Were this only an insert, the table's conflict rule would drop it and leave 33.
        db.SetPlayerData("age", "34");  // the same row again
        db.SetPlayerData("skladKov", "");
    });
    Rows before = PlayerRows(PlayerDb());
    // The 20 defaults plus the age.
    ASSERT_EQ(before.size(), 21u);
    EXPECT_EQ(ValueOf(before, "age"), "34");
    EXPECT_EQ(ValueOf(before, "skladKov"), "");

    // Five days on, a gift time worked out again at the start would differ from the stored one and
    // fail the comparison below.
    engine::Clock::Set(kNow.AddSeconds(5 * 86400));  // a later start must not move the stored gift time
    AsOneRun([] {
        auto& db = DatabaseManager::Instance();
        db.Init();
        EXPECT_EQ(db.GetPlayerData("dollars"), "250");
        EXPECT_EQ(db.GetPlayerData("age"), "34");
        EXPECT_EQ(db.GetPlayerData("skladKov"), "0");
        EXPECT_EQ(db.GetPlayerData("never written"), "");
    });
    Rows after = PlayerRows(PlayerDb());
    // Built from the rows of the first run, so the row order has to survive the restart too.
    Rows expected = before;
    for (auto& [k, v] : expected)
        if (k == "skladKov") v = "0";
    EXPECT_EQ(after, expected);
}

TEST_F(Stores, QuotesAndStatementTextStayDataInBothDirections) {
    // Pasted into a statement, this key would close the quoted text and start a statement of its
    // own. Bound as a parameter it is just 25 characters of text.
    const std::string key = "x'); DROP TABLE PDATA; --";
    // Longer than the 25 in the column type, which SQLite does not enforce, so the value must come
    // back uncut.
    const std::string value = "O'Brien \"the 2nd\"; DELETE FROM PDATA WHERE 1=1; --";
    AsOneRun([&] {
        DatabaseManager::Instance().SetPlayerData(key, value);
        DatabaseManager::Instance().SetPlayerData("dollars", value);
    });
    Rows rows = PlayerRows(PlayerDb());
    // The 20 defaults and the odd key. The table still exists and nothing was deleted, although
    // Init was not called here: the first write brings the store up by itself.
    EXPECT_EQ(rows.size(), 21u);
    EXPECT_EQ(ValueOf(rows, key), value);
    EXPECT_EQ(ValueOf(rows, "dollars"), value);
    // Reading in a new run sends the key through the lookup as well, not only through the write.
    AsOneRun([&] { EXPECT_EQ(DatabaseManager::Instance().GetPlayerData(key), value); });
}

TEST_F(Stores, AProjectRecordedTwiceHasTwoRowsAndCountsOnce) {
    AsOneRun([] {
        auto& db = DatabaseManager::Instance();
        db.Init();
        db.SetProjectAsCompleted(7);
        db.SetProjectAsCompleted(7);
        db.SetProjectAsCompleted(3);
        EXPECT_TRUE(db.IsProjectCompleted(7));
    });
    // The file keeps each recording in the order it was made; reading it back into a set gives 3
    // and 7 once each.
    EXPECT_EQ(ProjectRows(ProjectsDb()), (std::vector<int>{7, 7, 3}));
    AsOneRun([] {
        auto& db = DatabaseManager::Instance();
        EXPECT_EQ(db.GetCompletedProjects(), (std::set<int>{3, 7}));
        EXPECT_TRUE(db.IsProjectCompleted(3));
        EXPECT_FALSE(db.IsProjectCompleted(4));
    });
}

// A damaged file of either store: the game starts from defaults and the damaged bytes stay beside the new file.
struct Damage {
    // Also becomes the last part of the test's name, where GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    // True damages the player file, false the projects file; the other store starts as a new
    // install.
    bool playerFile;
    // Called before the game has started once, so it must create the folder as well as the file.
    std::function<void(const std::string& path)> make;
};
// GoogleTest finds this by its name and argument type and uses it in messages; otherwise it would
// print the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedStore : public Stores, public ::testing::WithParamInterface<Damage> {};

// The file does not begin with SQLite's header, so it is rejected as soon as it is read.
void Garbage(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller reads it.
    std::ofstream(path, std::ios::binary) << std::string(3000, 'Z') << "not a database at all";
}

// A real database of several pages cut off after its first page.
void Truncated(const std::string& path, const char* table) {
    fs::create_directories(fs::path(path).parent_path());
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The page size comes first because it takes effect only while the database is still empty.
    std::string sql = std::string("PRAGMA page_size = 1024; CREATE TABLE ") + table +
                      (std::string(table) == "PDATA" ? " (DKEY VARCHAR (25) NOT NULL UNIQUE ON CONFLICT IGNORE, "
                                                       "DVALUE VARCHAR (25) NOT NULL);"
                                                     : " (PROJECT_ID INTEGER NOT NULL);");
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    // Enough rows to spread the table over several pages of 1024 bytes, so that the cut really
    // loses some.
    for (int i = 0; i < 400; ++i) {
        std::string insert = std::string(table) == "PDATA"
                                 ? "INSERT INTO PDATA VALUES ('key" + std::to_string(i) + "', 'a fairly long value');"
                                 : "INSERT INTO PROJECTS VALUES (" + std::to_string(i) + ");";
        sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr);
    }
    // Closed before the cut, so the connection cannot write to the file afterwards.
    sqlite3_close(db);
    // Guards the setup: if the rows fitted in one page, the cut would damage nothing and the test
    // would prove nothing.
    ASSERT_GT(fs::file_size(path), 4096u);
    // The first page holds the header and the table definitions, so the file still looks like a
    // database while the pages its table needs are gone.
    fs::resize_file(path, 1024);
}

// A healthy database that holds some other table counts as damaged, unlike one with no tables,
// which a later test expects to be finished in place.
void WithoutTable(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE SOMETHING_ELSE (A INTEGER);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST_P(DamagedStore, StartsFromDefaultsAndKeepsTheDamagedFileBesideTheNewOne) {
    const Damage& d = GetParam();
    const std::string path = d.playerFile ? PlayerDb() : ProjectsDb();
    d.make(path);
    // Taken before the start, to prove byte for byte that the file set aside is the damaged one
    // and was not altered on the way.
    const std::string damaged = ReadFile(path);
    AsOneRun([&] {
        auto& db = DatabaseManager::Instance();
        db.Init();
        EXPECT_EQ(db.GetPlayerData("dollars"), "100");
        EXPECT_TRUE(db.GetCompletedProjects().empty());
        // Shows that the projects store takes writes after the start, whichever of the two files
        // was damaged.
        db.SetProjectAsCompleted(2);
        EXPECT_EQ(game::SessionManager::Instance().Dollars(), 100);
        EXPECT_TRUE(engine::Log::Contains("error: database " + path + " is damaged"));
    });
    const std::string folder = fs::path(path).parent_path().string();
    // The ending is the fixed clock time, 22 December 2026 10:00:00. Exactly one match means the
    // file was set aside once, not again at each use.
    const auto aside = FilesStartingWith(folder, fs::path(path).filename().string() + ".damaged-20261222-100000");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(folder + "/" + aside[0]), damaged);
    // Both files are checked in each case, so damage to one store must not disturb the other.
    EXPECT_EQ(PlayerRows(PlayerDb()), NewInstallRows());
    EXPECT_EQ(ProjectRows(ProjectsDb()), std::vector<int>{2});
}

// Truncated also needs a table name, so small lambdas supply it to fit the one-argument make.
const Damage kDamages[] = {
    {"PlayerGarbage", true, Garbage},
    {"PlayerTruncated", true, [](const std::string& p) { Truncated(p, "PDATA"); }},
    {"PlayerWithoutTable", true, WithoutTable},
    {"ProjectsGarbage", false, Garbage},
    {"ProjectsTruncated", false, [](const std::string& p) { Truncated(p, "PROJECTS"); }},
    {"ProjectsWithoutTable", false, WithoutTable},
};
INSTANTIATE_TEST_SUITE_P(Files, DamagedStore, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

TEST_F(Stores, AFailedWriteIsLoggedTheGameGoesOnAndTheValueIsWrittenWithTheNextWriteThatSucceeds) {
    AsOneRun([&] {
        // Keeps the failing writes below short; each waits for the lock before it gives up.
        game::SqliteConnection::busyTimeoutMs = 50;
        // Reached before the lock is taken, so the start succeeds and only the later writes meet
        // the lock.
        auto& session = game::SessionManager::Instance();
        // Another program holds the file locked for longer than we wait: every write of ours fails.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(PlayerDb().c_str(), &other), SQLITE_OK);
        // An exclusive transaction keeps out other writers and, with a rollback journal, readers
        // too.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
        session.Dollars(640);
        session.Vek(12);
        EXPECT_EQ(session.Dollars(), 640);
        // The value comes from memory, as the file is locked and still holds the old amount.
        EXPECT_EQ(DatabaseManager::Instance().GetPlayerData("dollars"), "640");
        // Two writes failed by now, the dollars and the age, but they share one log line.
        EXPECT_EQ(LogCount("database is locked"), 1) << "the failure is logged, once";
        EXPECT_NE(DatabaseManager::Instance().SpravaPreHraca(), "") << "the player is told";
        EXPECT_EQ(DatabaseManager::Instance().SpravaPreHraca(), "") << "once";
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // The next write takes along everything that failed before, also a key whose row never got there.
        session.Vek(13);
    });
    Rows rows = PlayerRows(PlayerDb());
    // Dollars was not set again after the lock ended, so 640 can only have come along with the
    // write of the age.
    EXPECT_EQ(ValueOf(rows, "dollars"), "640");
    EXPECT_EQ(ValueOf(rows, "age"), "13");
}

// A batch (a round's credit) reaches the file whole when it ends, or not at all.
TEST_F(Stores, TheChangesOfABatchReachTheFileTogetherOrNotAtAll) {
    AsOneRun([&] {
        game::SqliteConnection::busyTimeoutMs = 50;
        auto& session = game::SessionManager::Instance();
        {
            // The batch lasts as long as this object: the changes made in its scope are written
            // when it is destroyed at the closing brace.
            DatabaseManager::Davka davka;
            session.Dollars(130);
            session.HodnotaSkladuKov(3.4f);
            session.HighScoreVZbierani(3.4f);
            // Read through a separate connection while the batch is open; 100 is still the
            // default.
            EXPECT_EQ(ValueOf(PlayerRows(PlayerDb()), "dollars"), "100") << "nothing before the batch ends";
        }
        Rows rows = PlayerRows(PlayerDb());
        EXPECT_EQ(ValueOf(rows, "dollars"), "130");
        // 3.4 has no exact float value, so the short text shows that no stray digits such as
        // 3.4000001 are stored.
        EXPECT_EQ(ValueOf(rows, "skladKov"), "3.4");
        EXPECT_EQ(ValueOf(rows, "highScoreVZbierani"), "3.4");

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(PlayerDb().c_str(), &other), SQLITE_OK);
        // An immediate transaction reserves writing for this connection but still lets others
        // read, so the batch fails when it tries to write.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
        {
            DatabaseManager::Davka davka;
            session.Dollars(160);
            session.HodnotaSkladuKov(6.8f);
        }
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        rows = PlayerRows(PlayerDb());
        // Both values are still those of the first batch. A mix such as 160 dollars with 3.4 would
        // mean that a batch can be split.
        EXPECT_EQ(ValueOf(rows, "dollars"), "130");
        EXPECT_EQ(ValueOf(rows, "skladKov"), "3.4");
        // Memory runs ahead of the file: the failed batch is not lost to the running game.
        EXPECT_EQ(session.Dollars(), 160);
    });
}

TEST_F(Stores, ABriefLockAtStartIsWaitedForAndALongOneNeverZeroesTheFile) {
    AsOneRun([] {
        auto& session = game::SessionManager::Instance();
        session.Dollars(480);
        session.PocetZodpovedanychPolicok(6);
    });
    // Another program holds the file for half a second while the game starts.
    AsOneRun([&] {
        // The child sends one byte once it has the lock and the parent blocks until it arrives.
        // Without this the game might start before the file is held and the test would pass
        // without any waiting.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        // Forked before this block touches a manager, because an SQLite connection must not be
        // carried across a fork.
        pid_t holder = ::fork();
        if (holder == 0) {
            sqlite3* other = nullptr;
            sqlite3_open(PlayerDb().c_str(), &other);
            // Setting each value to itself makes this a real write transaction without changing
            // the data.
            sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE PDATA SET DVALUE = DVALUE;", nullptr, nullptr, nullptr);
            char c = 1;
            (void)!::write(ready[1], &c, 1);
            ::usleep(500 * 1000);
            sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            ::_exit(0);
        }
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        auto& session = game::SessionManager::Instance();
        // The stored amount and not the default 100, so the start waited out the half second
        // instead of giving up.
        EXPECT_EQ(session.Dollars(), 480);
        EXPECT_EQ(session.PocetZodpovedanychPolicok(), 6);
        ::waitpid(holder, nullptr, 0);
    });
    // Held for the whole start: the game shows after a short wait, runs from a fresh player's values and says
    // so. Once the player has changed something, the file read later must not replace it: nothing is written.
    AsOneRun([&] {
        // Far shorter than the lock, which is held until after the first checks, so this start has
        // to give up waiting.
        game::SqliteConnection::startWaitMs = 50;
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(PlayerDb().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
        auto& session = game::SessionManager::Instance();
        EXPECT_EQ(session.Dollars(), 100);
        EXPECT_EQ(session.HodnotaMaxSkladuKov(), 90);
        EXPECT_NE(DatabaseManager::Instance().SpravaPreHraca().find("held by another program"), std::string::npos);
        EXPECT_EQ(DatabaseManager::Instance().SpravaPreHraca(), "");
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // 100 from the fallback plus 25 makes 125. From here on memory holds something the player
        // did, so the stored 480 may no longer be taken over.
        session.Dollars(session.Dollars() + 25);
        session.PriratajHodnotuDoSkladuPodlaTypuMaterialu(game::TypMaterialuEnum::KOV, 2.0f);
        EXPECT_EQ(session.HodnotaSkladuKov(), 2.0f);
        DatabaseManager::Instance().Tick(0);
        // A whole retry interval after the first tick, so another attempt is due, and the file is
        // free by now.
        DatabaseManager::Instance().Tick(DatabaseManager::kOpakovanie);
        EXPECT_EQ(session.Dollars(), 125) << "what the player did is not replaced";
        EXPECT_EQ(LogCount("held by another program"), 1);
        EXPECT_EQ(LogCount("this run has changed values"), 1);
        // Ending the run with unsaved changes must leave a line in the log.
        DatabaseManager::Instance().PriUkonceni();
        EXPECT_EQ(LogCount("progress not kept"), 1);
    });
    Rows rows = PlayerRows(PlayerDb());
    // Still the amount of the first run: neither the fallback 100 nor the 125 reached the file,
    // and the same holds for the 2.0 in store below.
    EXPECT_EQ(ValueOf(rows, "dollars"), "480");
    EXPECT_EQ(ValueOf(rows, "pocetZodpovedanychPolicok"), "6");
    EXPECT_EQ(ValueOf(rows, "skladKov"), "0");
}

// Both stores held by another program for the whole start: the game shows from memory at once, keeps reading
// them, and takes the player's progress over as soon as they are free, before anything was changed.
TEST_F(Stores, StoresHeldAtStartAreReadAsSoonAsTheyAreFree) {
    AsOneRun([] {
        game::SessionManager::Instance().Dollars(480);
        DatabaseManager::Instance().SetProjectAsCompleted(3);
    });
    AsOneRun([&] {
        game::SqliteConnection::startWaitMs = 50;
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(PlayerDb().c_str(), &other), SQLITE_OK);
        // Attaching the projects file to the same connection lets one transaction lock both stores
        // and release them at the same moment.
        const std::string hold = "ATTACH DATABASE '" + ProjectsDb() +
                                 "' AS p; BEGIN EXCLUSIVE; UPDATE PDATA SET DVALUE = DVALUE; "
                                 "UPDATE p.PROJECTS SET PROJECT_ID = PROJECT_ID;";
        ASSERT_EQ(sqlite3_exec(other, hold.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        const auto t0 = std::chrono::steady_clock::now();
        auto& db = DatabaseManager::Instance();
        db.Init();
        auto& session = game::SessionManager::Instance();
        // Each store may wait 50 ms, so a second leaves ample room while still catching a start
        // that waits for the lock.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1)) << "the start does not wait on";
        EXPECT_EQ(session.Dollars(), 100);
        EXPECT_FALSE(db.IsProjectCompleted(3));
        // Pending work is reported while the stores are unread, and must be cleared once they are
        // taken over.
        EXPECT_TRUE(db.CakaNaZapis());
        db.Tick(0);
        db.Tick(DatabaseManager::kOpakovanie);  // still held
        EXPECT_EQ(session.Dollars(), 100);
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        int announced = 0;
        // Subscribed only now, so that the count covers the takeover alone: going from 100 to 480
        // must be announced once.
        const auto key = game::EventManager::Instance().OnDollarsChange += [&] { ++announced; };
        // The next attempt after the failed one, again a full interval later, and the first to
        // find the files free.
        db.Tick(2 * DatabaseManager::kOpakovanie);
        EXPECT_EQ(session.Dollars(), 480);
        EXPECT_EQ(announced, 1);
        EXPECT_TRUE(db.IsProjectCompleted(3));
        EXPECT_FALSE(db.CakaNaZapis());
        // The handler refers to a local variable and must be gone before that goes out of scope.
        game::EventManager::Instance().OnDollarsChange.Unsubscribe(key);
        session.Dollars(490);
    });
    // Writing works normally after the takeover, so the later 490 replaces the stored 480.
    EXPECT_EQ(ValueOf(PlayerRows(PlayerDb()), "dollars"), "490");
    EXPECT_EQ(ProjectRows(ProjectsDb()), (std::vector<int>{3}));
}

TEST_F(Stores, ANewInstallWhoseFolderCannotBeWrittenPlaysOnTheDefaultsAndSaysSoOnce) {
    // A plain file where a folder is needed makes creating the path below it fail even for a user
    // with full rights, which a read-only folder would not.
    std::ofstream(root + "/not-a-folder") << "x";
    AsOneRun([&] {
        // Set before a manager is reached, so the stores are first opened under the path that
        // cannot exist.
        engine::Paths::SetPersistentDataPath(root + "/not-a-folder/data");
        auto& session = game::SessionManager::Instance();
        EXPECT_EQ(session.Dollars(), 100);
        EXPECT_EQ(session.HodnotaMaxSkladuKov(), 90);
        session.PriratajHodnotuDoSkladuPodlaTypuMaterialu(game::TypMaterialuEnum::KOV, 3.0f);
        EXPECT_EQ(session.HodnotaSkladuKov(), 3.0f);
        EXPECT_TRUE(DatabaseManager::Instance().GetCompletedProjects().empty());
        DatabaseManager::Instance().SetProjectAsCompleted(4);
        // Recorded in memory only, yet it counts as completed for the rest of the run.
        EXPECT_TRUE(DatabaseManager::Instance().IsProjectCompleted(4));
        EXPECT_NE(DatabaseManager::Instance().SpravaPreHraca().find("cannot be saved"), std::string::npos);
        EXPECT_EQ(DatabaseManager::Instance().SpravaPreHraca(), "");
        // Several writes follow the failed creation, but the log gets a single line.
        EXPECT_EQ(LogCount("cannot create the player data file"), 1);
    });
}

// The sign's text follows the display language: Slovak for Slovak, English otherwise.
TEST_F(Stores, TheSavingSignSpeaksThePlayersLanguage) {
    std::ofstream(root + "/not-a-folder") << "x";
    const struct {
        engine::SystemLanguage language;
        const char* fragment;
    } cases[] = {{engine::SystemLanguage::Slovak, "nedá uložiť"}, {engine::SystemLanguage::English, "will not be kept"}};
    // Each language gets its own run, because the message is handed out only once per run.
    for (const auto& c : cases) {
        AsOneRun([&] {
            engine::Paths::SetPersistentDataPath(root + "/not-a-folder/data");
            // Chosen before the store fails and before the text is fetched, so it cannot be made
            // in another language.
            game::SettingsManager::Instance().DisplayLanguage(c.language);
            DatabaseManager::Instance().Init();
            const std::string text = DatabaseManager::Instance().SpravaPreHraca();
            EXPECT_NE(text.find(c.fragment), std::string::npos) << text;
        });
    }
}

// A disk that takes no byte (a file-size limit of 0 stands in for it): the first start plays on in memory, sets
// nothing aside however often the store is used, and the next start finishes the empty file it left.
TEST_F(Stores, AFirstStartOnAFullDiskSetsNothingAsideAndTheNextStartFinishesTheFile) {
    AsOneRun([&] {
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write fails with an ordinary error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        auto& session = game::SessionManager::Instance();
        EXPECT_EQ(session.Dollars(), 100);
        // The last round sets 100 + 19 = 119, and each round is another chance to mistake the
        // unfinished file for a damaged one.
        for (int i = 0; i < 20; ++i) session.Dollars(100 + i);
        EXPECT_EQ(session.Dollars(), 119);
    });
    const std::string folder = fs::path(PlayerDb()).parent_path().string();
    EXPECT_TRUE(FilesStartingWith(folder, "player_data.db.damaged").empty());
    // 100 and not 119: nothing of the first run reached the disk, so the next start is a new
    // install.
    AsOneRun([&] { EXPECT_EQ(game::SessionManager::Instance().Dollars(), 100); });
    EXPECT_TRUE(FilesStartingWith(folder, "player_data.db.damaged").empty());
    EXPECT_TRUE(FilesStartingWith(folder, "player_projects_data.db.damaged").empty());
    EXPECT_EQ(PlayerRows(PlayerDb()), NewInstallRows());
}

// What a first start killed at the wrong moment leaves behind is finished, not set aside as damaged.
TEST_F(Stores, AStoreLeftEmptyOrWithoutTablesByAKilledFirstStartIsFinished) {
    for (bool withHeader : {false, true}) {
        SCOPED_TRACE(withHeader ? "database without tables" : "empty file");
        // Clears what the previous round created, so each case starts without files.
        fs::remove_all(dataDir);
        fs::create_directories(fs::path(PlayerDb()).parent_path());
        if (withHeader) {
            // VACUUM makes SQLite write out a database that has a valid header but no tables.
            Exec(PlayerDb(), "PRAGMA page_size = 1024; VACUUM;");
            Exec(ProjectsDb(), "PRAGMA page_size = 1024; VACUUM;");
        } else {
            // Opening and closing the stream leaves a file of zero bytes.
            std::ofstream(PlayerDb()).close();
            std::ofstream(ProjectsDb()).close();
        }
        AsOneRun([] { DatabaseManager::Instance().Init(); });
        const std::string folder = fs::path(PlayerDb()).parent_path().string();
        EXPECT_TRUE(FilesStartingWith(folder, "player_data.db.damaged").empty());
        EXPECT_TRUE(FilesStartingWith(folder, "player_projects_data.db.damaged").empty());
        EXPECT_EQ(PlayerRows(PlayerDb()), NewInstallRows());
        EXPECT_TRUE(ProjectRows(ProjectsDb()).empty());
    }
}

TEST_F(Stores, FilesRemovedDuringPlayAreRebuiltFromMemory) {
    AsOneRun([&] {
        auto& db = DatabaseManager::Instance();
        db.Init();
        // The age is not among the defaults, so finding it in the new file proves that the rebuild
        // used memory and not a fresh set of defaults.
        db.SetPlayerData("age", "20");
        db.SetProjectAsCompleted(5);
        fs::remove(PlayerDb());
        fs::remove(ProjectsDb());
        // This write and the one below are the first use of each store after its file has gone,
        // and so the moment the loss can be noticed.
        db.SetPlayerData("dollars", "120");
        db.SetProjectAsCompleted(6);
        EXPECT_TRUE(engine::Log::Contains("has disappeared"));
    });
    Rows expected = NewInstallRows();
    // Index 0 is the dollars row; the age follows the 20 defaults because it was added after them.
    expected[0].second = "120";
    expected.emplace_back("age", "20");
    EXPECT_EQ(PlayerRows(PlayerDb()), expected);
    // 5 was recorded before the file was removed and 6 after, so both the rebuild and the new
    // write are in it.
    EXPECT_EQ(ProjectRows(ProjectsDb()), (std::vector<int>{5, 6}));
}

}  // namespace
