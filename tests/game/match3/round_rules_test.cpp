// The round on the round screen: what the bins count and weigh, the percentage of a field's target, crediting
// the warehouse and the high score (read back from the player-data file), the clock of a timed round, the
// summary of each kind of round, and leaving by the back key.
#include <gtest/gtest.h>

#include <random>

#include "engine/ui/Graphic.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/match3/Match3Back.h"
#include "game/match3/SumarMatch3GO.h"
#include "game/shell/SceneManager.h"
#include "screens_fixture.h"
#include "tests/support/GameHarness.h"

namespace screentest {
namespace {

using game::TypMaterialuEnum;

// Each test gets a fresh Build with one settings component, then drives a round by hand.
// StartRound configures the board, Clear feeds the tally without playing a swap, and the screens
// or the player file are read afterwards. The expectations rest on weights per cube: 0.1 kg for
// KOV and 0.01 kg for PAPIER, so 34 and 7 cubes give 3.4 kg and 0.07 kg.
class RoundTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Build has to run before the settings object is created, because it is what sets `scene`,
        // which is null until then.
        Build();
        settings = &scene->CreateRoot("Nastavenia").AddComponent<game::HernaDoskaSettingsGO>();
    }

    // A round of the given materials set up on the round screen as a field or the quick game starts it.
    void StartRound(std::vector<TypMaterialuEnum> materials, bool timed, TypMaterialuEnum target = {},
                    float targetKg = 0, int reward = 0, int width = 7, int height = 8) {
        // The two kinds of round exclude each other: `timed` switches off the amount flags and the
        // main material. In a timed round target, targetKg and reward have no effect, since the
        // target becomes NEZNAMY and the board is given no field.
        settings->sirkaDosky = width;
        settings->vyskaDosky = height;
        settings->jeNaCas = timed;
        settings->jeNaPocet = !timed;
        settings->existujeHlavnyMaterial = !timed;
        settings->vyhernyMaterial = timed ? TypMaterialuEnum::NEZNAMY : target;
        // The list is emptied first so that a second StartRound in one test does not add to the
        // materials of the first. Its order decides the bins: the first material lands in Kos1,
        // the second in Kos2.
        settings->herneMaterialy.clear();
        for (auto m : materials) settings->herneMaterialy.push_back({m, false, true, {}, {}, {}});
        settings->UpdatniNastavenia();
        // The board receives a pointer to this field, so it lives in the fixture and stays valid
        // after StartRound returns.
        field = game::NastaveniePola{1, targetKg, reward};
        round->SetActive(true);
        game::Match3Back::skript->SetGameType(timed ? game::Match3GameType::QUICK : game::Match3GameType::MAP);
        game::HernaDoskaGO::Skript->NastavHru(timed ? nullptr : &field, settings);
    }

    // n cleared cubes of a material, as the board reports them.
    void Clear(TypMaterialuEnum m, int n) {
        for (int i = 0; i < n; ++i) game::HernaDoskaGO::Skript->PriratajMatchnutuHodnotu(m);
    }
    game::Match3KoloGO& Round() { return *game::Match3KoloGO::Skript(); }
    // Down, a move to half of `d` and the release at the full `d` each get a frame of their own,
    // so the game sees a drag under way before the finger lifts.
    void Flick(engine::Vec2 p, engine::Vec2 d) {
        auto& in = engine::Input::Instance();
        in.Push(engine::PointerEvent{engine::PointerEvent::Type::Down, 0, p});
        Step(kFrame);
        in.Push(engine::PointerEvent{engine::PointerEvent::Type::Move, 0, p + d * 0.5f});
        Step(kFrame);
        in.Push(engine::PointerEvent{engine::PointerEvent::Type::Up, 0, p + d});
        Step(kFrame);
    }
    // The file is read anew on each call, so take the rows after the step that should have saved
    // them; an earlier map does not follow later changes.
    std::map<std::string, std::string> Rows() { return testsupport::ReadPlayerRows(dataDir); }

    game::HernaDoskaSettingsGO* settings = nullptr;
    game::NastaveniePola field;
};

struct TargetCase {
    const char* name;
    TypMaterialuEnum material;
    float targetKg;
    int cubes;
    // Compared as the whole label text, so the space after the percent sign counts.
    const char* percentage;
    bool won;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class FieldTarget : public RoundTest, public ::testing::WithParamInterface<TargetCase> {};

// Reaching the target does not end the round by itself here: the cubes are cleared, the label is
// read, and only then is the round evaluated. A balance of 100 and a reward of 25 tell the
// outcomes apart, 125 for a won field and 100 for one still being played.
TEST_P(FieldTarget, TheBoardAtRestEndsTheRoundOnlyAtAHundredPercent) {
    const TargetCase& c = GetParam();
    auto& session = game::SessionManager::Instance();
    session.Dollars(100);
    StartRound({c.material, TypMaterialuEnum::KOV, TypMaterialuEnum::SKLO}, false, c.material, c.targetKg, 25);
    Step(0.1f);
    Clear(c.material, c.cubes);
    EXPECT_EQ(Text("PercentaSplnenia"), c.percentage);
    Round().VyhodnotHru(false);
    // Two seconds leave time for a summary to appear, so its absence in the losing cases means
    // more than that it was checked too early.
    Step(2);
    EXPECT_EQ(summary->ActiveInHierarchy(), c.won);
    EXPECT_EQ(session.PocetZodpovedanychPolicok(), c.won ? 1 : 0);
    EXPECT_EQ(session.Dollars(), c.won ? 125 : 100);
    auto rows = Rows();
    EXPECT_EQ(rows["dollars"], c.won ? "125" : "100");
    // Below the target the player has to be able to go on, so the evaluation must leave input
    // switched on.
    if (!c.won) {
        EXPECT_TRUE(InputOn());
    }
}

// The cases sit on both sides of the limit. 99 paper cubes weigh 0.99 kg of 1 kg, which is 99 %
// and not enough. 995 cubes weigh 9.95 kg of 10 kg, which is 99.5 %: that shows as 100 % and wins.
// The case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Percentages, FieldTarget,
    ::testing::Values(TargetCase{"Paper99Of100", TypMaterialuEnum::PAPIER, 1.0f, 99, "99 % ", false},
                      TargetCase{"Paper100Of100", TypMaterialuEnum::PAPIER, 1.0f, 100, "100 % ", true},
                      TargetCase{"Plastic66Cubes", TypMaterialuEnum::PLAST, 2.0f, 66, "99 % ", false},
                      TargetCase{"Plastic67Cubes", TypMaterialuEnum::PLAST, 2.0f, 67, "100 % ", true},
                      TargetCase{"Paper995Of10Kg", TypMaterialuEnum::PAPIER, 10.0f, 995, "100 % ", true}),
    [](const ::testing::TestParamInfo<TargetCase>& i) { return std::string(i.param.name); });

TEST_F(RoundTest, AWonFieldShowsItsBinsTheMarkerOnTheTargetAndTheEcoDollars) {
    StartRound({TypMaterialuEnum::PAPIER, TypMaterialuEnum::KOV, TypMaterialuEnum::SKLO}, false, TypMaterialuEnum::KOV,
               0.5f, 40);
    Step(0.1f);
    EXPECT_TRUE(Shown("CielHry"));
    EXPECT_FALSE(Shown("CasHry"));
    EXPECT_EQ(Text("PocetKilZadanie"), "0.5 kg");
    EXPECT_FALSE(round->Find("Kose/Kos4")->ActiveInHierarchy());
    // Five metal cubes make 5 x 0.1 = 0.5 kg, exactly the target. The three paper cubes add 0.03
    // kg that does not help the target but still counts towards the collected total of 0.53 kg.
    Clear(TypMaterialuEnum::KOV, 5);
    Clear(TypMaterialuEnum::PAPIER, 3);
    Round().VyhodnotHru(false);
    ASSERT_TRUE(StepUntil([this] { return Idle(); }, 3));
    const char* bins[] = {"Panel/Kose/Kos1", "Panel/Kose/Kos2", "Panel/Kose/Kos3", "Panel/Kose/Kos4",
                          "Panel/Kose/Kos5"};
    // Bins are looked up by path below the summary, because the round screen has bins named Kos1
    // and so on as well and a search by name alone could return one of those.
    auto find = [this](const std::string& path) { return summary->Find(path); };
    EXPECT_TRUE(find(bins[0])->ActiveInHierarchy());
    EXPECT_TRUE(find(bins[2])->ActiveInHierarchy());
    EXPECT_FALSE(find(bins[3])->ActiveInHierarchy());
    EXPECT_FALSE(find(bins[4])->ActiveInHierarchy());
    // Metal was given as the second material, so the marker belongs on the second bin and must be
    // absent from the first.
    EXPECT_FALSE(find(std::string(bins[0]) + "/Zobak")->ActiveInHierarchy());
    EXPECT_TRUE(find(std::string(bins[1]) + "/Zobak")->ActiveInHierarchy());
    EXPECT_EQ(find(std::string(bins[0]) + "/Mnozstvo")->GetComponent<engine::Label>()->Text(), "0.03");
    EXPECT_EQ(find(std::string(bins[1]) + "/Mnozstvo")->GetComponent<engine::Label>()->Text(), "0.5");
    EXPECT_TRUE(Shown("OdmenaPeniaze"));
    EXPECT_FALSE(Shown("OdmenaKila"));
    EXPECT_EQ(Text("PocetPenazi"), "40");
    auto sounds = Sounds();
    // Other sounds may have been posted along the way, so the test looks for this one anywhere in
    // the list.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "reward_eco_dollar_acquired"), sounds.end());
    // The field's collection went to the warehouse and made the high score, in the file.
    auto rows = Rows();
    EXPECT_EQ(rows["skladKov"], "0.5");
    EXPECT_EQ(rows["skladPapier"], "0.03");
    EXPECT_EQ(rows["highScoreVZbierani"], "0.53");
    EXPECT_EQ(rows["pocetZodpovedanychPolicok"], "1");
}

TEST_F(RoundTest, ATimedRoundCreditsEachMaterialToTheWarehouseAndRaisesTheHighScore) {
    StartRound({TypMaterialuEnum::KOV, TypMaterialuEnum::PAPIER, TypMaterialuEnum::SKLO, TypMaterialuEnum::BIO,
                TypMaterialuEnum::PLAST},
               true);
    Step(0.1f);
    Clear(TypMaterialuEnum::KOV, 34);
    Clear(TypMaterialuEnum::PAPIER, 7);
    // The limit of 65 seconds outlasts the 60-second clock and leaves a few seconds for the
    // summary to come in and input to return.
    ASSERT_TRUE(StepUntil([this] { return summary->ActiveInHierarchy() && Idle(); }, 65));
    auto rows = Rows();
    // The rows are text, so they are parsed and compared as floats; the total to expect is 3.4 +
    // 0.07 = 3.47 kg.
    EXPECT_EQ(std::stof(rows["skladKov"]), 3.4f);
    EXPECT_EQ(std::stof(rows["skladPapier"]), 0.07f);
    EXPECT_EQ(std::stof(rows["highScoreVZbierani"]), 3.47f);
    EXPECT_EQ(Text("PocetKil"), "3.47 kg");
    EXPECT_TRUE(Shown("OdmenaKila"));
    EXPECT_FALSE(Shown("OdmenaPeniaze"));
    // A timed round has no target material, so none of the five bins may carry the marker.
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(summary->Find("Panel/Kose/Kos" + std::to_string(k) + "/Zobak")->ActiveInHierarchy());
}

TEST_F(RoundTest, ALowerTotalLeavesTheHighScoreButIsStillCredited) {
    // The record is set before the round starts so that the round screen already shows it. The 45
    // metal cubes below make 4.5 kg, which stays under 5 kg.
    game::SessionManager::Instance().HighScoreVZbierani(5.0f);
    StartRound({TypMaterialuEnum::KOV, TypMaterialuEnum::PAPIER, TypMaterialuEnum::SKLO, TypMaterialuEnum::BIO,
                TypMaterialuEnum::PLAST},
               true);
    Step(0.1f);
    EXPECT_EQ(Text("NajlepsieHighScore"), "5 kg");
    Clear(TypMaterialuEnum::KOV, 45);
    ASSERT_TRUE(StepUntil([this] { return summary->ActiveInHierarchy(); }, 65));
    auto rows = Rows();
    EXPECT_EQ(std::stof(rows["highScoreVZbierani"]), 5.0f);
    EXPECT_EQ(std::stof(rows["skladKov"]), 4.5f);
}

TEST_F(RoundTest, TheClockShowsZerosUntilItsFirstStepTurnsRedAtFifteenAndEndsBelowZero) {
    StartRound({TypMaterialuEnum::KOV, TypMaterialuEnum::PAPIER, TypMaterialuEnum::SKLO, TypMaterialuEnum::BIO,
                TypMaterialuEnum::PLAST},
               true);
    EXPECT_EQ(Text("CasNaHru"), "00:00");
    EXPECT_TRUE(Shown("CasHry"));
    EXPECT_FALSE(Shown("CielHry"));
    // The first step must come within 0.1 seconds, about six frames.
    ASSERT_TRUE(StepUntil([this] { return Text("CasNaHru") != "00:00"; }, 0.1));
    EXPECT_EQ(Text("CasNaHru"), "0:59");
    // One step takes 0.02 s off the 60, not a frame's 1/60 s. The label shows 0:59 for 59.98, so
    // seconds are cut off and not rounded.
    EXPECT_NEAR(Round().TimeCounter(), 59.98f, 1e-4f);
    auto* clock = Obj("CasNaHru").GetComponent<engine::Label>();
    const auto brown = game::GVGameObj::Instance()->standardnaHnedaFarbaTextu;
    const auto red = game::GVGameObj::Instance()->cervenaFarbaTextu;
    EXPECT_EQ(clock->GetColor(), brown);
    // Stopping just above the limit shows that the colour follows the counter and not the label:
    // at about 15.04 the text already reads 0:15 but is still brown, and it turns red only once
    // the counter is at 15.0 or less.
    ASSERT_TRUE(StepUntil([this] { return Round().TimeCounter() <= 15.05f; }, 60));
    EXPECT_EQ(Text("CasNaHru"), "0:15");
    EXPECT_EQ(clock->GetColor(), brown);
    ASSERT_TRUE(StepUntil([this] { return Round().TimeCounter() <= 15.0f; }, 1));
    EXPECT_EQ(clock->GetColor(), red);
    ASSERT_TRUE(StepUntil([this] { return summary->ActiveInHierarchy(); }, 16));
    EXPECT_EQ(Text("CasNaHru"), "0:00");
    // The counter is compared exactly: whatever the last step overshoots, it must be left at zero
    // and not at a small negative value.
    EXPECT_EQ(Round().TimeCounter(), 0.0f);
    EXPECT_GE(engine::Time::time, 60.0);
}

TEST_F(RoundTest, TheBackKeyLeavesTheRoundWithoutCreditAndIsRefusedOverTheSummary) {
    auto& session = game::SessionManager::Instance();
    session.PocetZodpovedanychPolicok(4);
    StartRound({TypMaterialuEnum::KOV, TypMaterialuEnum::PAPIER, TypMaterialuEnum::SKLO}, false, TypMaterialuEnum::KOV,
               1.0f, 40);
    ASSERT_TRUE(StepUntil([this] { return Idle(); }, 3));
    Clear(TypMaterialuEnum::KOV, 9);
    Back();
    ASSERT_TRUE(StepUntil([this] { return notice->ActiveInHierarchy() && Idle(); }, 3));
    Tap("Druhe");
    ASSERT_TRUE(StepUntil([this] { return !round->ActiveInHierarchy() && Idle(); }, 3));
    // Whatever the board would have done next, the round is over and nothing was credited.
    Clear(TypMaterialuEnum::KOV, 5);
    Round().VyhodnotHru(false);
    Step(2);
    EXPECT_FALSE(summary->ActiveInHierarchy());
    EXPECT_EQ(session.PocetZodpovedanychPolicok(), 4);
    EXPECT_EQ(session.HodnotaSkladuKov(), 0.0f);
    EXPECT_EQ(session.HighScoreVZbierani(), 0.0f);
    EXPECT_EQ(Rows().count("skladKov") ? std::stof(Rows()["skladKov"]) : 0.0f, 0.0f);

    // The next round is won; over its summary the back key does nothing.
    StartRound({TypMaterialuEnum::KOV, TypMaterialuEnum::PAPIER, TypMaterialuEnum::SKLO}, false, TypMaterialuEnum::KOV,
               0.1f, 40);
    ASSERT_TRUE(StepUntil([this] { return Idle(); }, 3));
    Clear(TypMaterialuEnum::KOV, 1);
    Round().VyhodnotHru(false);
    ASSERT_TRUE(StepUntil([this] { return summary->ActiveInHierarchy() && Idle(); }, 3));
    Back();
    Step(1);
    EXPECT_TRUE(round->ActiveInHierarchy());
    EXPECT_TRUE(summary->ActiveInHierarchy());
    EXPECT_EQ(session.PocetZodpovedanychPolicok(), 5);
}

// A cascade that reaches the target while the question is up does not end the round under it: kept on, the
// round is won then; given up, nothing is credited even though the bins held the target.
TEST_F(RoundTest, ATargetReachedUnderTheQuestionIsJudgedOnlyWhenThePlayerKeepsOn) {
    auto& session = game::SessionManager::Instance();
    for (bool keepOn : {true, false}) {
        SCOPED_TRACE(keepOn ? "keep playing" : "leave");
        const int fields = session.PocetZodpovedanychPolicok();
        StartRound({TypMaterialuEnum::KOV, TypMaterialuEnum::PAPIER, TypMaterialuEnum::SKLO}, false,
                   TypMaterialuEnum::KOV, 1.0f, 40);
        ASSERT_TRUE(StepUntil([this] { return Idle(); }, 3));
        Clear(TypMaterialuEnum::KOV, 2);
        Back();
        ASSERT_TRUE(StepUntil([this] { return notice->ActiveInHierarchy() && Idle(); }, 3));
        Clear(TypMaterialuEnum::KOV, 20);
        Round().VyhodnotHru(false);  // as the board does when its cascade comes to rest
        Step(1);
        EXPECT_FALSE(summary->ActiveInHierarchy());
        EXPECT_EQ(session.PocetZodpovedanychPolicok(), fields);
        // The notice's own buttons (the summary has a "Pokracovat" too).
        PressAt(notice->FindDeep(keepOn ? "Pokracovat" : "Druhe")->GetComponent<engine::RectTransform>()->ScreenCenter());
        if (keepOn) {
            ASSERT_TRUE(StepUntil([this] { return summary->ActiveInHierarchy() && Idle(); }, 3));
            EXPECT_EQ(session.PocetZodpovedanychPolicok(), fields + 1);
            Tap("Pokracovat");
            ASSERT_TRUE(StepUntil([this] { return !summary->ActiveInHierarchy() && Idle(); }, 3));
        } else {
            ASSERT_TRUE(StepUntil([this] { return !round->ActiveInHierarchy() && Idle(); }, 3));
            EXPECT_FALSE(summary->ActiveInHierarchy());
            EXPECT_EQ(session.PocetZodpovedanychPolicok(), fields);
        }
    }
}

TEST_F(RoundTest, ACubeChosenWhenTheClockRunsOutIsDroppedAndTheSummaryStaysUsable) {
    StartRound({TypMaterialuEnum::KOV, TypMaterialuEnum::PAPIER, TypMaterialuEnum::SKLO, TypMaterialuEnum::BIO,
                TypMaterialuEnum::PLAST},
               true);
    ASSERT_TRUE(StepUntil([this] { return Idle(); }, 3));
    auto* board = game::HernaDoskaGO::Skript;
    // The position is taken while the cube can still be reached, to be used again once the summary
    // lies over the same spot.
    const engine::Vec2 at = board->KockaNa(3, 3)->rectTrans->ScreenCenter();
    TapCube(3, 3);
    // A single tap only chooses the first cube, so the clock runs out in the middle of a choice.
    ASSERT_NE(board->prvaKocka, nullptr);
    ASSERT_TRUE(StepUntil([this] { return summary->ActiveInHierarchy() && Idle(); }, 65));
    EXPECT_EQ(board->prvaKocka, nullptr);
    // A copy of the grid, compared after the gestures and a pause of two seconds, long enough for
    // a wrongly accepted swap to show.
    const auto before = board->Stav().mriezka;

    // Swipes and taps over the summary reach nothing beneath it, and input never goes off for good.
    for (engine::Vec2 d : {engine::Vec2{0, -200}, engine::Vec2{200, 0}, engine::Vec2{0, 200}}) Flick(at, d);
    PressAt(at);
    Step(2);
    EXPECT_EQ(board->Stav().mriezka, before);
    EXPECT_FALSE(board->JeZaneprazdnena());
    EXPECT_TRUE(InputOn());
    Tap("Pokracovat");
    EXPECT_TRUE(StepUntil([this] { return !summary->ActiveInHierarchy(); }, 3));
}

// Amount rounds on small boards of four materials, where a swap often leaves a dead board, played only by
// taps on the cubes a player would swap. Whenever the board waits for the player the target is not met yet,
// and every round ends in its summary with the field and its reward booked once.
TEST_F(RoundTest, AmountRoundsPlayedThroughSwapsAlwaysEndInTheirSummary) {
    auto& session = game::SessionManager::Instance();
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        game::Randomer::SetSeed(seed);
        // Both totals carry over from seed to seed, so each round is measured against its own
        // starting values.
        const int fields = session.PocetZodpovedanychPolicok(), dollars = session.Dollars();
        // The loop below runs until the summary is active, so the one left from the previous seed
        // has to be hidden first or the new round would not be played at all.
        summary->SetActive(false);
        // The target of 0.3 kg equals three metal cubes on a 4 x 4 board, so a single run of metal
        // can win the round.
        StartRound({TypMaterialuEnum::KOV, TypMaterialuEnum::PAPIER, TypMaterialuEnum::SKLO, TypMaterialuEnum::BIO},
                   false, TypMaterialuEnum::KOV, 0.3f, 5, 4, 4);
        Step(0.1f);  // the board's grid lays the new cells out
        int swaps = 0;
        while (!summary->ActiveInHierarchy()) {
            // Either outcome ends the wait: input returned for another swap, or the summary came
            // up, possibly while input is still off.
            ASSERT_TRUE(StepUntil([this] { return Idle() || summary->ActiveInHierarchy(); }, 30))
                << "the board did not come back after swap " << swaps;
            if (summary->ActiveInHierarchy()) break;
            ASSERT_LT(Round().VyratajPercentaSplnenia(), 100) << "a met target left the board waiting";
            int x1, y1, x2, y2;
            ASSERT_TRUE(FindMove(x1, y1, x2, y2)) << "the board waits for the player without a move";
            TapCube(x1, y1);
            TapCube(x2, y2);
            // The cap turns a round that never reaches its target into a failure instead of an
            // endless loop.
            ASSERT_LT(++swaps, 200);
        }
        EXPECT_EQ(session.PocetZodpovedanychPolicok(), fields + 1);
        EXPECT_EQ(session.Dollars(), dollars + 5);
        ASSERT_TRUE(StepUntil([this] { return Idle(); }, 3));
    }
    EXPECT_EQ(Rows()["pocetZodpovedanychPolicok"], "30");
}

// The clock stands still from a completed pair until the board is back with the player.
TEST_F(RoundTest, TheClockStandsStillWhileTheBoardIsBusy) {
    StartRound({TypMaterialuEnum::KOV, TypMaterialuEnum::PAPIER, TypMaterialuEnum::SKLO, TypMaterialuEnum::BIO,
                TypMaterialuEnum::PLAST},
               true);
    ASSERT_TRUE(StepUntil([this] { return Idle(); }, 3));
    // The clock gets half a second of running first, so the later standstill is a change and not a
    // clock that never started.
    Step(0.5f);
    int x1, y1, x2, y2;
    ASSERT_TRUE(FindMove(x1, y1, x2, y2));
    TapCube(x1, y1);
    TapCube(x2, y2);
    auto* board = game::HernaDoskaGO::Skript;
    ASSERT_TRUE(board->JeZaneprazdnena());
    const float frozen = Round().TimeCounter();
    int busyFrames = 0;
    // At 60 frames a second the bound is 30 seconds of game time. The counter is checked in each
    // frame for exact equality, so even one stray step of the clock fails.
    while (board->JeZaneprazdnena() && busyFrames < 60 * 30) {
        Step(kFrame);
        ++busyFrames;
        ASSERT_EQ(Round().TimeCounter(), frozen) << "after " << busyFrames << " busy frames";
    }
    EXPECT_GT(busyFrames, 30) << "a swap with its clearing takes more than half a second";
    Step(0.5f);
    EXPECT_LT(Round().TimeCounter(), frozen);
}

// A thousand swaps on the real round rules: random board sizes and materials, amount rounds that are won and
// timed rounds whose clock runs out, swaps that make runs, swaps that do not, far pairs and swipes. The board
// always comes back to the player or the round ends in its summary; input never stays off.
TEST_F(RoundTest, AThousandSwapsOnTheRealRoundRulesNeverLeaveTheRoundFrozen) {
    // The fixed seed lets a failure be repeated with the same rounds and swaps.
    std::mt19937 rng(4242);
    const std::vector<TypMaterialuEnum> all = {TypMaterialuEnum::KOV, TypMaterialuEnum::PAPIER, TypMaterialuEnum::SKLO,
                                               TypMaterialuEnum::BIO, TypMaterialuEnum::PLAST};
    auto board = [] { return game::HernaDoskaGO::Skript; };
    int swaps = 0, rounds = 0, summaries = 0;
    while (swaps < 1000) {
        const bool timed = rng() % 3 == 0;
        // Takes the first three, four or five materials. Metal heads the list, so the target
        // material is always among those in play.
        std::vector<TypMaterialuEnum> materials(all.begin(), all.begin() + 3 + rng() % 3);
        summary->SetActive(false);
        // The target runs from 0.5 kg to 2.4 kg, that is 5 to 24 metal cubes, on boards 4 to 7
        // cubes wide and 4 to 8 high.
        StartRound(materials, timed, TypMaterialuEnum::KOV, 0.1f * (5 + rng() % 20), 10, 4 + rng() % 4, 4 + rng() % 5);
        ++rounds;
        Step(0.1f);
        while (swaps < 1000 && !summary->ActiveInHierarchy()) {
            ASSERT_TRUE(StepUntil([&] { return Idle() || summary->ActiveInHierarchy(); }, 30))
                << "frozen after swap " << swaps << " of round " << rounds;
            if (summary->ActiveInHierarchy()) break;
            if (!timed) {
                ASSERT_LT(Round().VyratajPercentaSplnenia(), 100) << "a met target left the board waiting";
            }
            Step(0.2f);  // the player looks for a move; a timed round's clock runs meanwhile
            if (summary->ActiveInHierarchy()) break;
            const int h = board()->vyska, w = board()->sirka;
            int x1, y1, x2, y2;
            const int kind = static_cast<int>(rng() % 10);
            // The branch is empty because FindMove has already filled in the coordinates. Kinds 0
            // to 5 ask for a swap that makes a run; the other kinds, and a board without such a
            // swap, fall through to two random cells.
            if (kind < 6 && FindMove(x1, y1, x2, y2)) {
            } else {
                x1 = static_cast<int>(rng() % h), y1 = static_cast<int>(rng() % w);
                x2 = static_cast<int>(rng() % h), y2 = static_cast<int>(rng() % w);
                // A pair needs two different cells, so a repeated one moves down a row and wraps
                // at the bottom: with h = 4, row 3 becomes row 0.
                if (x1 == x2 && y1 == y2) x2 = (x2 + 1) % h;
            }
            // Only direct neighbours can be swiped; a distant pair of kind 9 is tapped instead.
            // Here x is the row and y the column, so the swipe swaps the axes: from (2,1) to (2,2)
            // it moves 200 to the right and 0 down.
            if (kind == 9 && std::abs(x1 - x2) + std::abs(y1 - y2) == 1) {
                Flick(board()->KockaNa(x1, y1)->rectTrans->ScreenCenter(),
                      {static_cast<float>(y2 - y1) * 200.0f, static_cast<float>(x2 - x1) * 200.0f});
            } else {
                TapCube(x1, y1);
                TapCube(x2, y2);
            }
            ++swaps;
        }
        // The loop may also stop at the thousandth swap in the middle of a round, so a summary is
        // counted only when there is one.
        if (summary->ActiveInHierarchy()) {
            ++summaries;
            ASSERT_TRUE(StepUntil([this] { return Idle(); }, 5)) << "the summary of round " << rounds;
        }
    }
    // Guards against a run that proves little: several rounds must have been played to their
    // summary, not just started.
    EXPECT_GT(summaries, 3) << rounds << " rounds";
    RecordProperty("rounds", rounds);
}

// Content may list a material twice among a round's materials: its cubes are still credited once.
TEST_F(RoundTest, AMaterialListedTwiceIsCreditedOnce) {
    StartRound({TypMaterialuEnum::KOV, TypMaterialuEnum::PAPIER, TypMaterialuEnum::KOV}, true);
    Step(0.1f);
    Clear(TypMaterialuEnum::KOV, 20);
    Clear(TypMaterialuEnum::PAPIER, 5);
    ASSERT_TRUE(StepUntil([this] { return summary->ActiveInHierarchy() && Idle(); }, 65));
    auto& session = game::SessionManager::Instance();
    EXPECT_FLOAT_EQ(session.HodnotaSkladuKov(), 2.0f);
    EXPECT_FLOAT_EQ(session.HodnotaSkladuPapier(), 0.05f);
    EXPECT_EQ(std::stof(Rows()["skladKov"]), 2.0f);
    EXPECT_EQ(std::stof(Rows()["highScoreVZbierani"]), 2.05f);
}

}  // namespace
}  // namespace screentest
