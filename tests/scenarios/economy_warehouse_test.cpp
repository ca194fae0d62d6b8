// The warehouse: what a player sees of each store, buying capacity with eco-dollars through the bins' buttons,
// and the way back, with every value read back from the player's SQLite file.
#include <gtest/gtest.h>

#include "game/shell/SceneManager.h"
#include "tests/scenarios/economy_fixture.h"

namespace {

using economytest::EconomyTest;
using economytest::Json;
using testsupport::ReadPlayerRows;
using testsupport::WritePlayerRows;

// The bins' object names in the scene, used to build button paths. The automation report goes by
// the material keys in the next array instead.
const char* const kKose[] = {"KosPapier", "KosPlast",  "KosKov",  "KosSklo",
                             "KosBio",    "KosEwaste", "KosZmes", "KosTextil"};
const char* const kMaterialy[] = {"papier", "plast", "kov", "sklo", "bio", "ewaste", "zmes", "textil"};

// The last two parts of the path are the same for each bin, so the bin's own name in the middle is
// what picks the button.
std::string Upgrade(const std::string& kos) {
    return "Canvas/SkladObrazovka/Kose/" + kos + "/UpgradeIkona/UpgradeButton";
}

// Seed must come before OpenWarehouse, which boots the game on the player's file. A failed ASSERT
// inside OpenWarehouse leaves only that helper, and the test body still runs on.
class WarehouseTest : public EconomyTest {
protected:
    // Boots (after any rows seeded into the player's file) and opens the warehouse from the menu.
    void OpenWarehouse(const char* lang = "English") {
        testsupport::BootOptions o;
        o.lang = lang;
        BootGame(o);
        ASSERT_TRUE(game.StepUntilIdle());
        ASSERT_TRUE(game.Tap("SkladButton")) << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
        ASSERT_TRUE(game.State()["warehouse"]["shown"].get<bool>());
        ASSERT_EQ(game.Windows(), std::vector<std::string>{"sklad"});
        // Both logs are read and dropped here, so a test's later checks see only what happened
        // after the warehouse opened.
        game.Sounds();
        game.Analytics();
    }
    void Seed(const std::map<std::string, std::string>& rows) { WritePlayerRows(dataDir, rows); }
    // Takes a fresh report at each call, so a check after a tap never sees the bin as it was
    // before.
    Json Bin(const char* material) { return game.State()["warehouse"]["bins"][material]; }
};

// One dollar below the price of a step: the icons stand at half alpha and a tap changes neither
// dollars nor capacity.
TEST_F(WarehouseTest, FortyNineDollarsBuyNothing) {
    Seed({{"dollars", "49"}});
    OpenWarehouse();
    for (const char* m : kMaterialy) EXPECT_FLOAT_EQ(Bin(m)["iconAlpha"].get<float>(), 0.5f) << m;
    // Each tap has to land on its button, otherwise unchanged dollars would prove nothing about
    // the price.
    for (const char* kos : kKose) ASSERT_TRUE(TapPath(Upgrade(kos)));
    game.Step(0.5);
    EXPECT_EQ(game.Session()["dollars"], 49);
    EXPECT_EQ(Bin("plast")["capacity"], 20.0);
    EXPECT_FALSE(Contains(game.Sounds(), "warehouse_refilled"));
    EXPECT_TRUE(AnalyticsEvents().empty());
    EXPECT_EQ(ReadPlayerRows(dataDir)["skladPlastMax"], "20");
}

TEST_F(WarehouseTest, FiftyDollarsBuyOneStepAndThenEveryIconFades) {
    Seed({{"dollars", "50"}});
    OpenWarehouse();
    for (const char* m : kMaterialy) EXPECT_FLOAT_EQ(Bin(m)["iconAlpha"].get<float>(), 1.0f) << m;
    ASSERT_TRUE(TapPath(Upgrade("KosSklo")));
    EXPECT_EQ(game.Session()["dollars"], 0);
    // Glass starts at 35 kg, so this step adds 12.5. The value is exact in binary, which lets it
    // be compared without a tolerance.
    EXPECT_EQ(Bin("sklo")["capacity"], 47.5);
    EXPECT_EQ(Bin("sklo")["label"], "0/47.5 kg");
    // Every bin on the screen followed the dollars, not only the one tapped.
    for (const char* m : kMaterialy) EXPECT_FLOAT_EQ(Bin(m)["iconAlpha"].get<float>(), 0.5f) << m;
    EXPECT_TRUE(Contains(game.Sounds(), "warehouse_refilled"));
    // Compares the whole list, so a second event for the same purchase would fail too.
    EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"warehouse_upgraded"});
    // A second tap finds no money.
    ASSERT_TRUE(TapPath(Upgrade("KosSklo")));
    EXPECT_EQ(Bin("sklo")["capacity"], 47.5);
    auto rows = ReadPlayerRows(dataDir);
    EXPECT_EQ(rows["dollars"], "0");
    EXPECT_EQ(rows["skladSkloMax"], "47.5");
}

TEST_F(WarehouseTest, PlasticUpgradedThreeTimesHoldsFortyTwoAndAHalf) {
    Seed({{"dollars", "1000"}});
    OpenWarehouse("Slovak");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapPath(Upgrade("KosPlast")));
    EXPECT_EQ(Bin("plast")["label"], "0/42,5 kg");
    // Three steps at 50 each: 1000 - 150 = 850.
    EXPECT_EQ(game.Session()["dollars"], 850);
    auto rows = ReadPlayerRows(dataDir);
    // The file keeps the decimal point although the label above shows a comma: the language
    // changes the display, not the stored number.
    EXPECT_EQ(rows["skladPlastMax"], "42.5");
    EXPECT_EQ(rows["dollars"], "850");
    // The other stores are untouched.
    EXPECT_EQ(rows["skladPapierMax"], "10");
}

// What a store shows: halves to even at the hundredth, the decimal mark of the player's language, and the
// gauge filling towards red.
class WarehouseNumbersTest : public WarehouseTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WarehouseNumbersTest, StocksShowRoundedInThePlayersLanguageAndTheGaugeWarnsWhenFull) {
    // Made a std::string first, because comparing two const char* would compare addresses and not
    // the text.
    const bool slovak = std::string(GetParam()) == "Slovak";
    Seed({{"skladPapier", "2.125"},
          {"skladPlast", "2.375"},
          {"skladSklo", "30"},
          {"skladBio", "20"},
          {"skladKovMax", "112.5"}});
    OpenWarehouse(GetParam());
    // The gauge follows stock against capacity: 2.375 of 20 is about 12% and leaves room, 30 of 35
    // is about 86% and nearly full, 20 of 20 is full. Metal has only its capacity seeded, to show
    // the decimal mark on that side of the slash.
    struct Case {
        const char* material;
        const char* english;
        const char* slovak;
        const char* gauge;
    } cases[] = {{"papier", "2.12/10 kg", "2,12/10 kg", "room"},
                 {"plast", "2.38/20 kg", "2,38/20 kg", "room"},
                 {"sklo", "30/35 kg", "30/35 kg", "nearlyFull"},
                 {"bio", "20/20 kg", "20/20 kg", "full"},
                 {"kov", "0/112.5 kg", "0/112,5 kg", "room"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Bin(c.material)["label"], slovak ? c.slovak : c.english) << c.material;
        EXPECT_EQ(Bin(c.material)["gauge"], c.gauge) << c.material;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WarehouseNumbersTest, ::testing::Values("English", "Slovak"));

TEST_F(WarehouseTest, BackKeyWaitsWhileANoticeIsUpThenLeadsHome) {
    OpenWarehouse();
    // Only the window list is told of the notice; that entry alone must hold the back key.
    game::SceneManager::Instance().AddActiveWindow("modalGenericOznam");
    game.Back();
    // A full second gives a wrongly accepted key time to close the warehouse before the check.
    game.Step(1);
    EXPECT_TRUE(game.State()["warehouse"]["shown"].get<bool>());
    EXPECT_FALSE(Contains(game.Sounds(), "button_x_click"));
    game::SceneManager::Instance().RemoveActiveWindow("modalGenericOznam");

    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_FALSE(game.State()["warehouse"]["shown"].get<bool>());
    EXPECT_EQ(game.Windows(), std::vector<std::string>{"menu"});
    EXPECT_TRUE(Contains(game.Sounds(), "button_x_click"));
}

TEST_F(WarehouseTest, BackButtonLeadsHome) {
    OpenWarehouse();
    ASSERT_TRUE(game.Tap("SkladSpat")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_EQ(game.Windows(), std::vector<std::string>{"menu"});
    // The button that opened the warehouse is on screen again, so the menu is really shown and not
    // just listed.
    EXPECT_TRUE(game.IsShown("SkladButton"));
}

}  // namespace
