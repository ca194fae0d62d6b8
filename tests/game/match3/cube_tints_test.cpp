// The cube tints as the shipped content has them: metal and e-waste, which share a board in the late fields,
// must differ in lightness too, so that a player who tells reds from oranges poorly still tells them apart; and
// the quick game's cubes wear the same tints as the fields'.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "game/core/GV.h"
#include "game/core/GameContent.h"
#include "game/core/TypMaterialuEnum.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/match3/HernaKockaGO.h"
#include "game/shell/MenuGO.h"
#include "screens_fixture.h"

namespace {

using game::TypMaterialuEnum;

// CIE lightness L* (0 black … 100 white) of an sRGB colour.
double Lightness(engine::Color c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double y = 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    const double f = y > 216.0 / 24389 ? std::cbrt(y) : (24389.0 / 27 * y + 16) / 116;
    return 116 * f - 16;
}

TEST(CubeTints, MetalAndEWasteDifferInLightness) {
    const game::GameContent content = game::LoadGameContent();
    const engine::Color kov = content.materials[static_cast<int>(TypMaterialuEnum::KOV)].cubeTint;
    const engine::Color ewaste = content.materials[static_cast<int>(TypMaterialuEnum::EWASTE)].cubeTint;
    EXPECT_GE(std::abs(Lightness(kov) - Lightness(ewaste)), 10.0)
        << "metal L* " << Lightness(kov) << ", e-waste L* " << Lightness(ewaste);
    // Both stay light enough for the dark icons on them.
    EXPECT_GT(Lightness(kov), 70.0);
    EXPECT_GT(Lightness(ewaste), 70.0);
}

class QuickGameTints : public screentest::ScreensTest {};

TEST_F(QuickGameTints, TheQuickGamesCubesWearTheirMaterialsTint) {
    Build();
    game::SessionManager::Instance().PocetZodpovedanychPolicok(4);
    ShowMenu();
    Tap("RychlaHraButton");
    ASSERT_TRUE(StepUntil([this] { return Idle(); }, 5));
    auto* doska = game::HernaDoskaGO::Skript;
    const auto& gv = game::GV::Instance();
    int checked = 0;
    for (int x = 0; x < doska->vyska; ++x)
        for (int y = 0; y < doska->sirka; ++y) {
            game::HernaKockaGO* k = doska->KockaNa(x, y);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->pozadieKocky->GetColor(), gv.ZiskajPodfarbenieKockyPodlaTypuMaterialu(k->matchValue))
                << x << "," << y;
            ++checked;
        }
    EXPECT_EQ(checked, 56);
}

}  // namespace
