// The main menu as the player meets it: the quick game locked until four fields are done, the quick game it
// starts (five of the authored materials, timed, over the menu), the way back from its summary, the dollars
// label, and the back key, which does nothing here.
#include <gtest/gtest.h>

#include "game/core/GV.h"

#include <algorithm>
#include <set>

#include "../match3/screens_fixture.h"
#include "engine/ui/Image.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/match3/Match3Back.h"

namespace screentest {
namespace {

class MenuTest : public ScreensTest {
protected:
    void Open(int completedFields) {
        Build();
        game::SessionManager::Instance().PocetZodpovedanychPolicok(completedFields);
        ShowMenu();
        ClearSounds();
    }
    float Alpha(const std::string& name) { return Obj(name).GetComponent<engine::Graphic>()->GetColor().a; }
    std::vector<game::TypMaterialuEnum> RoundMaterials() {
        std::vector<game::TypMaterialuEnum> out;
        for (auto& m : game::MenuGO::skript->nastaveniaHryQuickGame->herneMaterialy) out.push_back(m.matchHodnota);
        return out;
    }
    int Count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
};

TEST_F(MenuTest, WithThreeFieldsTheQuickGameIsTranslucentAndDoesNothingUntilTheFourth) {
    Open(3);
    EXPECT_FLOAT_EQ(Alpha("RychlaHraText"), 0.5f);
    EXPECT_FLOAT_EQ(Alpha("RychlaHraDrievko"), 0.5f);
    EXPECT_TRUE(Shown("RychlaHraZamok"));
    // Locked: the tap answers with a click and a short shake of the signpost, which comes back to its place.
    engine::Transform& signpost = Obj("RychlaHraButton").GetTransform();
    const engine::Vec3 rest = signpost.localPosition;
    Tap("RychlaHraButton");
    Step(0.1f);
    EXPECT_NE(signpost.localPosition.x, rest.x);
    Tap("RychlaHraButton");  // a second tap during the shake starts none of its own
    Step(1);
    EXPECT_EQ(signpost.localPosition.x, rest.x);
    EXPECT_EQ(signpost.localPosition.y, rest.y);
    EXPECT_FALSE(round->ActiveInHierarchy());
    EXPECT_EQ(Count(Sounds(), "button_general_click"), 2);
    ClearSounds();

    // The fourth field is done; the menu shows it at its next refresh (a change of the dollars here).
    auto& session = game::SessionManager::Instance();
    session.PocetZodpovedanychPolicok(4);
    session.Dollars(session.Dollars() + 1);
    EXPECT_EQ(Text("Dolare"), std::to_string(session.Dollars()));
    EXPECT_FLOAT_EQ(Alpha("RychlaHraText"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("RychlaHraDrievko"), 1.0f);
    EXPECT_FALSE(Shown("RychlaHraZamok"));
    Tap("RychlaHraButton");
    EXPECT_TRUE(round->ActiveInHierarchy());
    EXPECT_EQ(Count(Sounds(), "button_general_click"), 1);
}

TEST_F(MenuTest, AQuickGameIsATimedRoundOfFiveAuthoredMaterialsOverTheMenuAndItsSummaryLeadsBack) {
    Open(4);
    auto& authored = game::MenuGO::skript->nastaveniaHryQuickGame->herneMaterialy;
    EXPECT_EQ(authored.size(), 8u);
    std::set<std::vector<game::TypMaterialuEnum>> draws;
    for (int game = 0; game < 3; ++game) {
        Tap("RychlaHraButton");
        ASSERT_TRUE(StepUntil([this] { return Idle(); }, 3));
        EXPECT_TRUE(menu->ActiveInHierarchy());
        EXPECT_EQ(game::Match3Back::skript->GameType(), game::Match3GameType::QUICK);
        auto materials = RoundMaterials();
        ASSERT_EQ(materials.size(), 5u);
        EXPECT_EQ(std::set<game::TypMaterialuEnum>(materials.begin(), materials.end()).size(), 5u);
        draws.insert(materials);
        // Cubes tinted as in the fields, with the main icon alone.
        for (auto& m : game::MenuGO::skript->nastaveniaHryQuickGame->herneMaterialy) {
            EXPECT_EQ(m.ikony.size(), 1u);
            EXPECT_EQ(m.podfarbenieKocky, game::GV::Instance().ZiskajPodfarbenieKockyPodlaTypuMaterialu(m.matchHodnota));
        }
        auto stav = game::HernaDoskaGO::Skript->Stav();
        EXPECT_EQ(stav.sirka, 7);
        EXPECT_EQ(stav.vyska, 8);
        EXPECT_TRUE(Shown("CasHry"));
        EXPECT_FALSE(Shown("CielHry"));
        for (int k = 1; k <= 5; ++k) EXPECT_TRUE(round->Find("Kose/Kos" + std::to_string(k))->ActiveInHierarchy());

        ASSERT_TRUE(StepUntil([this] { return summary->ActiveInHierarchy() && Idle(); }, 65));
        Tap("Pokracovat");
        ASSERT_TRUE(StepUntil([this] { return !summary->ActiveInHierarchy() && Idle(); }, 3));
        EXPECT_FALSE(round->ActiveInHierarchy());
        EXPECT_TRUE(menu->ActiveInHierarchy());
    }
    // The draws differ from game to game, and every later game draws from all eight candidates again.
    EXPECT_GT(draws.size(), 1u);
    ASSERT_TRUE(game::MenuGO::skript->zalohaNastaveni.has_value());
    EXPECT_EQ(game::MenuGO::skript->zalohaNastaveni->size(), 8u);
}

TEST_F(MenuTest, TheBackKeyDoesNothingOnTheMenu) {
    Open(4);
    Back();
    Step(1);
    EXPECT_TRUE(menu->ActiveInHierarchy());
    EXPECT_FALSE(round->ActiveInHierarchy());
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(MenuTest, TheMapButtonSoundsAndHandsTheMenuOverToTheMap) {
    Open(0);
    Tap("MapaButton");
    EXPECT_EQ(Count(Sounds(), "button_map_icon_click"), 1);
    ASSERT_TRUE(StepUntil([this] { return !menu->ActiveInHierarchy() && Idle(); }, 3));
    EXPECT_FALSE(round->ActiveInHierarchy());
}

}  // namespace
}  // namespace screentest
