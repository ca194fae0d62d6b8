// Fields and level links on the map as a player meets them: which field can be tapped, what each shows, the
// marker with the avatar, and when a link leads on.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/world/SpriteRenderer.h"
#include "game/map/AnotherLevelGO.h"
#include "game/map/PoleGO.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/SettingsManager.h"
#include "game/shell/SceneManager.h"
#include "tests/support/GameHarness.h"

namespace {

using testsupport::BootOptions;
using testsupport::GameHarness;
using testsupport::GameTest;

const std::string kFixtures = std::string(BINFALL_SOURCE_DIR) + "/tests/fixtures/levels";

class MapFieldsTest : public GameTest {
protected:
    void Boot(int completed) {
        testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", std::to_string(completed)}});
        BootOptions o;
        o.levelDir = kFixtures;
        BootGame(o);
        ASSERT_TRUE(game.StepUntilIdle());
    }
    // The bare map: the menu leaves for it.
    void NaMapu() {
        ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
        ASSERT_TRUE(game.Windows().empty());
        game.Sounds();
    }
    static game::PoleGO& Pole(int n) {
        engine::GameObject* o = engine::World::Instance().FindByPath("Polia/" + std::to_string(n));
        EXPECT_NE(o, nullptr) << n;
        return *o->GetComponent<game::PoleGO>();
    }
    static bool Aktivny(engine::GameObject* o) { return o && o->ActiveInHierarchy(); }
    static std::string Obrazok(engine::GameObject* o) {
        auto* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
        return r ? r->GetSprite().Path() : std::string();
    }
    static game::AnotherLevelGO& Prechod(const char* meno) {
        engine::GameObject* o = engine::World::Instance().FindByPath(std::string("Prechody/") + meno);
        EXPECT_NE(o, nullptr) << meno;
        return *o->GetComponent<game::AnotherLevelGO>();
    }
    bool KlikBol() {
        auto z = game.Sounds();
        return std::find(z.begin(), z.end(), "button_general_click") != z.end();
    }
};

TEST_F(MapFieldsTest, ANewPlayerCanTapOnlyFieldOneWhichCarriesTheMarker) {
    Boot(0);
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        game::PoleGO& p = Pole(n);
        EXPECT_EQ(p.isEnabled, n == 1);
        EXPECT_EQ(Aktivny(p.drievko), n == 1);
        EXPECT_EQ(Aktivny(p.zobacik), n == 1);
        EXPECT_FALSE(Aktivny(p.hotovo));
    }
    GameHarness::Json mapa = game.State()["map"];
    EXPECT_EQ(mapa["marker"], 1);
    EXPECT_EQ(mapa["fields"][0]["state"], "current");
    EXPECT_EQ(mapa["fields"][1]["state"], "locked");
}

TEST_F(MapFieldsTest, WhenTheCounterReachesSixteenEveryShownFieldBecomesCompleted) {
    Boot(15);
    game::SessionManager::Instance().PocetZodpovedanychPolicok(16);
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Pole(n).isEnabled);
        EXPECT_TRUE(Aktivny(Pole(n).drievko));
        EXPECT_TRUE(Aktivny(Pole(n).hotovo));
    }
    // The marker moves only with the camera's flight: it is still on field 16.
    EXPECT_TRUE(Aktivny(Pole(16).zobacik));
    const GameHarness::Json polia = game.State()["map"]["fields"];
    for (const auto& f : polia) EXPECT_EQ(f["state"], "completed") << f;
}

TEST_F(MapFieldsTest, FieldFortyTwoUsesTheTwoDigitGroupWithFourThenTwo) {
    Boot(41);  // level 3: fields 33..48, 42 current
    game::PoleGO& p = Pole(42);
    EXPECT_FALSE(p.cifGO[0]->ActiveSelf());
    ASSERT_TRUE(Aktivny(p.cifGO[1]));
    EXPECT_EQ(Obrazok(p.cifGO[1]->Child(0)), "svg/map/digit_4.svg");
    EXPECT_EQ(Obrazok(p.cifGO[1]->Child(1)), "svg/map/digit_2.svg");
}

TEST_F(MapFieldsTest, FieldSevenShowsOneDigit) {
    Boot(6);
    game::PoleGO& p = Pole(7);
    ASSERT_TRUE(Aktivny(p.cifGO[0]));
    EXPECT_FALSE(p.cifGO[1]->ActiveSelf());
    EXPECT_EQ(Obrazok(p.cifGO[0]->Child(0)), "svg/map/digit_7.svg");
}

TEST_F(MapFieldsTest, TheMarkerFollowsTheAvatarChosenInTheSettings) {
    Boot(0);
    auto& settings = game::SettingsManager::Instance();
    settings.AvatarId(3);
    engine::GameObject* avatar = Pole(1).zobacikAvatar;
    EXPECT_EQ(Obrazok(avatar), "svg/" + settings.Avatar().zobak);
    EXPECT_NE(settings.Avatar().zobak.find("avatar3"), std::string::npos);
    EXPECT_FLOAT_EQ(avatar->GetTransform().localScale.x, 0.43f);
}

TEST_F(MapFieldsTest, OnlyATapOnTheCurrentFieldWithNoWindowOpenStartsItsRound) {
    Boot(1);  // field 1 completed, 2 current, 3 locked
    NaMapu();
    // A field further on stays silent; the field already done says so.
    for (auto [pole, riadok] : {std::pair<const char*, const char*>{"3", nullptr}, {"1", "Already done"}}) {
        SCOPED_TRACE(pole);
        ASSERT_TRUE(game.Tap(pole)) << game.LastError();
        game.Step(0.5);
        EXPECT_FALSE(game.Round()["shown"].get<bool>());
        EXPECT_EQ(KlikBol(), riadok != nullptr);
        const GameHarness::Json line = game.State()["notices"]["line"];
        if (riadok) {
            EXPECT_EQ(line, riadok);
        } else {
            EXPECT_TRUE(line.is_null()) << line;
        }
    }
    game.Step(3);
    EXPECT_TRUE(game.State()["notices"]["line"].is_null()) << "the line fades after a moment";
    // A window over the map (the settings, say) keeps the current field from reacting.
    game::SceneManager::Instance().AddActiveWindow("nastavenia");
    ASSERT_TRUE(game.Tap("2")) << game.LastError();
    game.Step(0.5);
    EXPECT_FALSE(game.Round()["shown"].get<bool>());
    EXPECT_FALSE(KlikBol());
    game::SceneManager::Instance().RemoveActiveWindow("nastavenia");

    ASSERT_TRUE(game.Tap("2")) << game.LastError();
    EXPECT_TRUE(KlikBol());
    // The field's notice comes first; its continue button starts the round.
    ASSERT_TRUE(game.StepUntilIdle());
    GameHarness::Json potvrd = game.Command({{"cmd", "tap"}, {"path", "Canvas/PoleOznam/Panel/Pokracovat"}});
    ASSERT_TRUE(potvrd["ok"].get<bool>());
    game.StepFrames(potvrd["frames"].get<int>());
    ASSERT_TRUE(game.StepUntilIdle());
    GameHarness::Json kolo = game.Round();
    EXPECT_TRUE(kolo["shown"].get<bool>());
    EXPECT_EQ(kolo["game"], "map");
    EXPECT_EQ(kolo["kind"], "amount");
    EXPECT_EQ(kolo["target"]["material"], "papier");
    EXPECT_EQ(kolo["materials"], GameHarness::Json::array({"papier", "bio", "plast"}));
    EXPECT_EQ(kolo["width"], 5);
}

TEST_F(MapFieldsTest, LinksAreUsableOnlyTowardsShippedLevelsTheProgressHasReached) {
    Boot(0);
    // Level 1: no level 0 below; level 2 not reached yet.
    EXPECT_FALSE(Prechod("NizsiLevel").isEnabled);
    EXPECT_FALSE(Aktivny(Prechod("NizsiLevel").drievko));
    EXPECT_FALSE(Prechod("VyssiLevel").isEnabled);
    EXPECT_FALSE(Aktivny(Prechod("VyssiLevel").drievko));
    EXPECT_FALSE(Aktivny(Prechod("VyssiLevel").zobacik));
    // The last field of the level is won: the way up opens without a reload.
    game::SessionManager::Instance().PocetZodpovedanychPolicok(16);
    EXPECT_TRUE(Prechod("VyssiLevel").isEnabled);
    EXPECT_TRUE(Aktivny(Prechod("VyssiLevel").drievko));
    GameHarness::Json linky = game.State()["map"]["links"];
    EXPECT_EQ(linky[1]["direction"], "up");
    EXPECT_TRUE(linky[1]["usable"].get<bool>());
}

TEST_F(MapFieldsTest, InAFinishedLevelTheMarkerWaitsAtTheUpperLink) {
    Boot(48);  // all three fixture levels done: the last one is shown
    EXPECT_EQ(game.State()["map"]["level"], 3);
    // Level 4 is not shipped, so the way up stays closed, but the player has finished here.
    EXPECT_FALSE(Prechod("VyssiLevel").isEnabled);
    EXPECT_TRUE(Aktivny(Prechod("VyssiLevel").zobacik));
    EXPECT_TRUE(Prechod("NizsiLevel").isEnabled);
    EXPECT_TRUE(Aktivny(Prechod("NizsiLevel").drievko));
}

}  // namespace
