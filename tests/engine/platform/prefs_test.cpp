// The preference store: values survive a restart, a crash during a save leaves the old file, a failed save
// keeps the values in memory, and a damaged file is set aside so that the game starts from defaults.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "tests/support/TempStorage.h"

namespace {

using engine::Prefs;

class PrefsTest : public testsupport::TempStorage {
protected:
    std::string PrefsFile() const { return configDir + "/prefs.json"; }
    // Restart: the next use reads the file again.
    static Prefs& Restarted() {
        Prefs::Instance().Reload();
        return Prefs::Instance();
    }
    // Writes a file of about `bytes` bytes worth of values, then saves it in a child process that may only
    // write `limit` bytes per file. With `crash` the limit kills the child mid-write, as a power cut would;
    // without it the write fails as on a full disk. Returns the child's exit status.
    int SaveInChild(size_t bytes, rlim_t limit, bool crash) {
        pid_t pid = ::fork();
        if (pid == 0) {
            if (!crash) ::signal(SIGXFSZ, SIG_IGN);
            auto& p = Prefs::Instance();
            p.SetString("big", std::string(bytes, 'x'));
            rlimit lim{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &lim);
            bool ok = p.Save();
            ::_exit(ok ? 0 : 3);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
};

TEST_F(PrefsTest, ValuesSurviveARestartWithTheirTypes) {
    auto& p = Prefs::Instance();
    EXPECT_FALSE(p.HasKey("soundEnabled"));
    EXPECT_EQ(p.GetInt("soundEnabled", 7), 7);
    p.SetInt("soundEnabled", 0);
    p.SetInt("avatar", -2147483647 - 1);
    p.SetString("displayLanguage", "Slovak \"quoted\" ž");
    p.SetInt("gone", 1);
    p.DeleteKey("gone");
    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(std::filesystem::exists(PrefsFile() + ".tmp"));

    auto& q = Restarted();
    EXPECT_TRUE(q.HasKey("soundEnabled"));
    EXPECT_EQ(q.GetInt("soundEnabled", 1), 0);
    EXPECT_EQ(q.GetInt("avatar"), -2147483647 - 1);
    EXPECT_EQ(q.GetString("displayLanguage"), "Slovak \"quoted\" ž");
    EXPECT_FALSE(q.HasKey("gone"));
    // The other type reads as the default.
    EXPECT_EQ(q.GetInt("displayLanguage", 5), 5);
    EXPECT_EQ(q.GetString("avatar", "d"), "d");
}

TEST_F(PrefsTest, UnsavedValuesAreNotOnDisk) {
    Prefs::Instance().SetInt("a", 1);
    EXPECT_FALSE(Restarted().HasKey("a"));
}

TEST_F(PrefsTest, ACrashDuringSaveLeavesTheOldFile) {
    auto& p = Prefs::Instance();
    p.SetInt("musicEnabled", 1);
    ASSERT_TRUE(p.Save());
    const std::string before = ReadFile(PrefsFile());

    int status = SaveInChild(64 * 1024, 4096, /*crash=*/true);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child should have been killed mid-write";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    // The half-written temporary file is all the crash left; the real file is untouched.
    EXPECT_TRUE(std::filesystem::exists(PrefsFile() + ".tmp"));
    EXPECT_LT(std::filesystem::file_size(PrefsFile() + ".tmp"), 64u * 1024);
    EXPECT_EQ(ReadFile(PrefsFile()), before);

    auto& q = Restarted();
    EXPECT_EQ(q.GetInt("musicEnabled"), 1);
    EXPECT_FALSE(q.HasKey("big"));
    EXPECT_FALSE(engine::Log::Contains("damaged"));
    // The next save goes through and replaces the leftover.
    q.SetInt("musicEnabled", 0);
    ASSERT_TRUE(q.Save());
    EXPECT_FALSE(std::filesystem::exists(PrefsFile() + ".tmp"));
    EXPECT_EQ(Restarted().GetInt("musicEnabled", 1), 0);
}

TEST_F(PrefsTest, AFailedSaveReportsFalseAndKeepsTheOldFile) {
    auto& p = Prefs::Instance();
    p.SetInt("vibrationEnabled", 1);
    ASSERT_TRUE(p.Save());
    const std::string before = ReadFile(PrefsFile());

    int status = SaveInChild(64 * 1024, 4096, /*crash=*/false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "Save must report the failure";
    EXPECT_EQ(ReadFile(PrefsFile()), before);
    EXPECT_FALSE(std::filesystem::exists(PrefsFile() + ".tmp"));
}

TEST_F(PrefsTest, AFailedSaveIsLoggedAndTheValueStaysInMemory) {
    // The configuration "folder" is a file: nothing can be written below it.
    WriteFile(root + "/notafolder", "x");
    engine::Paths::SetConfigPath(root + "/notafolder");
    auto& p = Restarted();
    p.SetInt("soundEnabled", 0);
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(engine::Log::Contains("cannot save preferences"));
    EXPECT_EQ(p.GetInt("soundEnabled", 1), 0);
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"garbage", "\x01\x02 not json at all"},
        {"truncated", "{\n  \"soundEnabled\": 1,\n  \"displayLang"},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Clock::Set(engine::DateTime{2026, 12, 22, 9, 5, n++});
        WriteFile(PrefsFile(), c.content);
        auto& p = Restarted();
        EXPECT_FALSE(p.HasKey("soundEnabled"));
        EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
        char name[64];
        std::snprintf(name, sizeof name, "prefs.json.damaged-20261222-0905%02d", n - 1);
        ASSERT_TRUE(std::filesystem::exists(configDir + "/" + name));
        EXPECT_EQ(ReadFile(configDir + "/" + name), c.content);
        EXPECT_TRUE(engine::Log::Contains(std::string("set aside as ") + configDir + "/" + name));
        // The game goes on and saves a fresh file.
        p.SetInt("soundEnabled", 1);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(Restarted().GetInt("soundEnabled"), 1);
    }
}

TEST_F(PrefsTest, SetAsideNeverOverwritesAnEarlierCopy) {
    engine::Clock::Set(engine::DateTime{2026, 1, 2, 3, 4, 5});
    for (int i = 0; i < 2; ++i) {
        WriteFile(PrefsFile(), "oops" + std::to_string(i));
        Restarted().HasKey("x");
    }
    EXPECT_EQ(FilesStartingWith(configDir, "prefs.json.damaged"),
              (std::vector<std::string>{"prefs.json.damaged-20260102-030405", "prefs.json.damaged-20260102-030405-2"}));
    EXPECT_EQ(ReadFile(configDir + "/prefs.json.damaged-20260102-030405"), "oops0");
}

// A value of an odd type costs that one value: every other setting and tutorial flag is kept.
TEST_F(PrefsTest, OneOddValueLosesOnlyItself) {
    WriteFile(PrefsFile(),
              "{\"soundEnabled\": 1.5, \"avatar\": 4294967296, \"musicEnabled\": 0, \"displayLanguage\": \"Slovak\","
              " \"mozemUkazatTutorialProjekt\": 0, \"vibrationEnabled\": true, \"x\": [1]}");
    auto& p = Restarted();
    EXPECT_FALSE(p.HasKey("soundEnabled"));
    EXPECT_FALSE(p.HasKey("avatar"));
    EXPECT_FALSE(p.HasKey("x"));
    EXPECT_EQ(p.GetInt("musicEnabled", 7), 0);
    EXPECT_EQ(p.GetString("displayLanguage"), "Slovak");
    EXPECT_EQ(p.GetInt("mozemUkazatTutorialProjekt", 7), 0);
    EXPECT_EQ(p.GetInt("vibrationEnabled", 7), 1);
    EXPECT_TRUE(engine::Log::Contains("\"avatar\" is neither a 32-bit integer nor a text"));
    EXPECT_TRUE(FilesStartingWith(configDir, "prefs.json.damaged").empty());
}

// Something other than a regular file under the name (a FIFO would block a plain open for ever) is set aside
// at once, and the game saves a fresh file in its place.
TEST_F(PrefsTest, AFifoOrAFolderNamedLikeTheFileIsSetAsideWithoutBlocking) {
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        std::filesystem::remove_all(configDir);
        std::filesystem::create_directories(configDir);
        if (fifo)
            ASSERT_EQ(::mkfifo(PrefsFile().c_str(), 0644), 0);
        else
            std::filesystem::create_directory(PrefsFile());
        auto& p = Restarted();
        EXPECT_FALSE(p.HasKey("soundEnabled"));
        EXPECT_EQ(FilesStartingWith(configDir, "prefs.json.damaged").size(), 1u);
        EXPECT_TRUE(engine::Log::Contains("it is not a regular file"));
        p.SetInt("soundEnabled", 0);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(Restarted().GetInt("soundEnabled", 7), 0);
    }
}

}  // namespace
