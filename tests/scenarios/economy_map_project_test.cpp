// A real project of the first level, from its sign to its after picture: opened by a tap on the map, paid and
// realised through the summary's buttons, and photographed before and after. The change must show where the
// project stands and nowhere far from it. The pictures are kept in $BINFALL_SHOTS when it is set.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/economy/ProjektGO.h"
#include "game/map/CameraManagerGO.h"
#include "game/persistence/SettingsManager.h"
#include "tests/scenarios/economy_fixture.h"
#include "tests/support/Png.h"

namespace {

using economytest::EconomyTest;
using economytest::Json;

using Obrazok = testsupport::Png;

class MapProjectTest : public EconomyTest {
protected:
    std::string Fotka(const std::string& meno) {
        const std::string png = root + "/" + meno;
        std::string error;
        EXPECT_TRUE(game.Screenshot(png, error)) << error;
        if (const char* kam = std::getenv("BINFALL_SHOTS"))
            std::filesystem::copy_file(png, std::filesystem::path(kam) / meno,
                                       std::filesystem::copy_options::overwrite_existing);
        return png;
    }
    // The automation report's entry of a project on the map.
    Json Reported(const std::string& meno) {
        const Json stav = game.State();
        for (const auto& p : stav["map"]["projects"])
            if (p["name"] == meno) return p;
        return nullptr;
    }
    Json Rect(const std::string& meno) {
        const Json najdene = game.Command({{"cmd", "find"}, {"name", meno}});
        for (const auto& o : najdene["objects"])
            if (o["active"].get<bool>()) return o["rect"];
        return nullptr;
    }
};

// A project not yet open answers a tap with the field from which it opens, in the player's language.
TEST_F(MapProjectTest, ALockedProjectSaysFromWhichFieldItOpens) {
    for (const char* lang : {"English", "Slovak"}) {
        SCOPED_TRACE(lang);
        testsupport::BootOptions o;
        o.lang = lang;
        testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", "2"}});
        if (std::string(lang) == "Slovak") {
            // One boot per process: the second language is checked on the same game.
            game::SettingsManager::Instance().DisplayLanguage(engine::SystemLanguage::Slovak);
        } else {
            BootGame(o);
            NaMapu();
        }
        engine::GameObject* obj = engine::World::Instance().FindByName("1_4", true);
        ASSERT_NE(obj, nullptr);
        EXPECT_FALSE(obj->GetComponent<game::ProjektGO>()->isEnabled);
        game::CameraManagerGO::Instance()->ZamierKameruNaPole(obj->GetTransform().Position().x);
        ASSERT_TRUE(game.StepUntilIdle());
        game.Sounds();
        ASSERT_TRUE(game.Tap("1_4")) << game.LastError();
        game.StepFrames(2);
        EXPECT_EQ(game.State()["notices"]["line"],
                  std::string(lang) == "English" ? "Opens at field 4" : "Otvorí sa pri políčku 4");
        EXPECT_TRUE(Contains(game.Sounds(), "button_general_click"));
        EXPECT_TRUE(game.Windows().empty()) << "nothing opened";
        game.Step(3);
    }
}

TEST_F(MapProjectTest, TheFirstProjectTurnsItsPlaceGreen) {
    testsupport::WritePlayerRows(
        dataDir, {{"pocetZodpovedanychPolicok", "4"}, {"dollars", "120"}, {"skladPapier", "1"}, {"skladBio", "1"}});
    testsupport::BootOptions o;
    o.pixels = true;
    BootGame(o);
    NaMapu();
    engine::GameObject* obj = engine::World::Instance().FindByName("1_4", true);
    ASSERT_NE(obj, nullptr);
    auto* projekt = obj->GetComponent<game::ProjektGO>();
    ASSERT_NE(projekt, nullptr) << "the level builder did not attach the project";
    EXPECT_TRUE(projekt->isEnabled);
    ASSERT_NE(game::CameraManagerGO::Instance(), nullptr);
    game::CameraManagerGO::Instance()->ZamierKameruNaPole(obj->GetTransform().Position().x);
    ASSERT_TRUE(game.StepUntilIdle());
    game.Step(0.2);
    const Json r = Rect("1_4");
    ASSERT_FALSE(r.is_null());
    EXPECT_FALSE(Rect("Tabula").is_null());
    const std::string pred = Fotka("project_1_before.png");
    EXPECT_EQ(Reported("1_4")["enabled"], true);
    EXPECT_EQ(Reported("1_4")["completed"], false);

    ASSERT_TRUE(game.Tap("1_4")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(TapPath("Canvas/ProjektSumarObrazovka/Panel/Materialy/Material1/Drievko"));
    ASSERT_TRUE(TapPath("Canvas/ProjektSumarObrazovka/Panel/Materialy/Material2/Drievko"));
    ASSERT_TRUE(game.Tap("Realizovat")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle(10));
    EXPECT_TRUE(projekt->jeProjektHotovy);
    EXPECT_TRUE(game.Windows().empty());
    // Done: reported as the project stands, no longer open although the fields would open it.
    EXPECT_EQ(Reported("1_4")["enabled"], false);
    EXPECT_EQ(Reported("1_4")["completed"], true);
    const std::string po = Fotka("project_1_after.png");

    Obrazok a(pred), b(po);
    ASSERT_TRUE(a.s && b.s) << SDL_GetError();
    const int x = static_cast<int>(r[0].get<double>()), y = static_cast<int>(r[1].get<double>());
    const int w = static_cast<int>(r[2].get<double>()), h = static_cast<int>(r[3].get<double>());
    EXPECT_GT(a.Rozdiel(b, x, y, w, h), 12.0) << "the project's place looks the same after";
    // Far below the project, the map is as it was.
    EXPECT_LT(a.Rozdiel(b, 0, a.s->h - 60, a.s->w, 60), 2.0);
}

}  // namespace
