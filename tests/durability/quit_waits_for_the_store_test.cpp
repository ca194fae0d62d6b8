// The real program, driven through its automation protocol, claims the daily gift while another program holds
// the player's save locked, and is told to quit; the lock goes 2 s after the quit was answered. The claim is in
// the file afterwards: the program's last try at its end waited for the store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/GameHarness.h"
#include "tests/support/TempStorage.h"

namespace {

class QuitWaitsForTheStore : public testsupport::TempStorage {};

TEST_F(QuitWaitsForTheStore, AClaimMadeWhileTheStoreIsLockedIsWrittenAtQuitOnceTheLockGoes) {
    testsupport::WritePlayerRows(dataDir, {{"dollars", "40"}});
    WriteFile(configDir + "/prefs.json", "{\"mozemUkazatTutorialUvodnaObrazovka\": 0}\n");
    const std::string db = dataDir + "/Databases/Player/player_data.db";

    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    std::fflush(nullptr);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::execl(BINFALL_BINARY, BINFALL_BINARY, "--headless", "--no-pixels", "--automation", "--data-dir",
                dataDir.c_str(), "--config-dir", configDir.c_str(), "--utc-now", "2026-12-22T10:00:00Z",
                "--lang", "English", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    FILE* out = ::fdopen(fromChild[0], "r");
    auto ask = [&](const std::string& command) {
        const std::string line = command + "\n";
        EXPECT_EQ(::write(toChild[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        char buf[65536];
        return std::fgets(buf, sizeof buf, out) ? std::string(buf) : std::string();
    };
    ASSERT_NE(ask(R"({"cmd":"step","seconds":3})"), "");
    ASSERT_NE(ask(R"({"cmd":"tap","name":"MapaButton"})").find("\"ok\":true"), std::string::npos);
    ask(R"({"cmd":"step","seconds":3})");
    ASSERT_NE(ask(R"({"cmd":"tap","name":"DennyDarcek"})").find("\"ok\":true"), std::string::npos);
    ask(R"({"cmd":"step","seconds":2})");

    // From here until 2 s after the quit, another program holds the file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE PDATA SET DVALUE = DVALUE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_NE(ask(R"({"cmd":"tap","name":"Potvrdit"})").find("\"ok\":true"), std::string::npos);
    ask(R"({"cmd":"step","seconds":2})");  // the claim; its write waits for the lock and fails
    const std::string session = ask(R"({"cmd":"state"})");
    EXPECT_NE(session.find("\"dollars\":140"), std::string::npos) << "the claim stands in memory";
    ASSERT_NE(ask(R"({"cmd":"quit"})"), "");
    ::usleep(2000 * 1000);
    const auto released = std::chrono::steady_clock::now();
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - released, std::chrono::seconds(5));
    ::close(toChild[1]);
    std::fclose(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto rows = testsupport::ReadPlayerRows(dataDir);
    EXPECT_EQ(rows["dollars"], "140");
    EXPECT_EQ(rows["pocetUplatneniDailyGiftu"], "1");
    EXPECT_EQ(rows["datumUplatneniaDailyGiftu"], "221226100000");
}

}  // namespace
