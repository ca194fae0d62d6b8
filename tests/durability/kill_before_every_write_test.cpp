// The game ended just before each change SQLite makes to the save files during one player action, every one
// in turn: a warehouse upgrade, a material paid to a project, a project realised, the daily gift, a won
// field's round and a first start. Each run is a child process of the real game (booted on the null backend,
// driven through its input path) that is ended at the N-th write, sync, truncation or deletion. The saves are
// then opened as the next start opens them, and must hold what a clean stop before or after the whole action
// holds: never the dollars without the upgrade, the payment or the project, the stock without its flag, the
// gift's date without its dollars and count, nor part of a round's credit.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "KillVfs.h"
#include "game/core/GVGameObj.h"
#include "tests/scenarios/economy_fixture.h"
#include "tests/support/FieldPlayer.h"

namespace {

namespace fs = std::filesystem;
using economytest::Json;
using testsupport::GameHarness;

// The saves as the next start sees them.
struct Saves {
    std::map<std::string, std::string> rows;  // PDATA
    std::vector<int> projects;                // PROJECTS, sorted
    bool playerTable = false, projectsTable = false;
    bool operator==(const Saves& o) const { return rows == o.rows && projects == o.projects; }
};

std::string Describe(const Saves& s) {
    std::string out;
    for (const auto& [k, v] : s.rows) out += k + "=" + v + " ";
    out += "| projects:";
    for (int id : s.projects) out += " " + std::to_string(id);
    return out;
}

// Opened read-write, as the game opens them: a journal left by the kill is rolled back (or, once its commit
// went through, let go) exactly as the next start would.
bool ReadTable(const std::string& path, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    if (!fs::exists(path)) return false;
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
            ok = true;
            while (sqlite3_step(s) == SQLITE_ROW) row(s);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return ok;
}

class KillBeforeEveryWrite : public economytest::EconomyTest {
protected:
    using Step = std::function<void(GameHarness&)>;

    std::string PlayerDb() const { return dataDir + "/Databases/Player/player_data.db"; }
    std::string ProjectsDb() const { return dataDir + "/Databases/Player/player_projects_data.db"; }

    Saves Read() const {
        Saves s;
        s.playerTable = ReadTable(PlayerDb(), "SELECT DKEY, DVALUE FROM PDATA;", [&](sqlite3_stmt* st) {
            s.rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        });
        s.projectsTable = ReadTable(ProjectsDb(), "SELECT PROJECT_ID FROM PROJECTS;",
                                    [&](sqlite3_stmt* st) { s.projects.push_back(sqlite3_column_int(st, 0)); });
        std::sort(s.projects.begin(), s.projects.end());
        return s;
    }

    // The folders as they are now become what every run starts from.
    void KeepAsStart() {
        fs::remove_all(root + "/start");
        fs::create_directories(root + "/start");
        if (fs::exists(dataDir)) fs::copy(dataDir, root + "/start/data", fs::copy_options::recursive);
        if (fs::exists(configDir)) fs::copy(configDir, root + "/start/config", fs::copy_options::recursive);
    }
    void BackToStart() {
        fs::remove_all(dataDir);
        fs::remove_all(configDir);
        if (fs::exists(root + "/start/data")) fs::copy(root + "/start/data", dataDir, fs::copy_options::recursive);
        if (fs::exists(root + "/start/config"))
            fs::copy(root + "/start/config", configDir, fs::copy_options::recursive);
    }

    // One run of the game from the start folders: boots (unless the boot is the action), runs `before`, arms
    // the kill at the killAt-th change (0: none), runs the action, exits. Returns the child's exit code.
    int Run(int killAt, const Step& before, const Step& action, bool bootIsTheAction = false) {
        BackToStart();
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            durability::InstallKillVfs();
            if (bootIsTheAction) durability::ArmKill(killAt);
            BootGame();
            if (!bootIsTheAction) {
                if (before) before(game);
                durability::ArmKill(killAt);
                if (action) action(game);
            }
            durability::ArmKill(0);
            std::fflush(nullptr);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Every kill point of the action, in turn; each leaves the saves before or after the whole action.
    // Returns how many kill points there were.
    int EveryKillPoint(const Step& before, const Step& action) {
        EXPECT_EQ(Run(0, before, nullptr), 0) << "the run up to the action fails by itself";
        const Saves vorher = Read();
        EXPECT_EQ(Run(0, before, action), 0) << "the action fails by itself";
        const Saves nachher = Read();
        EXPECT_FALSE(vorher == nachher) << "the action changes nothing in the saves";
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE("ended before change " + std::to_string(n));
            const int code = Run(n, before, action);
            if (code == 0) break;  // the action made fewer changes than n
            EXPECT_EQ(code, durability::kKilledExitCode);
            const Saves s = Read();
            EXPECT_TRUE(s == vorher || s == nachher) << "torn:\n  found  " << Describe(s) << "\n  before "
                                                     << Describe(vorher) << "\n  after  " << Describe(nachher);
            if (n > 400 || ::testing::Test::HasFailure()) break;
        }
        return n - 1;
    }

    bool TapPathIn(GameHarness& g, const std::string& path) {
        Json a = g.Command({{"cmd", "tap"}, {"path", path}});
        if (!a.value("ok", false)) {
            ADD_FAILURE() << path << ": " << a.dump();
            return false;
        }
        g.StepFrames(a.value("frames", 0));
        return true;
    }
    void OnTheMap(GameHarness& g) {
        ASSERT_TRUE(g.StepUntilIdle());
        ASSERT_TRUE(g.Tap("MapaButton")) << g.LastError();
        ASSERT_TRUE(g.StepUntilIdle());
    }
    // Project 1 as content has it (paper and bio, 50 dollars), on the map with its summary open.
    void ProjectOpen(GameHarness& g) {
        OnTheMap(g);
        PostavProjekt("1_0");
        g.StepFrames(2);
        ASSERT_TRUE(g.Tap("1_0")) << g.LastError();
        ASSERT_TRUE(g.StepUntilIdle());
        ASSERT_TRUE(g.WindowOpen("projektSumar"));
    }

    static constexpr const char* kRows = "Canvas/ProjektSumarObrazovka/Panel/Materialy/";
};

TEST_F(KillBeforeEveryWrite, AWarehouseUpgrade) {
    testsupport::WritePlayerRows(dataDir, {{"dollars", "120"}, {"skladPlast", "4"}});
    KeepAsStart();
    const int points = EveryKillPoint(
        [&](GameHarness& g) {
            ASSERT_TRUE(g.StepUntilIdle());
            ASSERT_TRUE(g.Tap("SkladButton")) << g.LastError();
            ASSERT_TRUE(g.StepUntilIdle());
        },
        [&](GameHarness& g) {
            TapPathIn(g, "Canvas/SkladObrazovka/Kose/KosPlast/UpgradeIkona/UpgradeButton");
            g.StepFrames(2);
        });
    EXPECT_GE(points, 3);
    RecordProperty("killPoints", points);
}

TEST_F(KillBeforeEveryWrite, AMaterialPaidToAProject) {
    testsupport::WritePlayerRows(dataDir, {{"dollars", "120"}, {"skladPapier", "3"}, {"skladBio", "2"}});
    KeepAsStart();
    const int points = EveryKillPoint([&](GameHarness& g) { ProjectOpen(g); },
                                      [&](GameHarness& g) {
                                          TapPathIn(g, std::string(kRows) + "Material1/Drievko");
                                          g.StepFrames(2);
                                      });
    EXPECT_GE(points, 3);
    RecordProperty("killPoints", points);
}

TEST_F(KillBeforeEveryWrite, AProjectRealised) {
    testsupport::WritePlayerRows(dataDir, {{"dollars", "120"}, {"skladPapier", "3"}, {"skladBio", "2"}});
    KeepAsStart();
    const int points = EveryKillPoint(
        [&](GameHarness& g) {
            ProjectOpen(g);
            TapPathIn(g, std::string(kRows) + "Material1/Drievko");
            TapPathIn(g, std::string(kRows) + "Material2/Drievko");
            ASSERT_TRUE(g.State()["project"]["realisable"].get<bool>());
        },
        [&](GameHarness& g) {
            ASSERT_TRUE(g.Tap("Realizovat")) << g.LastError();
            ASSERT_TRUE(g.StepUntilIdle());
        });
    // Both files take part: more points than a write to one of them alone.
    EXPECT_GE(points, 6);
    RecordProperty("killPoints", points);
}

TEST_F(KillBeforeEveryWrite, TheDailyGift) {
    testsupport::WritePlayerRows(dataDir, {{"dollars", "40"}, {"pocetUplatneniDailyGiftu", "2"}});
    KeepAsStart();
    const int points = EveryKillPoint(
        [&](GameHarness& g) {
            OnTheMap(g);
            ASSERT_TRUE(g.Tap("DennyDarcek")) << g.LastError();
            ASSERT_TRUE(g.StepUntilIdle());
            ASSERT_TRUE(g.WindowOpen("modalDailyGiftOznam"));
        },
        [&](GameHarness& g) {
            ASSERT_TRUE(g.Tap("Potvrdit")) << g.LastError();
            ASSERT_TRUE(g.StepUntilIdle());
        });
    EXPECT_GE(points, 3);
    RecordProperty("killPoints", points);
}

TEST_F(KillBeforeEveryWrite, AWonFieldsRound) {
    testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", "1"}, {"dollars", "10"}});
    KeepAsStart();
    const int points = EveryKillPoint(
        [&](GameHarness& g) {
            testsupport::FieldPlayer player{g};
            OnTheMap(g);
            ASSERT_TRUE(g.Tap("2")) << g.LastError();
            if (g.StepUntil([&] { return player.NoticeShown("material"); }, 1.5)) {
                ASSERT_TRUE(player.Confirm("material"));
            }
            ASSERT_TRUE(player.Confirm("pole"));
        },
        [&](GameHarness& g) {
            testsupport::FieldPlayer player{g};
            ASSERT_GE(player.PlayRound(), 0);
            g.StepFrames(2);
        });
    EXPECT_GE(points, 3);
    RecordProperty("killPoints", points);
}

// A first start ended anywhere: what it leaves is nothing, or every default row; the next start then holds a
// new player's saves with nothing set aside as damaged.
TEST_F(KillBeforeEveryWrite, AFirstStart) {
    KeepAsStart();
    ASSERT_EQ(Run(0, nullptr, nullptr, true), 0);
    const Saves fresh = Read();
    ASSERT_EQ(fresh.rows.size(), 20u);
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE("ended before change " + std::to_string(n));
        const int code = Run(n, nullptr, nullptr, true);
        if (code == 0) break;
        ASSERT_EQ(code, durability::kKilledExitCode);
        const Saves s = Read();
        EXPECT_TRUE(s.rows.empty() || s.rows == fresh.rows) << Describe(s);
        EXPECT_TRUE(s.projects.empty());
        // The next start, from what the kill left.
        KeepAsStart();
        ASSERT_EQ(Run(0, nullptr, nullptr), 0);
        EXPECT_TRUE(Read() == fresh) << Describe(Read());
        const std::string folder = fs::path(PlayerDb()).parent_path().string();
        EXPECT_TRUE(FilesStartingWith(folder, "player_data.db.damaged").empty());
        EXPECT_TRUE(FilesStartingWith(folder, "player_projects_data.db.damaged").empty());
        fs::remove_all(root + "/start");
        fs::create_directories(root + "/start");
        if (::testing::Test::HasFailure() || n > 400) break;
    }
    EXPECT_GE(n - 1, 3);
    RecordProperty("killPoints", n - 1);
}

}  // namespace
