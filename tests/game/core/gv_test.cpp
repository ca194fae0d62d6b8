// The game's constants and derived rules, and the content holder's lookups.
#include "game/core/GV.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"
#include "game/core/GVGameObj.h"
#include "game/core/GameContent.h"

namespace {

using game::GV;
using game::TypMaterialuEnum;

// Checks the game's rules first on GV alone, then with a GVGameObj in a scene that supplies
// pictures, tints and records. GV is a singleton whose texts and language list come from functions
// the tests assign, so each test that assigns one sets it to null again before it ends. The
// ContentHolder tests hand content over with Apply and read it back through the holder or through
// GV, which reaches the holder without being given it.
TEST(GV, LevelToLoadFollowsTheCompletedFieldCounter) {
    // The pairs sit at the edges: after 15 completed fields the next is 16, the last of level 1;
    // after 16 it is 17, the first of level 2.
    const struct {
        int completed, level;
    } cases[] = {{0, 1}, {1, 1}, {15, 1}, {16, 2}, {17, 2}, {31, 2}, {32, 3}, {79, 5}, {80, 6}, {-4, 1}};
    for (const auto& c : cases) EXPECT_EQ(GV::LevelToLoad(c.completed), c.level) << c.completed << " completed";
    // Level n holds fields 16(n-1)+1 ... 16n: the next field is completed + 1.
    for (int p = 0; p <= 400; ++p) ASSERT_EQ(GV::LevelToLoad(p), p / 16 + 1) << p;
}

TEST(GV, FieldInstructionFollowsTheOrderOfIntroduction) {
    GV& gv = GV::Instance();
    // The brackets show that the result went through this function and is not just the bare key.
    gv.textField = [](const std::string& field) { return "<" + field + ">"; };
    // Ten fields share one instruction, so the rows test both sides of the tens. Ids below 1 count
    // as the first group, and ids above 80 have no text.
    const struct {
        int id;
        const char* text;
    } cases[] = {{-3, "<poleInstrukciePapier>"},
                 {0, "<poleInstrukciePapier>"},
                 {1, "<poleInstrukciePapier>"},
                 {10, "<poleInstrukciePapier>"},
                 {11, "<poleInstrukcieBio>"},
                 {20, "<poleInstrukcieBio>"},
                 {21, "<poleInstrukciePlast>"},
                 {31, "<poleInstrukcieTextil>"},
                 {40, "<poleInstrukcieTextil>"},
                 {41, "<poleInstrukcieSklo>"},
                 {51, "<poleInstrukcieZmes>"},
                 {61, "<poleInstrukcieEwaste>"},
                 {70, "<poleInstrukcieEwaste>"},
                 {71, "<poleInstrukcieKov>"},
                 {80, "<poleInstrukcieKov>"},
                 {81, ""},
                 {1000, ""}};
    for (const auto& c : cases) EXPECT_EQ(gv.PoleInstrukciePodlaId(c.id), c.text) << "field " << c.id;
    gv.textField = nullptr;
    // Field 5 belongs to the first group, so the empty result comes from the absent text function
    // and not from the id.
    EXPECT_EQ(gv.PoleInstrukciePodlaId(5), "");
}

TEST(GV, PerMaterialNumbersAndFallbacks) {
    GV& gv = GV::Instance();
    gv.textField = [](const std::string& field) { return "<" + field + ">"; };
    // Each weight appears twice, as a float and in whole hundredths: 0.06 and 6. The last three
    // rows are no materials and must give zeros and an empty label.
    const struct {
        TypMaterialuEnum m;
        float kg;
        int hundredths;
        const char* label;
    } rows[] = {
        {TypMaterialuEnum::PLAST, 0.03f, 3, "<skladPlast>"},
        {TypMaterialuEnum::KOV, 0.1f, 10, "<skladKov>"},
        {TypMaterialuEnum::PAPIER, 0.01f, 1, "<skladPapier>"},
        {TypMaterialuEnum::SKLO, 0.05f, 5, "<skladSklo>"},
        {TypMaterialuEnum::BIO, 0.02f, 2, "<skladBio>"},
        {TypMaterialuEnum::ZMES, 0.06f, 6, "<skladZmes>"},
        {TypMaterialuEnum::EWASTE, 0.08f, 8, "<skladEwaste>"},
        {TypMaterialuEnum::OBLECENIE, 0.04f, 4, "<skladTextil>"},
        {TypMaterialuEnum::NEZNAMY, 0, 0, ""},
        {static_cast<TypMaterialuEnum>(8), 0, 0, ""},
        {static_cast<TypMaterialuEnum>(-7), 0, 0, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.m));
        // Compared exactly, without a tolerance, so the expected numbers have to be float
        // literals.
        EXPECT_EQ(gv.HodnotaMatchnutejKockyPodlaTypuMaterialu(r.m), r.kg);
        EXPECT_EQ(gv.StotinyKilNaKocku(r.m), r.hundredths);
        EXPECT_EQ(gv.TypMaterialuNaUITextString(r.m), r.label);
    }
    gv.textField = nullptr;
    // Without a content holder: no pictures, a white tint.
    EXPECT_EQ(gv.TypMaterialuNaIkony(TypMaterialuEnum::KOV), nullptr);
    EXPECT_EQ(gv.ZiskajSpriteKosaPodlaTypuMaterialu(TypMaterialuEnum::KOV), "");
    EXPECT_EQ(gv.ZiskajPodfarbenieKockyPodlaTypuMaterialu(TypMaterialuEnum::KOV), engine::Color::White());
}

TEST(GV, DefaultDisplayLanguageIsTheDeviceLanguageWhenTheGameHasItsTexts) {
    GV& gv = GV::Instance();
    using L = engine::SystemLanguage;
    gv.languageList = [] { return std::vector<L>{L::English, L::Slovak}; };
    engine::DeviceLanguage::SetOverride("Slovak");
    EXPECT_EQ(gv.DefaultDisplayLanguage(), L::Slovak);
    // German is not in the list above, so the choice falls back to English.
    engine::DeviceLanguage::SetOverride("German");
    EXPECT_EQ(gv.DefaultDisplayLanguage(), L::English);
    // The return type has to be written out: a body that only throws would be deduced as void,
    // which does not convert to a list.
    gv.languageList = []() -> std::vector<L> { throw std::runtime_error("no language folder"); };
    engine::DeviceLanguage::SetOverride("Slovak");
    EXPECT_EQ(gv.DefaultDisplayLanguage(), L::English);
    // The exception is caught inside GV, and its text must end up in the log.
    EXPECT_TRUE(engine::Log::Contains("error: chyba pri nastavovani jazyka: no language folder"));
    gv.languageList = nullptr;
    // The device language is still Slovak, so English can only come from the absent list.
    EXPECT_EQ(gv.DefaultDisplayLanguage(), L::English);
}

class ContentHolder : public ::testing::Test {
protected:
    game::GVGameObj& Holder(const std::string& name = "GV") {
        // Created on first use, so a second call in the same test puts its holder into the same
        // scene.
        if (!scene_) scene_ = &engine::World::Instance().CreateScene("main");
        return scene_->CreateRoot(name).AddComponent<game::GVGameObj>();
    }
    // Not owned: the scene comes from World.
    engine::Scene* scene_ = nullptr;
};

TEST_F(ContentHolder, ShippedPicturesAndTintsBelongToTheirMaterial) {
    auto& holder = Holder();
    game::GameContent content = game::LoadGameContent();
    holder.Apply(content);
    GV& gv = GV::Instance();
    for (int i = 0; i < game::kPocetMaterialov; ++i) {
        // Relies on the enum running from 0 in the same order as the name table and
        // content.materials.
        auto m = static_cast<TypMaterialuEnum>(i);
        const std::string name = game::kTextoveNazvyMaterialov[i];
        SCOPED_TRACE(name);
        const auto* icons = gv.TypMaterialuNaIkony(m);
        ASSERT_NE(icons, nullptr);
        // The file names follow the material's name: for kov, materials/kov_1.svg and
        // bins/kov.svg.
        EXPECT_EQ(icons->front(), "materials/" + name + "_1.svg");
        EXPECT_EQ(gv.ZiskajSpriteKosaPodlaTypuMaterialu(m), "bins/" + name + ".svg");
        EXPECT_EQ(gv.ZiskajPodfarbenieKockyPodlaTypuMaterialu(m), content.materials[i].cubeTint);
    }
    EXPECT_EQ(gv.TypMaterialuNaIkony(TypMaterialuEnum::NEZNAMY), nullptr);
    EXPECT_EQ(gv.ZiskajPodfarbenieKockyPodlaTypuMaterialu(TypMaterialuEnum::NEZNAMY), engine::Color::White());
}

TEST_F(ContentHolder, FirstRecordOfAnIdWinsAndUnknownIdsFindNothing) {
    auto& holder = Holder();
    game::GameContent content;
    // Id 5 occurs twice, with rewards 20 and 90; a lookup that let later records replace earlier
    // ones would return 90.
    content.nastaveniaPolicok.nastaveniaPoli = {{4, 0.5f, 10}, {5, 1.0f, 20}, {5, 9.0f, 90}, {6, 1.5f, 30}};
    // The same for projects: id 2 must give the price 70, not 999.
    content.nastaveniaProjektov.nastaveniaProjektu = {{2, 70, {{"PAPIER", 1.0f}}}, {2, 999, {}}};
    holder.Apply(content);
    const game::NastaveniePola* five = holder.ZiskajNastaveniePolaPodlaIdPola(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->odmena, 20);
    EXPECT_EQ(holder.ZiskajNastaveniePolaPodlaIdPola(7), nullptr);
    ASSERT_NE(holder.ZiskajNastavenieProjektuPodlaIdProjektu(2), nullptr);
    EXPECT_EQ(holder.ZiskajNastavenieProjektuPodlaIdProjektu(2)->cena, 70);
    EXPECT_EQ(holder.ZiskajNastavenieProjektuPodlaIdProjektu(3), nullptr);
}

TEST_F(ContentHolder, SecondHolderRemovesItselfAndTheFirstStays) {
    auto& first = Holder("GV");
    Holder("GV (2)");
    // The second holder is looked for only after a step, which gives its removal time to take
    // effect.
    engine::World::Instance().Step(0.01f);
    // Comparing addresses proves that the first holder itself survived, not merely that one is
    // left.
    EXPECT_EQ(game::GVGameObj::Instance(), &first);
    EXPECT_EQ(scene_->Find("GV (2)"), nullptr);
}

}  // namespace
