// From a field's tap to the next field: the material tutorial once, the field notice with its target and reward,
// the round, and the return from its summary (the projects tutorial at four fields, the closing message at the
// last one, otherwise the flight to the next field with input off all the way).
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/map/CameraManagerGO.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/TutorialsManager.h"
#include "game/shell/SceneManager.h"
#include "tests/support/FieldPlayer.h"
#include "tests/support/GameHarness.h"

namespace {

using testsupport::FieldPlayer;
using testsupport::GameTest;
using Json = testsupport::GameHarness::Json;

class RoadFieldTest : public GameTest {
protected:
    void Boot(int completed) {
        testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", std::to_string(completed)}});
        BootGame();
        ASSERT_TRUE(game.StepUntilIdle());
        ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
    }
    Json Notice(const std::string& kind) { return game.State()["notices"][kind]; }
    static float X() { return game::CameraManagerGO::Instance()->GetTransform().Position().x; }
    static bool InputOn() {
        const auto& in = engine::Input::Instance();
        return in.UiDispatchEnabled() && in.UiInputEnabled() && in.GesturesEnabled();
    }
    // Taps field n, confirms its notice and wins the round; leaves the summary open.
    void WinField(int n) {
        ASSERT_TRUE(game.Tap(std::to_string(n))) << game.LastError();
        ASSERT_TRUE(player.Confirm("pole"));
        ASSERT_GE(player.PlayRound(), 0) << "field " << n;
        ASSERT_EQ(game::SessionManager::Instance().PocetZodpovedanychPolicok(), n);
    }
    FieldPlayer player{game};
};

TEST_F(RoadFieldTest, FieldElevenTeachesBioOnceThenShowsItsNotice) {
    Boot(10);
    ASSERT_TRUE(game.Tap("11")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    Json material = Notice("material");
    ASSERT_TRUE(material["shown"].get<bool>());
    EXPECT_EQ(material["title"], "BIO-WASTE");
    EXPECT_FALSE(Notice("pole")["shown"].get<bool>()) << "the field notice waits for the tutorial";
    ASSERT_TRUE(player.Confirm("material"));
    EXPECT_FALSE(game::TutorialsManager::Instance().MozemUkazatTutorialMaterialBio());
    ASSERT_TRUE(Notice("pole")["shown"].get<bool>());
    EXPECT_EQ(Notice("pole")["title"], "FIELD 11");

    // Into the round and straight out again by its back button: nothing is credited, the field stays current.
    ASSERT_TRUE(player.Confirm("pole"));
    ASSERT_TRUE(game.StepUntil([&] { return player.RoundReady(); }, 10));
    if (player.NoticeShown("generic")) ASSERT_TRUE(player.Confirm("generic"));
    game.Back();
    ASSERT_TRUE(game.StepUntil([&] { return !game.Round()["shown"].get<bool>(); }, 10));
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_EQ(game::SessionManager::Instance().PocetZodpovedanychPolicok(), 10);

    ASSERT_TRUE(game.Tap("11")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_FALSE(Notice("material")["shown"].get<bool>());
    EXPECT_TRUE(Notice("pole")["shown"].get<bool>());
}

TEST_F(RoadFieldTest, FieldTwelvesNoticeFillsInItsTargetAndReward) {
    Boot(11);
    ASSERT_TRUE(game.Tap("12")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    Json pole = Notice("pole");
    ASSERT_TRUE(pole["shown"].get<bool>());
    EXPECT_FALSE(Notice("material")["shown"].get<bool>());
    const std::string text = pole["text"].get<std::string>();
    EXPECT_EQ(text.find("XYKG"), std::string::npos) << text;
    EXPECT_EQ(text.find("XYED"), std::string::npos) << text;
    const std::string kg = pole["target"].get<std::string>();
    ASSERT_GT(kg.size(), 3u);
    ASSERT_EQ(kg.substr(kg.size() - 3), " kg");
    EXPECT_NE(text.find(kg.substr(0, kg.size() - 3) + " kg"), std::string::npos) << text;
    EXPECT_NE(text.find(pole["reward"].get<std::string>()), std::string::npos) << text;
    // The bio-waste field instruction (the tutorial's field is the only one whose text is not the field's own).
    EXPECT_NE(text.find("bio"), std::string::npos) << text;

    // Confirming starts the round with the field's own settings.
    ASSERT_TRUE(player.Confirm("pole"));
    ASSERT_TRUE(game.StepUntil([&] { return player.RoundReady(); }, 10));
    Json round = game.Round();
    EXPECT_EQ(round["game"], "map");
    EXPECT_EQ(round["target"]["material"], "bio");
}

TEST_F(RoadFieldTest, TheFourthWonFieldShowsTheProjectsTutorialBeforeTheCameraMoves) {
    Boot(3);
    WinField(4);
    const float pred = X();
    ASSERT_TRUE(player.CloseSummary());
    ASSERT_TRUE(game.StepUntil([&] { return player.NoticeShown("generic"); }, 10));
    EXPECT_FLOAT_EQ(X(), pred);
    game.Step(3);
    EXPECT_FLOAT_EQ(X(), pred) << "the camera waits for the tutorial";
    ASSERT_TRUE(player.Confirm("generic"));
    EXPECT_FALSE(game::TutorialsManager::Instance().MozemUkazatTutorialProjekt());
    ASSERT_TRUE(game.StepUntil([&] { return game.State()["map"]["marker"] == 5 && InputOn(); }, 10));
    EXPECT_GT(X(), pred);
}

TEST_F(RoadFieldTest, TheFifthWonFieldFliesToTheSixthWithInputOffAllTheWay) {
    Boot(4);
    WinField(5);
    const float pred = X();
    ASSERT_TRUE(player.CloseSummary());
    // From the tap on the summary's button to the marker on field 6, input never comes back.
    int frames = 0;
    while (!InputOn() && frames < 60 * 10) {
        game.StepFrames(1);
        ++frames;
    }
    ASSERT_TRUE(InputOn());
    EXPECT_GT(frames, 60) << "input came back before the flight";
    EXPECT_EQ(game.State()["map"]["marker"], 6);
    EXPECT_GT(X(), pred);
    EXPECT_FALSE(player.NoticeShown("generic"));
    EXPECT_TRUE(game.Windows().empty());
}

TEST_F(RoadFieldTest, TheLastFieldEndsWithTheClosingMessageAndNoFlight) {
    Boot(79);
    WinField(80);
    const float pred = X();
    ASSERT_TRUE(player.CloseSummary());
    ASSERT_TRUE(game.StepUntil([&] { return player.NoticeShown("generic"); }, 10));
    const std::string text = Notice("generic")["text"].get<std::string>();
    EXPECT_NE(text.find("Every field on the map is done"), std::string::npos) << text;
    ASSERT_TRUE(player.Confirm("generic"));
    game.Step(3);
    EXPECT_FLOAT_EQ(X(), pred);
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(game.Windows().empty());
}

TEST_F(RoadFieldTest, ATapOnTheCurrentFieldUnderAWindowOrOnAnotherFieldDoesNothing) {
    Boot(1);
    game::SceneManager::Instance().AddActiveWindow("nastavenia");
    ASSERT_TRUE(game.Tap("2")) << game.LastError();
    game.Step(1);
    game::SceneManager::Instance().RemoveActiveWindow("nastavenia");
    for (const char* other : {"1", "3"}) {
        ASSERT_TRUE(game.Tap(other)) << game.LastError();
        game.Step(1);
    }
    EXPECT_FALSE(player.NoticeShown("pole"));
    EXPECT_FALSE(player.NoticeShown("material"));
    EXPECT_FALSE(game.Round()["shown"].get<bool>());
}

}  // namespace
