// Another program holds the player's save locked from before a round's end: the credit waits in memory with the
// saving sign up, is tried again every few seconds while the game runs, and once more at quit (waiting for the
// lock); only a lock that outlasts that wait loses it, with one log line saying what was not kept.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "game/persistence/DatabaseManager.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/Sqlite.h"
#include "tests/support/FieldPlayer.h"
#include "tests/support/GameHarness.h"

namespace {

using testsupport::FieldPlayer;
using testsupport::GameTest;

// A second process that holds the file: 'L' takes an exclusive lock, 'U' lets it go at once, 'D' after
// `delayMs`. Each command is answered with one byte once done.
class Holder {
public:
    Holder(const std::string& path, int delayMs) {
        int c[2], a[2];
        EXPECT_EQ(::pipe(c), 0);
        EXPECT_EQ(::pipe(a), 0);
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(c[1]);
            ::close(a[0]);
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            for (char cmd; ::read(c[0], &cmd, 1) == 1;) {
                if (cmd == 'L')
                    sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE PDATA SET DVALUE = DVALUE;", nullptr, nullptr, nullptr);
                if (cmd == 'D') ::usleep(static_cast<useconds_t>(delayMs) * 1000);
                if (cmd == 'U' || cmd == 'D') sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
                (void)!::write(a[1], &cmd, 1);
            }
            sqlite3_close(db);
            ::_exit(0);
        }
        ::close(c[0]);
        ::close(a[1]);
        cmd_ = c[1];
        ack_ = a[0];
    }
    ~Holder() {
        ::close(cmd_);
        ::close(ack_);
        ::waitpid(pid_, nullptr, 0);
    }
    void Send(char cmd) { EXPECT_EQ(::write(cmd_, &cmd, 1), 1); }
    void Wait() {
        char got = 0;
        EXPECT_EQ(::read(ack_, &got, 1), 1);
    }

private:
    pid_t pid_ = -1;
    int cmd_ = -1, ack_ = -1;
};

class LockedStore : public GameTest {
protected:
    std::string PlayerDb() const { return dataDir + "/Databases/Player/player_data.db"; }

    // In a child: boots, starts field 2 and wins it while the holder has the file locked; `then` follows.
    void WinFieldWhileLocked(Holder& holder, const std::function<void()>& then) {
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            try {
                PlayLocked(holder, then);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            std::fflush(nullptr);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game's run failed (see above)";
    }
    void PlayLocked(Holder& holder, const std::function<void()>& then) {
        {
            game::SqliteConnection::busyTimeoutMs = 200;
            BootGame();
            FieldPlayer player{game};
            EXPECT_TRUE(game.StepUntilIdle());
            EXPECT_TRUE(game.Tap("MapaButton")) << game.LastError();
            EXPECT_TRUE(game.StepUntilIdle());
            EXPECT_TRUE(game.Tap("2")) << game.LastError();
            if (game.StepUntil([&] { return player.NoticeShown("material"); }, 1.5)) {
                EXPECT_TRUE(player.Confirm("material"));
            }
            EXPECT_TRUE(player.Confirm("pole"));
            holder.Send('L');
            holder.Wait();
            EXPECT_GE(player.PlayRound(), 0);
            EXPECT_EQ(game::SessionManager::Instance().PocetZodpovedanychPolicok(), 2);
            game.Step(0.5);
            EXPECT_TRUE(game.IsShown("UkladanieTabula")) << "the player is told the round waits to be saved";
            // Tries while running fail as long as the lock is held, and the sign stays.
            game.Step(2 * game::DatabaseManager::kOpakovanie + 0.5);
            EXPECT_TRUE(game.IsShown("UkladanieTabula"));
            EXPECT_TRUE(game::DatabaseManager::Instance().CakaNaZapis());
            then();
        }
    }
    void Seed() { testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", "1"}, {"dollars", "10"}}); }
};

TEST_F(LockedStore, ALockHeldUntilTwoSecondsAfterQuitKeepsTheRound) {
    Seed();
    Holder holder(PlayerDb(), 2000);
    WinFieldWhileLocked(holder, [&] {
        holder.Send('D');
        const auto t0 = std::chrono::steady_clock::now();
        // What the program does when it ends.
        game::DatabaseManager::Instance().PriUkonceni();
        EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1500)) << "waited for the lock";
        EXPECT_FALSE(engine::Log::Contains("progress not kept"));
        holder.Wait();
    });
    auto rows = testsupport::ReadPlayerRows(dataDir);
    EXPECT_EQ(rows["pocetZodpovedanychPolicok"], "2");
    EXPECT_NE(rows["dollars"], "10") << "the field's reward";
}

TEST_F(LockedStore, ALockLetGoWhileTheGameRunsIsFollowedByTheWriteWithinSeconds) {
    Seed();
    Holder holder(PlayerDb(), 0);
    WinFieldWhileLocked(holder, [&] {
        holder.Send('U');
        holder.Wait();
        // No change of the player's is needed for it to be written.
        game.Step(game::DatabaseManager::kOpakovanie + 0.5);
        EXPECT_EQ(testsupport::ReadPlayerRows(dataDir)["pocetZodpovedanychPolicok"], "2");
        game.Step(0.5);
        EXPECT_FALSE(game.IsShown("UkladanieTabula")) << "the sign goes once it is saved";
    });
    EXPECT_EQ(testsupport::ReadPlayerRows(dataDir)["pocetZodpovedanychPolicok"], "2");
}

TEST_F(LockedStore, ALockOutlastingTheLastWaitIsGivenUpWithOneLineAndNothingTorn) {
    Seed();
    Holder holder(PlayerDb(), 1500);
    WinFieldWhileLocked(holder, [&] {
        game::SqliteConnection::quitWaitMs = 300;
        holder.Send('D');
        game::DatabaseManager::Instance().PriUkonceni();
        int lines = 0;
        for (const auto& l : engine::Log::Lines())
            if (l.find("progress not kept") != std::string::npos) {
                ++lines;
                EXPECT_NE(l.find("pocetZodpovedanychPolicok = 2"), std::string::npos) << l;
            }
        EXPECT_EQ(lines, 1);
        holder.Wait();
    });
    auto rows = testsupport::ReadPlayerRows(dataDir);
    EXPECT_EQ(rows["pocetZodpovedanychPolicok"], "1");
    EXPECT_EQ(rows["dollars"], "10");
}

}  // namespace
