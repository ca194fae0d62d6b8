// Every label and title of every screen, in English and in Slovak, on a phone (540 × 960), a squarer window
// (600 × 800) and a landscape one (1280 × 720): the text fits its rectangle at a readable size, stays in the
// window and on the picture it is painted on (titles between the plank's nails, warehouse names on their
// paper strips). The screens are reached through the real input path; where one screen shows many texts in
// turn (project titles, daily gift tips) each is put on it. The modal notices have their own test.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/World.h"
#include "game/core/GVGameObj.h"
#include "game/economy/DailyGiftOznamGO.h"
#include "game/economy/ProjektSumarGO.h"
#include "game/shell/UITextManager.h"
#include "tests/support/FieldPlayer.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TextFit.h"

namespace {

using testsupport::FieldPlayer;

class ScreensFit : public testsupport::GameTest,
                   public ::testing::WithParamInterface<std::tuple<const char*, int, int>> {
protected:
    void Boot(const std::map<std::string, std::string>& rows) {
        testsupport::WritePlayerRows(dataDir, rows);
        testsupport::BootOptions o;
        o.lang = std::get<0>(GetParam());
        o.width = std::get<1>(GetParam());
        o.height = std::get<2>(GetParam());
        BootGame(o);
        ASSERT_TRUE(game.StepUntilIdle());
    }
    void Check(const std::string& root, const std::string& what) {
        engine::GameObject* screen = engine::World::Instance().FindByName(root, true);
        ASSERT_NE(screen, nullptr) << root;
        ASSERT_TRUE(screen->ActiveInHierarchy()) << root << " is not shown";
        testsupport::ExpectTextsFit(*screen, what, {float(std::get<1>(GetParam())), float(std::get<2>(GetParam()))});
    }
    void Tap(const std::string& name) {
        ASSERT_TRUE(game.Tap(name)) << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
    }
    FieldPlayer player{game};
};

TEST_P(ScreensFit, MenuSettingsWarehouseAndEveryProjectTitle) {
    // Big numbers on every counter: the eco-dollars, full and upgraded stores.
    Boot({{"pocetZodpovedanychPolicok", "12"},
          {"dollars", "99999"},
          {"skladPapier", "1234.56"},
          {"skladPapierMax", "1237.5"},
          {"skladEwaste", "987.65"},
          {"skladEwasteMax", "1000"},
          {"highScoreVZbierani", "123.45"}});
    Check("Menu", "menu");

    Tap("NastaveniaButton");
    Check("NastaveniaObrazovka", "settings");
    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());

    Tap("SkladButton");
    Check("SkladObrazovka", "warehouse");
    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());

    // The project summary with each project's title, materials and price in turn.
    Tap("MapaButton");
    Tap("3_12");
    auto* sumar = game::ProjektSumarGO::skript;
    ASSERT_NE(sumar, nullptr);
    game::ProjektGO* projekt = sumar->projektGo.Get();
    const auto& cl = game::UITextManager::Instance().CL();
    for (const auto& [id, nastavenie] : game::GVGameObj::Instance()->nastaveniaProjektovDict) {
        sumar->NastavSumarProjektu(projekt, cl.NazovProjektu(id), cl.projektPodmienkyRealizacieText, nastavenie);
        game.StepFrames(2);
        Check("ProjektSumarObrazovka", "project " + std::to_string(id));
    }
}

TEST_P(ScreensFit, FieldRoundItsSummaryAndTheQuickGame) {
    Boot({{"pocetZodpovedanychPolicok", "11"}, {"highScoreVZbierani", "123.45"}});
    Tap("MapaButton");
    Tap("12");
    ASSERT_TRUE(player.Confirm("pole"));
    ASSERT_TRUE(game.StepUntil([&] { return player.RoundReady(); }, 10));
    if (player.NoticeShown("generic")) ASSERT_TRUE(player.Confirm("generic"));
    Check("Match3", "field round");
    ASSERT_GE(player.PlayRound(), 0);
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShown("Match3Sumar"); }, 15));
    ASSERT_TRUE(game.StepUntilIdle());
    Check("Match3Sumar", "field summary");
    ASSERT_TRUE(player.CloseSummary());
    ASSERT_TRUE(game.StepUntilIdle(20));

    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());
    Tap("RychlaHraButton");
    ASSERT_TRUE(game.StepUntil([&] { return player.RoundReady(); }, 10));
    if (player.NoticeShown("generic")) ASSERT_TRUE(player.Confirm("generic"));
    Check("Match3", "quick game");
    // Its clock runs out untouched: the summary with the kilograms collected (none) and the best score.
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShown("Match3Sumar"); }, 75));
    ASSERT_TRUE(game.StepUntilIdle());
    Check("Match3Sumar", "quick game summary");
}

TEST_P(ScreensFit, SignUpAndEveryDailyGiftText) {
    testsupport::BootOptions o;
    o.lang = std::get<0>(GetParam());
    o.width = std::get<1>(GetParam());
    o.height = std::get<2>(GetParam());
    o.firstRun = true;
    BootGame(o);
    ASSERT_TRUE(game.StepUntilIdle());
    // The welcome, then the sign-up's own instruction, then the sign-up.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(player.Confirm("generic"));
    ASSERT_TRUE(game.StepUntil([&] { return game.State()["notices"]["signUp"]["shown"].get<bool>(); }, 10));
    ASSERT_TRUE(game.StepUntilIdle());
    Check("SignUpOznam", "sign-up");
    ASSERT_TRUE(player.TapPath("Canvas/SignUpOznam/Panel/Pokracovat"));
    ASSERT_TRUE(game.StepUntilIdle());
    Check("SignUpOznam", "sign-up refused");
    ASSERT_TRUE(game.Tap("3")) << game.LastError();
    ASSERT_TRUE(game.Tap("VekInput")) << game.LastError();
    game.Type("9");
    ASSERT_TRUE(player.TapPath("Canvas/SignUpOznam/Panel/Pokracovat"));
    while (player.NoticeShown("generic") || game.StepUntil([&] { return player.NoticeShown("generic"); }, 3))
        ASSERT_TRUE(player.Confirm("generic"));

    Tap("MapaButton");
    Tap("DennyDarcek");
    auto* oznam = engine::World::Instance().FindFirst<game::DailyGiftOznamGO>(true);
    ASSERT_NE(oznam, nullptr);
    Check("DailyGiftOznamObrazovka", "daily gift");
    const auto& cl = game::UITextManager::Instance().CL();
    const std::string ok = oznam->pokracovat ? oznam->pokracovat->Text() : "";
    auto all = [&](const std::string& title, const std::vector<std::string>& texts) {
        for (size_t i = 0; i < texts.size(); ++i) {
            oznam->NastavDailyGiftOznam(title, texts[i], 1250, ok, {});
            game.StepFrames(2);
            Check("DailyGiftOznamObrazovka", title + " " + std::to_string(i));
        }
    };
    all(cl.ecoHeroTipText, cl.ecoTipy);
    all(cl.vedeliSteZeText, cl.ecoVedeliSte);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreensFit,
                         ::testing::Values(std::make_tuple("English", 540, 960), std::make_tuple("Slovak", 540, 960),
                                           std::make_tuple("English", 600, 800), std::make_tuple("Slovak", 600, 800),
                                           std::make_tuple("English", 1280, 720), std::make_tuple("Slovak", 1280, 720)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
