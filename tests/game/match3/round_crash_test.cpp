// A round's credit under SIGKILL: a child process plays timed rounds on the real round screen, one after
// another, and is killed at random moments (many of them while a round is being booked). After every kill both
// store files pass SQLite's integrity check, no stored value has gone backwards, and the round in flight is in
// the file whole or not at all. scripts/crashtest.py does the same with the real program, for longer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "game/core/GV.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/match3/Match3Back.h"
#include "screens_fixture.h"
#include "tests/support/GameHarness.h"

namespace screentest {
namespace {

using game::TypMaterialuEnum;

const TypMaterialuEnum kMaterials[] = {TypMaterialuEnum::KOV, TypMaterialuEnum::PAPIER, TypMaterialuEnum::SKLO,
                                       TypMaterialuEnum::BIO, TypMaterialuEnum::PLAST};
const char* const kStockKeys[] = {"skladKov", "skladPapier", "skladSklo", "skladBio", "skladPlast"};

std::string Check(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Read-write, as the sqlite3 tool opens it: a hot journal left by the kill is rolled back first.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

class RoundCrash : public ScreensTest {
protected:
    // The child: rounds until it is killed. Before each end it reports the round's number and, per material,
    // the stock before the credit and after it; after the credit it reports the number again.
    [[noreturn]] void PlayRoundsAndReport(int fd) {
        Build();
        auto* settings = &scene->CreateRoot("Nastavenia").AddComponent<game::HernaDoskaSettingsGO>();
        settings->jeNaCas = true;
        settings->jeNaPocet = false;
        settings->existujeHlavnyMaterial = false;
        for (auto m : kMaterials) settings->herneMaterialy.push_back({m, false, true, {}, {}, {}});
        settings->UpdatniNastavenia();
        auto& session = game::SessionManager::Instance();
        for (int i = 0;; ++i) {
            summary->SetActive(false);
            round->SetActive(true);
            game::Match3Back::skript->SetGameType(game::Match3GameType::QUICK);
            game::HernaDoskaGO::Skript->NastavHru(nullptr, settings);
            Step(kFrame);
            std::ostringstream line;
            line << "R " << i;
            for (int k = 0; k < 5; ++k) {
                const int cubes = k == 0 ? 1 + i % 7 : 1;
                for (int c = 0; c < cubes; ++c) game::HernaDoskaGO::Skript->PriratajMatchnutuHodnotu(kMaterials[k]);
                const float before = session.Sklad(kMaterials[k]);
                const float kg = game::GV::Instance().StotinyKilNaKocku(kMaterials[k]) * cubes / 100.0f;
                line << ' ' << before << ' ' << std::min(before + kg, session.MaxSklad(kMaterials[k]));
            }
            line << '\n';
            const std::string r = line.str();
            (void)!::write(fd, r.data(), r.size());
            game::Match3KoloGO::Skript()->SetTimeCounter(0.001f);
            while (!game::Match3KoloGO::Skript()->JeKoniec()) Step(kFrame);
            const std::string d = "D " + std::to_string(i) + "\n";
            (void)!::write(fd, d.data(), d.size());
        }
    }
};

TEST_F(RoundCrash, AKilledRoundIsBookedWholeOrNotAtAllAndNothingGoesBackwards) {
    std::mt19937 rng(17);
    std::map<std::string, double> last;  // the stored values after the previous run
    int kills = 0, midBooking = 0;
    const std::string playerDb = dataDir + "/Databases/Player/player_data.db";
    const std::string projectsDb = dataDir + "/Databases/Player/player_projects_data.db";
    for (int run = 0; run < 24; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        std::fflush(nullptr);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFd[0]);
            PlayRoundsAndReport(pipeFd[1]);
        }
        ::close(pipeFd[1]);
        // Half the kills wait for a round's end to begin and strike within a few milliseconds; the others at
        // any moment of the child's life.
        const bool aimed = run % 2 == 0;
        std::string got;
        char buf[4096];
        int lines = 0, wantLines = 1 + static_cast<int>(rng() % 6);
        while (aimed && lines < wantLines) {
            ssize_t n = ::read(pipeFd[0], buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
            lines = static_cast<int>(std::count(got.begin(), got.end(), 'R'));
        }
        ::usleep(aimed ? rng() % 4000 : 50000 + rng() % 400000);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ++kills;
        for (ssize_t n; (n = ::read(pipeFd[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
        ::close(pipeFd[0]);
        if (!std::filesystem::exists(playerDb)) continue;  // killed before the store was made

        ASSERT_EQ(Check(playerDb), "ok");
        if (std::filesystem::exists(projectsDb)) {
            ASSERT_EQ(Check(projectsDb), "ok");
        }
        const auto rows = testsupport::ReadPlayerRows(dataDir);
        for (const auto& [key, before] : last) {
            ASSERT_TRUE(rows.count(key)) << key;
            EXPECT_GE(std::stod(rows.at(key)) + 1e-4, before) << key << " went backwards";
        }
        // The last round reported: booked whole or not at all.
        std::istringstream in(got);
        std::string kind, lastR;
        int lastRound = -1, lastDone = -1;
        for (std::string l; std::getline(in, l);) {
            std::istringstream li(l);
            int n = 0;
            li >> kind >> n;
            if (kind == "R") lastRound = n, lastR = l;
            if (kind == "D") lastDone = n;
        }
        if (lastRound >= 0) {
            std::istringstream li(lastR);
            int n = 0;
            li >> kind >> n;
            int atBefore = 0, atAfter = 0;
            for (int k = 0; k < 5; ++k) {
                double before = 0, after = 0;
                li >> before >> after;
                const double stored = rows.count(kStockKeys[k]) ? std::stod(rows.at(kStockKeys[k])) : 0;
                atBefore += std::fabs(stored - before) < 1e-3;
                atAfter += std::fabs(stored - after) < 1e-3;
            }
            if (lastDone == lastRound) {
                EXPECT_EQ(atAfter, 5) << "round " << lastRound << " ended but is not booked whole";
            } else {
                ++midBooking;
                EXPECT_TRUE(atBefore == 5 || atAfter == 5) << "round " << lastRound << " booked in part: " << atBefore
                                                           << " materials before, " << atAfter << " after";
            }
        }
        last.clear();
        for (const auto& [key, value] : rows)
            if (key.rfind("sklad", 0) == 0 || key == "highScoreVZbierani") last[key] = std::stod(value);
    }
    EXPECT_EQ(kills, 24);
    RecordProperty("killsDuringARoundsEnd", midBooking);
}

}  // namespace
}  // namespace screentest
