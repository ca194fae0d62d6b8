// Projects on the map: unlocking by completed fields, paying materials out of the warehouse, realising for
// eco-dollars, the picture change with input off, and what survives a restart (the store files written as the
// game left them).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/GVGameObj.h"
#include "game/economy/ProjektSumarGO.h"
#include "game/persistence/SessionManager.h"
#include "game/shell/SceneManager.h"
#include "tests/scenarios/economy_fixture.h"

namespace {

using economytest::EconomyTest;
using economytest::Json;
using testsupport::ReadPlayerRows;
using testsupport::WritePlayerRows;

const std::string kRiadky = "Canvas/ProjektSumarObrazovka/Panel/Materialy/";

std::string ProjectsDb(const std::string& dataDir) { return dataDir + "/Databases/Player/player_projects_data.db"; }

// The completed projects as another program reads the file.
std::vector<int> CompletedInFile(const std::string& dataDir) {
    std::vector<int> ids;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ProjectsDb(dataDir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT PROJECT_ID FROM PROJECTS", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ids;
}

void CompleteInFile(const std::string& dataDir, int id) {
    std::filesystem::create_directories(std::filesystem::path(ProjectsDb(dataDir)).parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ProjectsDb(dataDir).c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE IF NOT EXISTS PROJECTS (PROJECT_ID INTEGER NOT NULL); INSERT INTO PROJECTS VALUES (" +
        std::to_string(id) + ");";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class ProjectsTest : public EconomyTest {
protected:
    // Boots with the seeded rows, goes to the map and puts the project there.
    game::ProjektGO& Start(const std::string& nazov, const std::map<std::string, std::string>& rows = {}) {
        if (!rows.empty()) WritePlayerRows(dataDir, rows);
        BootGame();
        NaMapu();
        return Project(nazov);
    }
    game::ProjektGO& Project(const std::string& nazov) {
        game::ProjektGO& p = PostavProjekt(nazov);
        game.StepFrames(2);
        return p;
    }
    // The content's configuration of a project, changed before the project reads it.
    void Configure(int id, int cena, std::vector<game::NastavenieProjektuMaterial> materialy) {
        auto& n = game::GVGameObj::Instance()->nastaveniaProjektovDict[id];
        n.id = id;
        n.cena = cena;
        n.materialy = std::move(materialy);
    }
    void OpenSummary(const std::string& nazov) {
        ASSERT_TRUE(game.Tap(nazov)) << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
        ASSERT_TRUE(game.WindowOpen("projektSumar"));
    }
    void CloseSummary() {
        ASSERT_TRUE(game.Tap("ProjektSpat")) << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
        // The first time, the quick-game tutorial comes first.
        if (game.WindowOpen("modalGenericOznam")) {
            ASSERT_TRUE(TapPath("Canvas/GenericOznam/Panel/Pokracovat"));
            ASSERT_TRUE(game.StepUntilIdle());
        }
        ASSERT_FALSE(game.WindowOpen("projektSumar"));
    }
    Json Summary() { return game.State()["project"]; }
    float Stock(const char* key) { return std::stof(ReadPlayerRows(dataDir)[key]); }
    bool SignShown(game::ProjektGO& p) { return p.tabula && p.tabula->ActiveInHierarchy(); }
};

TEST_F(ProjectsTest, OpensFromFortyCompletedFieldsNotAtThirtyNine) {
    game::ProjektGO& p = Start("3_40", {{"pocetZodpovedanychPolicok", "39"}});
    EXPECT_EQ(p.levelId, 3);
    EXPECT_EQ(p.limitOtazok, 40);
    EXPECT_FALSE(SignShown(p));
    ASSERT_TRUE(game.Tap("3_40")) << game.LastError();
    game.Step(1);
    EXPECT_TRUE(game.Windows().empty());

    // A round won elsewhere raises the counter; the sign comes up at once.
    game::SessionManager::Instance().PocetZodpovedanychPolicok(40);
    EXPECT_TRUE(SignShown(p));
    // Not while a modal notice is up.
    game::SceneManager::Instance().AddActiveWindow("modalGenericOznam");
    ASSERT_TRUE(game.Tap("3_40"));
    game.Step(1);
    EXPECT_FALSE(game.WindowOpen("projektSumar"));
    game::SceneManager::Instance().RemoveActiveWindow("modalGenericOznam");

    OpenSummary("3_40");
    Json s = Summary();
    EXPECT_EQ(s["id"], 3);
    EXPECT_EQ(s["price"], 70);
    ASSERT_EQ(s["rows"].size(), 2u);
    EXPECT_EQ(s["rows"][0]["material"], "papier");
    EXPECT_EQ(s["rows"][0]["label"], "0.4 kg");
    EXPECT_EQ(s["rows"][1]["material"], "bio");
    EXPECT_FALSE(s["realisable"].get<bool>());
}

TEST_F(ProjectsTest, PayingTakesTheRoundedKilogramsForGood) {
    WritePlayerRows(dataDir, {{"skladSklo", "2.12"}, {"skladPapier", "5"}, {"skladBio", "1"}});
    BootGame();
    Configure(3, 70, {{"sklo", 2.125f}, {"papier", 2.375f}, {"bio", 3.0f}});
    NaMapu();
    Project("3_0");
    OpenSummary("3_0");
    Json rows = Summary()["rows"];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[0]["kg"].get<float>(), 2.12f);
    EXPECT_FLOAT_EQ(rows[1]["kg"].get<float>(), 2.38f);
    // Beside what each row takes, what the warehouse holds of it.
    EXPECT_EQ(rows[0]["have"], "you have 2.12 kg");
    EXPECT_EQ(rows[1]["have"], "you have 5 kg");
    EXPECT_EQ(rows[2]["have"], "you have 1 kg");
    // Rows beyond the project's list are put away.
    EXPECT_FALSE(game.IsShown("Material4"));
    game.Sounds();

    // Glass with exactly the stock it takes: none left.
    ASSERT_TRUE(TapPath(kRiadky + "Material1/Drievko"));
    ASSERT_TRUE(TapPath(kRiadky + "Material2/Drievko"));
    // Too little bio: nothing happens.
    ASSERT_TRUE(TapPath(kRiadky + "Material3/Drievko"));
    game.Step(0.2);
    EXPECT_TRUE(Contains(game.Sounds(), "daily_gift_click"));
    rows = Summary()["rows"];
    EXPECT_TRUE(rows[0]["paid"].get<bool>());
    EXPECT_TRUE(rows[1]["paid"].get<bool>());
    EXPECT_FALSE(rows[2]["paid"].get<bool>());
    EXPECT_EQ(rows[0]["have"], "") << "a paid row asks for nothing more";
    EXPECT_EQ(rows[2]["have"], "you have 1 kg");
    EXPECT_TRUE(game.IsShown("Kupene"));
    auto file = ReadPlayerRows(dataDir);
    EXPECT_EQ(std::stof(file["skladSklo"]), 0.0f);
    EXPECT_FLOAT_EQ(std::stof(file["skladPapier"]), 2.62f);
    EXPECT_FLOAT_EQ(std::stof(file["skladBio"]), 1.0f);
    EXPECT_EQ(file["3_SKLO"], "True");
    EXPECT_EQ(file["3_PAPIER"], "True");
    EXPECT_EQ(file.count("3_BIO"), 0u);

    // Paying again after closing and opening takes nothing more, and leaving gave nothing back.
    CloseSummary();
    OpenSummary("3_0");
    ASSERT_TRUE(TapPath(kRiadky + "Material3/Drievko"));
    EXPECT_FLOAT_EQ(Stock("skladPapier"), 2.62f);
    EXPECT_TRUE(Summary()["rows"][0]["paid"].get<bool>());
}

TEST_F(ProjectsTest, TooFewDollarsHoldTheProjectUntilEarnedWithoutPayingAgain) {
    // Paid in an earlier session: the flags are in the file.
    game::ProjektGO& p =
        Start("3_0", {{"dollars", "60"}, {"3_PAPIER", "True"}, {"3_BIO", "True"}, {"skladPapier", "1"}});
    OpenSummary("3_0");
    Json s = Summary();
    EXPECT_TRUE(s["rows"][0]["paid"].get<bool>());
    EXPECT_TRUE(s["rows"][1]["paid"].get<bool>());
    EXPECT_FALSE(s["priceAffordable"].get<bool>());
    EXPECT_FALSE(s["realisable"].get<bool>());
    ASSERT_TRUE(game.Tap("Realizovat"));
    game.Step(1);
    EXPECT_EQ(game.Session()["dollars"], 60);
    EXPECT_TRUE(CompletedInFile(dataDir).empty());
    EXPECT_FALSE(p.jeProjektHotovy);

    // The first way out brings the quick-game tutorial; the summary closes once it is confirmed.
    ASSERT_TRUE(game.Tap("ProjektSpat"));
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(game.WindowOpen("modalGenericOznam"));
    EXPECT_TRUE(game.WindowOpen("projektSumar"));
    ASSERT_TRUE(TapPath("Canvas/GenericOznam/Panel/Pokracovat"));
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(game.Windows().empty());
    EXPECT_EQ(game.State()["settings"]["mozemUkazatTutorialQuickGame"], false);

    game::SessionManager::Instance().Dollars(100);
    // Later ways out close at once, by the back key as well.
    OpenSummary("3_0");
    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(game.Windows().empty());
    OpenSummary("3_0");
    EXPECT_TRUE(Summary()["realisable"].get<bool>());
    ASSERT_TRUE(game.Tap("Realizovat"));
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_EQ(game.Session()["dollars"], 30);
    EXPECT_FLOAT_EQ(Stock("skladPapier"), 1.0f);
    EXPECT_EQ(CompletedInFile(dataDir), std::vector<int>{3});
}

TEST_F(ProjectsTest, RealisingPaysTheSwapsThePicturesWithInputOff) {
    game::ProjektGO& p = Start("1_0", {{"dollars", "120"}, {"skladPapier", "1"}, {"skladBio", "1"}});
    OpenSummary("1_0");
    ASSERT_TRUE(TapPath(kRiadky + "Material1/Drievko"));
    ASSERT_TRUE(TapPath(kRiadky + "Material2/Drievko"));
    EXPECT_TRUE(Summary()["realisable"].get<bool>());
    game.Sounds();
    game.Analytics();
    ASSERT_TRUE(game.Tap("Realizovat"));

    EXPECT_EQ(game.Session()["dollars"], 70);
    EXPECT_EQ(CompletedInFile(dataDir), std::vector<int>{1});
    EXPECT_FALSE(SignShown(p));
    EXPECT_TRUE(Contains(game.Sounds(), "project_successful"));
    EXPECT_TRUE(Contains(AnalyticsEvents(), "project_1_completed"));

    // The summary slides out, then the before picture fades (each of its sprites, the nested one too) and the
    // after picture fades in, all with input off.
    std::vector<engine::SpriteRenderer*> pred, po;
    p.projektPred->GetComponentsInChildren(pred, true);
    p.projektPo->GetComponentsInChildren(po, true);
    ASSERT_EQ(pred.size(), 2u);
    ASSERT_TRUE(game.StepUntil([] { return !game::ProjektSumarGO::skript->Owner().ActiveSelf(); }, 2));
    game.Step(0.5);
    EXPECT_TRUE(p.Animuje());
    EXPECT_FALSE(game.State()["input"]["uiDispatch"].get<bool>());
    for (auto* s : pred) {
        EXPECT_GT(s->Alpha(), 0.2f);
        EXPECT_LT(s->Alpha(), 0.8f);
    }
    EXPECT_FALSE(p.projektPo->ActiveSelf());
    game.Step(0.6);
    EXPECT_FALSE(p.projektPred->ActiveSelf());
    EXPECT_TRUE(p.projektPo->ActiveSelf());
    EXPECT_LT(po[0]->Alpha(), 0.5f);
    EXPECT_FALSE(game.State()["input"]["uiDispatch"].get<bool>());
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_FALSE(p.Animuje());
    EXPECT_FLOAT_EQ(po[0]->Alpha(), 1.0f);

    // Completed for good: another tap opens nothing.
    ASSERT_TRUE(game.Tap("1_0"));
    game.Step(1);
    EXPECT_TRUE(game.Windows().empty());
}

TEST_F(ProjectsTest, AfterARestartACompletedProjectShowsItsAfterPictureAndStaysShut) {
    CompleteInFile(dataDir, 2);
    game::ProjektGO& p = Start("2_0", {{"pocetZodpovedanychPolicok", "30"}});
    EXPECT_TRUE(p.jeProjektHotovy);
    EXPECT_FALSE(p.projektPred->ActiveSelf());
    EXPECT_TRUE(p.projektPo->ActiveSelf());
    EXPECT_FALSE(SignShown(p));
    ASSERT_TRUE(game.Tap("2_0"));
    game.Step(1);
    EXPECT_TRUE(game.Windows().empty());
}

// A name the map could not have meant, or a project the content does not know: never opens.
TEST_F(ProjectsTest, BadNamesAndUnknownProjectsStayShut) {
    BootGame();
    NaMapu();
    for (const char* nazov : {"3-40", "x_40", "99_0"}) {
        SCOPED_TRACE(nazov);
        Project(nazov);
        ASSERT_TRUE(game.Tap(nazov));
        game.Step(1);
        EXPECT_TRUE(game.Windows().empty());
    }
}

// Dollars exactly at the price are enough, and leave none.
TEST_F(ProjectsTest, DollarsExactlyAtThePriceRealiseTheProject) {
    game::ProjektGO& p = Start("1_0", {{"dollars", "50"}, {"1_PAPIER", "True"}, {"1_BIO", "True"}});
    OpenSummary("1_0");
    EXPECT_TRUE(Summary()["priceAffordable"].get<bool>());
    EXPECT_TRUE(Summary()["realisable"].get<bool>());
    ASSERT_TRUE(game.Tap("Realizovat"));
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(p.jeProjektHotovy);
    EXPECT_EQ(game.Session()["dollars"], 0);
    EXPECT_EQ(CompletedInFile(dataDir), std::vector<int>{1});
    EXPECT_EQ(ReadPlayerRows(dataDir)["dollars"], "0");
}

// Another window in the list (here one registered without covering the map, as during its way in): a tap on
// the project does not open its summary over it. Over the summary, a notice holds the back key: the summary
// stays until the notice is answered.
TEST_F(ProjectsTest, AnotherWindowKeepsTheProjectShutAndANoticeHoldsTheSummarysBackKey) {
    Start("1_0", {{"dollars", "10"}});
    auto& okna = game::SceneManager::Instance();
    okna.AddActiveWindow("sklad");
    ASSERT_TRUE(game.Tap("1_0")) << game.LastError();
    game.Step(1);
    EXPECT_FALSE(game.WindowOpen("projektSumar"));
    EXPECT_FALSE(game.IsShown("ProjektSumarObrazovka"));
    okna.RemoveActiveWindow("sklad");

    OpenSummary("1_0");
    // The first way out brings the quick-game tutorial, a notice over the summary.
    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.WindowOpen("modalGenericOznam"));
    game.Sounds();
    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_FALSE(Contains(game.Sounds(), "button_x_click")) << "the summary took the back key under the notice";
    EXPECT_TRUE(game.WindowOpen("projektSumar"));
    EXPECT_TRUE(game.WindowOpen("modalGenericOznam"));
    EXPECT_TRUE(game.IsShown("ProjektSumarObrazovka"));
    ASSERT_TRUE(TapPath("Canvas/GenericOznam/Panel/Pokracovat"));
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(game.Windows().empty());
}

}  // namespace
