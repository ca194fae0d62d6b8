// The level switch as the player meets it: a tap on a level link at a level's end, the loading screen, the old
// level gone before the new one comes, the view at the end the player arrives from (small fixture levels).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/map/AnotherLevelGO.h"
#include "game/map/CameraManagerGO.h"
#include "game/persistence/SessionManager.h"
#include "game/shell/SceneManager.h"
#include "tests/support/FieldPlayer.h"
#include "tests/support/GameHarness.h"

namespace {

using testsupport::BootOptions;
using testsupport::GameTest;

const std::string kFixtures = std::string(BINFALL_SOURCE_DIR) + "/tests/fixtures/levels";

class RoadSwitchTest : public GameTest {
protected:
    // Starts on the map in the level of the progress, then (when asked) wins the level's last field there, so
    // that its upper link leads on; the view at the link to be tapped.
    void Boot(int completed, bool pravyKoniec, bool levelDohrany = false, bool kameraNaKoniec = true) {
        testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", std::to_string(completed)}});
        BootOptions o;
        o.levelDir = kFixtures;
        BootGame(o);
        ASSERT_TRUE(game.StepUntilIdle());
        ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
        if (levelDohrany) game::SessionManager::Instance().PocetZodpovedanychPolicok(completed + 1);
        auto& sm = game::SceneManager::Instance();
        if (kameraNaKoniec)
            game::CameraManagerGO::Instance()->ZamierKameruNaPole(pravyKoniec ? sm.PravyLimitLevelu()
                                                                              : sm.LavyLimitLevelu());
        game.StepFrames(2);
        game.Sounds();
    }
    static float X() { return game::CameraManagerGO::Instance()->GetTransform().Position().x; }
    static std::vector<std::string> Levely() {
        std::vector<std::string> out;
        for (const std::string& s : engine::World::Instance().LoadedSceneNames())
            if (s.find("_level") != std::string::npos) out.push_back(s);
        return out;
    }
    bool Klik() {
        auto z = game.Sounds();
        return std::count(z.begin(), z.end(), "button_general_click") > 0;
    }
    bool LoadingShown() { return game.State()["notices"]["loading"].get<bool>(); }
};

TEST_F(RoadSwitchTest, UpFromTwoToThreeUnloadsFirstAndStartsAtTheLeftEnd) {
    Boot(31, true, true);  // level 2 done: its upper link leads on
    ASSERT_EQ(game::SceneManager::Instance().AktualnyLevel(), 2);
    ASSERT_TRUE(game.Tap("VyssiLevel")) << game.LastError();
    EXPECT_TRUE(Klik());
    // Frame by frame: never two levels at once, and no field registered while no level is there.
    bool bezLevelu = false, loading = false;
    for (int f = 0; f < 60 * 10 && !(loading && !LoadingShown()); ++f) {
        game.StepFrames(1);
        loading = loading || LoadingShown();
        const auto levely = Levely();
        ASSERT_LE(levely.size(), 1u);
        if (levely.empty()) {
            bezLevelu = true;
            EXPECT_TRUE(game::SceneManager::Instance().NacitanePolia().empty());
        }
    }
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(loading);
    EXPECT_TRUE(bezLevelu);
    EXPECT_EQ(Levely(), std::vector<std::string>{"3_level"});
    EXPECT_EQ(game::SceneManager::Instance().AktualnyLevel(), 3);
    EXPECT_FLOAT_EQ(X(), game::SceneManager::Instance().LavyLimitLevelu());
    EXPECT_EQ(game.State()["map"]["level"], 3);
    EXPECT_TRUE(game.Windows().empty());
}

TEST_F(RoadSwitchTest, DownFromThreeToTwoStartsAtTheRightEnd) {
    Boot(40, false);
    ASSERT_EQ(game::SceneManager::Instance().AktualnyLevel(), 3);
    ASSERT_TRUE(game.Tap("NizsiLevel")) << game.LastError();
    ASSERT_TRUE(game.StepUntil([&] { return LoadingShown(); }, 5));
    ASSERT_TRUE(game.StepUntil([&] { return !LoadingShown(); }, 10));
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_EQ(Levely(), std::vector<std::string>{"2_level"});
    EXPECT_EQ(game::SceneManager::Instance().AktualnyLevel(), 2);
    EXPECT_FLOAT_EQ(X(), game::SceneManager::Instance().PravyLimitLevelu());
    EXPECT_EQ(game.State()["map"]["fields"].size(), 16u);
}

TEST_F(RoadSwitchTest, TwoQuickTapsOnALinkStartOneSwitch) {
    Boot(15, true, true);
    // The first tap turns input off with the loading screen, so a second one through the input path never
    // arrives; two presses handled in the same frame reach the link's tap twice.
    auto* link = engine::World::Instance().FindByPath("Prechody/VyssiLevel")->GetComponent<game::AnotherLevelGO>();
    link->Tap();
    link->Tap();
    EXPECT_FALSE(link->isEnabled);
    ASSERT_TRUE(game.StepUntil([&] { return LoadingShown(); }, 5));
    ASSERT_TRUE(game.StepUntil([&] { return !LoadingShown(); }, 10));
    ASSERT_TRUE(game.StepUntilIdle());
    game.Step(2);
    auto z = game.Sounds();
    EXPECT_EQ(std::count_if(z.begin(), z.end(),
                            [](const std::string& s) { return s.rfind("amb_", 0) == 0 && s.find("_start") != s.npos; }),
              1);
    EXPECT_EQ(Levely(), std::vector<std::string>{"2_level"});
    EXPECT_EQ(game::SceneManager::Instance().AktualnyLevel(), 2);
}

TEST_F(RoadSwitchTest, LevelOnesLowerLinkOnlyClicks) {
    Boot(0, false);
    ASSERT_TRUE(game.Tap("NizsiLevel")) << game.LastError();
    EXPECT_TRUE(Klik());
    game.Step(2);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Levely(), std::vector<std::string>{"1_level"});
}

TEST_F(RoadSwitchTest, ALinkUnderAnOpenWindowGivesNeitherSoundNorSwitch) {
    Boot(15, true, true);
    game::SceneManager::Instance().AddActiveWindow("nastavenia");
    ASSERT_TRUE(game.Tap("VyssiLevel")) << game.LastError();
    game.Step(2);
    EXPECT_FALSE(Klik());
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Levely(), std::vector<std::string>{"1_level"});
    // Still usable once the window has gone.
    game::SceneManager::Instance().RemoveActiveWindow("nastavenia");
    ASSERT_TRUE(game.Tap("VyssiLevel")) << game.LastError();
    ASSERT_TRUE(game.StepUntil([&] { return Levely() == std::vector<std::string>{"2_level"}; }, 10));
}

TEST_F(RoadSwitchTest, ARoundLeftInALevelThatWentLeavesNothingBehindThatPointsIntoIt) {
    Boot(15, true, false, false);
    testsupport::FieldPlayer player(game);
    ASSERT_TRUE(game.Tap("16")) << game.LastError();
    ASSERT_TRUE(player.Confirm("pole"));
    ASSERT_TRUE(game.StepUntil([&] { return player.RoundReady(); }, 10));
    if (player.NoticeShown("generic")) ASSERT_TRUE(player.Confirm("generic"));
    game.Back();
    ASSERT_TRUE(game.StepUntil([&] { return !game.Round()["shown"].get<bool>(); }, 10));
    ASSERT_TRUE(game.StepUntilIdle());

    game::SessionManager::Instance().PocetZodpovedanychPolicok(16);
    game::CameraManagerGO::Instance()->ZamierKameruNaPole(game::SceneManager::Instance().PravyLimitLevelu());
    game.StepFrames(2);
    ASSERT_TRUE(game.Tap("VyssiLevel")) << game.LastError();
    ASSERT_TRUE(game.StepUntil([&] { return Levely() == std::vector<std::string>{"2_level"}; }, 10));
    ASSERT_TRUE(game.StepUntilIdle());
    // The round's settings were field 16's, which went with level 1: the round reads as having none.
    testsupport::GameHarness::Json kolo = game.Round();
    EXPECT_TRUE(kolo["kind"].is_null()) << kolo["kind"];
    EXPECT_TRUE(kolo["materials"].empty());
}

TEST_F(RoadSwitchTest, ALinkWithoutOneDirectionOnlyLogs) {
    Boot(15, true, true);
    engine::GameObject* o = engine::World::Instance().FindByPath("Prechody/VyssiLevel");
    ASSERT_NE(o, nullptr);
    auto* link = o->GetComponent<game::AnotherLevelGO>();
    link->nizsiLevel = true;  // both directions: an authoring fault
    ASSERT_TRUE(game.Tap("VyssiLevel")) << game.LastError();
    game.Step(2);
    EXPECT_TRUE(engine::Log::Contains("poradie levelov nie je nastavene"));
    EXPECT_FALSE(Klik());
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Levely(), std::vector<std::string>{"1_level"});
}

}  // namespace
