// The daily gift: the button's strength, the notice with its alternating eco tip and fact, the growing amount,
// and the 24 hours of UTC time between claims whatever the device's time zone or clock changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "game/persistence/SettingsData.h"
#include "game/shell/UITextManager.h"
#include "tests/scenarios/economy_fixture.h"

namespace {

using economytest::EconomyTest;
using economytest::Json;
using testsupport::GameHarness;
using testsupport::ReadPlayerRows;
using testsupport::WritePlayerRows;

constexpr float kFaded = 125.0f / 255.0f;

bool InList(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

class GiftTest : public EconomyTest {
protected:
    void Boot(const std::string& utc = "2026-12-22T08:00:00Z") {
        testsupport::BootOptions o;
        o.utcNow = utc;
        BootGame(o);
        button = &Darcek();
        // The button is on the map's UI, which comes in with the map.
        NaMapu();
    }
    Json Gift() { return game.State()["gift"]; }
    // The button shows the current state each time it is shown again: home to the menu and back to the map.
    void ShowAgain() {
        game.Back();
        ASSERT_TRUE(game.StepUntilIdle());
        ASSERT_FALSE(button->Owner().ActiveInHierarchy());
        NaMapu();
    }
    // Tap, read the notice, confirm; answers the notice as it was shown.
    Json Claim() {
        EXPECT_TRUE(game.Tap("DennyDarcek")) << game.LastError();
        EXPECT_TRUE(game.StepUntilIdle());
        Json notice = Gift()["notice"];
        EXPECT_TRUE(game.WindowOpen("modalDailyGiftOznam"));
        EXPECT_TRUE(game.State()["modal"].get<bool>());
        EXPECT_TRUE(game.Tap("Potvrdit")) << game.LastError();
        EXPECT_TRUE(game.StepUntilIdle());
        EXPECT_FALSE(game.WindowOpen("modalDailyGiftOznam"));
        return notice;
    }
    int Dollars() { return game.Session()["dollars"].get<int>(); }
    game::DailyGiftGO* button = nullptr;
};

TEST_F(GiftTest, ClaimsGrowByFiveAndAlternateTipAndFact) {
    Boot();
    const auto& cl = game::UITextManager::Instance().CL();
    EXPECT_FLOAT_EQ(Gift()["buttonAlpha"].get<float>(), 1.0f);
    const int start = Dollars();
    game.Sounds();

    // The map shows the balance, and follows the claim.
    auto mapDollars = [] {
        engine::GameObject* o = engine::World::Instance().FindByName("MapaDolareText", false);
        return o && o->ActiveInHierarchy() ? o->GetComponent<engine::Label>()->Text() : std::string("(hidden)");
    };
    EXPECT_EQ(mapDollars(), std::to_string(start));
    Json first = Claim();
    EXPECT_EQ(mapDollars(), std::to_string(start + 100));
    EXPECT_EQ(first["title"], cl.ecoHeroTipText);
    EXPECT_TRUE(InList(cl.ecoTipy, first["text"].get<std::string>())) << first["text"];
    EXPECT_EQ(first["amount"], "100");
    EXPECT_EQ(Dollars(), start + 100);
    std::vector<std::string> sounds = game.Sounds();
    for (const char* s : {"daily_gift_click", "daily_tip_click", "reward_eco_dollar_added"})
        EXPECT_TRUE(InList(sounds, s)) << s;
    EXPECT_FLOAT_EQ(Gift()["buttonAlpha"].get<float>(), kFaded);
    // Unavailable: a tap opens nothing and says when the next gift comes (24 h after the claim, to the minute).
    GameHarness::SetUtcNow("2026-12-22T18:35:30Z");
    ASSERT_TRUE(game.Tap("DennyDarcek"));
    game.StepFrames(2);
    EXPECT_EQ(game.State()["notices"]["line"], "Next gift in 13:25");
    game.Step(1);
    EXPECT_FALSE(game.WindowOpen("modalDailyGiftOznam"));

    GameHarness::SetUtcNow("2026-12-23T08:00:01Z");
    ShowAgain();
    EXPECT_FLOAT_EQ(Gift()["buttonAlpha"].get<float>(), 1.0f);
    Json second = Claim();
    EXPECT_EQ(second["title"], cl.vedeliSteZeText);
    EXPECT_TRUE(InList(cl.ecoVedeliSte, second["text"].get<std::string>())) << second["text"];
    EXPECT_EQ(Dollars(), start + 205);

    GameHarness::SetUtcNow("2026-12-24T09:30:00Z");
    ShowAgain();
    Json third = Claim();
    EXPECT_EQ(third["title"], cl.ecoHeroTipText);
    EXPECT_EQ(third["amount"], "110");
    EXPECT_EQ(Dollars(), start + 315);

    auto rows = ReadPlayerRows(dataDir);
    EXPECT_EQ(rows["pocetUplatneniDailyGiftu"], "3");
    EXPECT_EQ(rows["dollars"], std::to_string(start + 315));
}

TEST_F(GiftTest, NothingIsCreditedUntilTheNoticeIsConfirmed) {
    Boot();
    const int start = Dollars();
    ASSERT_TRUE(game.Tap("DennyDarcek"));
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_EQ(Dollars(), start);
    // The back key does not close a modal notice, nor claim it.
    game.Back();
    game.Step(1);
    EXPECT_TRUE(game.WindowOpen("modalDailyGiftOznam"));
    EXPECT_EQ(Dollars(), start);
    EXPECT_EQ(Gift()["claims"], 0);
}

// The stored time is UTC: the local zone of the device never moves the next gift.
class GiftTimeZoneTest : public GiftTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GiftTest::SetUp();
        const char* old = std::getenv("TZ");
        oldTz = old ? old : "";
        hadTz = old != nullptr;
        ::setenv("TZ", GetParam(), 1);
        ::tzset();
    }
    void TearDown() override {
        if (hadTz)
            ::setenv("TZ", oldTz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        GiftTest::TearDown();
    }
    std::string oldTz;
    bool hadTz = false;
};

TEST_P(GiftTimeZoneTest, AClaimAtEightIsBackOneSecondAfterEightTheNextDay) {
    Boot("2026-12-22T07:00:00Z");
    GameHarness::SetUtcNow("2026-12-22T08:00:00Z");
    Claim();
    EXPECT_EQ(ReadPlayerRows(dataDir)["datumUplatneniaDailyGiftu"], "221226080000");
    GameHarness::SetUtcNow("2026-12-23T08:00:00Z");
    EXPECT_FALSE(Gift()["available"].get<bool>());
    GameHarness::SetUtcNow("2026-12-23T08:00:01Z");
    EXPECT_TRUE(Gift()["available"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(Zones, GiftTimeZoneTest, ::testing::Values("UTC", "Pacific/Kiritimati", "America/Anchorage"));

TEST_F(GiftTest, ClockSetBackKeepsTheGiftShut) {
    Boot("2026-12-22T08:00:00Z");
    Claim();
    for (const char* t : {"2026-12-20T12:00:00Z", "2026-12-22T07:00:00Z", "2026-12-23T08:00:00Z"}) {
        GameHarness::SetUtcNow(t);
        ShowAgain();
        EXPECT_FALSE(Gift()["available"].get<bool>()) << t;
        EXPECT_FLOAT_EQ(Gift()["buttonAlpha"].get<float>(), kFaded) << t;
        ASSERT_TRUE(game.Tap("DennyDarcek"));
        game.Step(1);
        EXPECT_FALSE(game.WindowOpen("modalDailyGiftOznam")) << t;
    }
    GameHarness::SetUtcNow("2026-12-23T08:00:01Z");
    EXPECT_TRUE(Gift()["available"].get<bool>());
}

// Two claims and a shown tip in an earlier session: the third gift is 110 and brings a fact.
TEST_F(GiftTest, CountAndAlternationGoOnAfterARestart) {
    WritePlayerRows(dataDir, {{"pocetUplatneniDailyGiftu", "2"}, {"datumUplatneniaDailyGiftu", "201226080000"}});
    engine::Prefs::Instance().SetInt(game::SettingsData::Instance().WasEcoTipShownLastTimeString, 1);
    engine::Prefs::Instance().Save();
    Boot("2026-12-22T08:00:00Z");
    EXPECT_EQ(Gift()["nextAmount"], 110);
    Json notice = Claim();
    EXPECT_EQ(notice["title"], game::UITextManager::Instance().CL().vedeliSteZeText);
    EXPECT_EQ(notice["amount"], "110");
    EXPECT_EQ(ReadPlayerRows(dataDir)["pocetUplatneniDailyGiftu"], "3");
    engine::Prefs::Instance().Reload();
    EXPECT_EQ(engine::Prefs::Instance().GetInt(game::SettingsData::Instance().WasEcoTipShownLastTimeString, -1), 0);
}

}  // namespace
