// Every shipped field can be won: a bot plays each field's round through the real input path (tap the field,
// swipe cubes, close the summary, follow the camera to the next field) and reports the swaps it needed. The bot
// aims: it takes a swap that makes a run of the target material when there is one, any run otherwise.
// It plays 80 rounds (minutes of work), so it runs only when asked: BINFALL_WINNABLE=1 (and BINFALL_SEED=n for
// other boards than the harness's fixed seed).
// A swap's cascade can run on for a long while (refills may complete runs below and to the right of them, and a
// step takes about two seconds; a chain of twelve steps is seen on field 20), so the bot waits for as long as the
// board keeps changing and calls it frozen only when a busy board stands still.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "game/persistence/SessionManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RoundBot.h"
#include "tests/support/RunMoves.h"

namespace {

using testsupport::GameHarness;
using testsupport::GameTest;
using testsupport::RoundBot;
using Json = GameHarness::Json;

// Far beyond what a field should ask of a player; a field near it is not fun even when winnable.
constexpr int kMaxTahov = 150;
// No cascade step leaves the board unchanged this long (a flight, one column exchange or a fade is under a second).
constexpr double kBezZmenyNajviac = 5.0;
// A cascade chain longer than this is a fault of its own, even if the board still moves.
constexpr double kKaskadaNajviac = 180.0;

enum class Cakanie { Pripravene, Koniec, Zamrznute, PrilisDlho };

class MapWinnableTest : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    bool KoloPripravene() {
        Json r = game.Round();
        return r.is_object() && r["shown"].get<bool>() && r["input"].get<bool>() && !r["busy"].get<bool>();
    }

    // Steps until the board waits for the player or the round is over; a busy board whose cells and percentage
    // stand still for kBezZmenyNajviac seconds is frozen.
    Cakanie DockajNaHraca() {
        std::string posledny;
        double bezZmeny = 0, spolu = 0;
        const double krok = 1.0 / 60;
        while (spolu < kKaskadaNajviac) {
            if (KoloPripravene()) return Cakanie::Pripravene;
            Json r = game.Round();
            if (r["over"].get<bool>()) return Cakanie::Koniec;
            // A quiet board with input off waits on something else (a notice, a screen change); that wait is
            // bounded as a whole below, and is no freeze of the board.
            std::string teraz = r["board"].dump() + r["percent"].dump();
            bezZmeny = r["busy"].get<bool>() && teraz == posledny ? bezZmeny + krok : 0;
            if (bezZmeny >= kBezZmenyNajviac) return Cakanie::Zamrznute;
            posledny = std::move(teraz);
            game.StepFrames(1);
            spolu += krok;
        }
        return Cakanie::PrilisDlho;
    }

    // One swap; false when the board shows none (the game re-deals a dead board by itself).
    bool Tah(const std::string& ciel) {
        Json r = game.Round();
        RoundBot::Grid g = RoundBot::BoardOf(r);
        auto tahy = testsupport::RunMoves(g);
        if (tahy.empty()) return false;
        auto vybrany = tahy.front();
        for (const auto& t : tahy) {
            RoundBot::Grid h = g;
            std::swap(h[t[0]][t[1]], h[t[2]][t[3]]);
            const bool prvy = testsupport::StojiVRade(h, t[0], t[1]) && h[t[0]][t[1]] == ciel;
            const bool druhy = testsupport::StojiVRade(h, t[2], t[3]) && h[t[2]][t[3]] == ciel;
            if (prvy || druhy) {
                vybrany = t;
                break;
            }
        }
        testsupport::BotMove m{{vybrany[0], vybrany[1]}, {vybrany[2], vybrany[3]}};
        auto [x, y] = RoundBot::CentreOf(r, m.from);
        return game.SwipeAt(x, y, m.Direction());
    }

    // Plays field n from the map to its summary's close; the swaps it took, or -1.
    int HrajPole(int n) {
        // The camera's flight from the field before has ended when the marker stands here and input is back.
        game.StepUntil([this, n] { return game.State()["map"]["marker"] == n; }, 10);
        game.StepUntilIdle(10);
        if (!game.Tap(std::to_string(n))) {
            ADD_FAILURE() << "field " << n << ": " << game.LastError();
            return -1;
        }
        if (!game.StepUntil([this] { return KoloPripravene(); }, 10)) {
            ADD_FAILURE() << "field " << n << " did not start its round";
            return -1;
        }
        const std::string ciel = game.Round()["target"]["material"].get<std::string>();
        int tahov = 0;
        while (!game.Round()["over"].get<bool>() && tahov < kMaxTahov) {
            const Cakanie c = DockajNaHraca();
            if (c == Cakanie::Koniec) break;
            if (c != Cakanie::Pripravene) {
                ADD_FAILURE() << "field " << n << " after " << tahov << " swaps: "
                              << (c == Cakanie::Zamrznute ? "the busy board stood still for "
                                                          : "the cascade still ran after ")
                              << (c == Cakanie::Zamrznute ? kBezZmenyNajviac : kKaskadaNajviac) << " s";
                break;
            }
            if (Tah(ciel)) ++tahov;
            game.StepFrames(2);
        }
        if (!game.Round()["over"].get<bool>()) {
            Json r = game.Round();
            ADD_FAILURE() << "field " << n << " not won in " << tahov << " swaps: " << r["percent"] << " busy "
                          << r["busy"] << " input " << r["input"] << " shown " << r["shown"] << " board " << r["board"];
            return -1;
        }
        if (!game.StepUntil([this] { return game.IsShown("Pokracovat"); }, 15) || !game.StepUntilIdle(10) ||
            !game.Tap("Pokracovat")) {
            ADD_FAILURE() << "field " << n << ": the summary did not come or close";
            return -1;
        }
        // The summary leaves and the camera flies on to the next field.
        game.StepUntilIdle(10);
        return tahov;
    }
};

TEST_P(MapWinnableTest, EveryFieldOfTheLevelIsWonByAnAimingBot) {
    if (!std::getenv("BINFALL_WINNABLE")) GTEST_SKIP() << "set BINFALL_WINNABLE=1 to play every field";
    const int level = GetParam();
    testsupport::BootOptions o;
    if (const char* seed = std::getenv("BINFALL_SEED")) o.seed = static_cast<std::uint32_t>(std::stoul(seed));
    testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", std::to_string(16 * (level - 1))}});
    BootGame(o);
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    std::ostringstream riadok;
    riadok << "level " << level << " swaps per field:";
    for (int n = 16 * (level - 1) + 1; n <= 16 * level; ++n) {
        const int tahov = HrajPole(n);
        ASSERT_GE(tahov, 0);
        EXPECT_EQ(game::SessionManager::Instance().PocetZodpovedanychPolicok(), n);
        riadok << " " << n << ":" << tahov;
    }
    std::cout << riadok.str() << std::endl;
    RecordProperty("swaps", riadok.str());
}

INSTANTIATE_TEST_SUITE_P(Shipped, MapWinnableTest, ::testing::Range(1, 6),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
