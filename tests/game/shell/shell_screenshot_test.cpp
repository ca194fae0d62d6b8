// What the player sees of a notice sliding in: the test screens drawn by the offscreen SDL window, with the
// material notice in Slovak half-way through its slide. The PNG is kept (its path is printed) to be looked at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Label.h"
#include "game/core/VelkePismena.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/UITextManager.h"
#include "game/shell/UITextManagerGO.h"
#include "shell_scene.h"
#include "tests/support/TempStorage.h"
#include "tests/support/Png.h"

namespace {

using shelltest::ShellScene;
using shelltest::Step;

struct Pixels {
    SDL_Surface* surface = nullptr;
    explicit Pixels(const std::string& path) : surface(testsupport::NacitajPng(path)) {}
    ~Pixels() { SDL_FreeSurface(surface); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    const Uint8* At(int x, int y) const {
        return static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    }
};

// The largest difference of one colour channel between two pixels.
int Difference(const Uint8* a, const Uint8* b) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
    return d;
}

class NoticeScreenshot : public testsupport::TempStorage {
protected:
    void TearDown() override {
        window.Close();
        engine::DeviceLanguage::ClearOverride();
        TempStorage::TearDown();
    }
    engine::SdlBackend window;
};

TEST_F(NoticeScreenshot, SlovakMaterialNoticeHalfWayInOverTheMenu) {
    engine::WindowOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    if (!window.Open(options)) GTEST_SKIP() << "no offscreen SDL window on this machine";

    // The player's language is Slovak: the notice reads its texts from the Slovak file.
    engine::DeviceLanguage::SetOverride("Slovak");
    ShellScene s = ShellScene::Build(540, 960);
    s.scene->CreateRoot("UITextManagerGO").AddComponent<game::UITextManagerGO>();
    const game::UILanguageSO& sk = game::UITextManager::Instance().CL();
    ASSERT_EQ(sk.jazyk, engine::SystemLanguage::Slovak);
    s.Obj("MaterialOznam/Panel/Nadpis").GetComponent<engine::Label>()->SetText(game::NaVelkeInvariant(sk.skladSklo));
    s.Obj("MaterialOznam/Panel/Popis").GetComponent<engine::Label>()->SetText(sk.materialInstrukciaSklo);
    s.Obj("MaterialOznam/Panel/Pokracovat/Text").GetComponent<engine::Label>()->SetText(sk.OkText);
    // Only the main menu is shown beneath, as when a notice comes up over it.
    for (const char* hidden : {"Loading", "Sklad", "Nastavenia", "Back"}) s.Obj(hidden).SetActive(false);
    Step();

    // One folder per run: several builds of the suite may run on one machine at once.
    const std::string dir = ::testing::TempDir() + "binfall_" + std::to_string(::getpid()) + "_";
    const std::string before = dir + "shell_notice_before.png";
    const std::string mid = dir + "shell_notice_slovak_mid_slide.png";
    ASSERT_TRUE(window.Screenshot(before));

    auto& panel = s.Rect("MaterialOznam/Panel");
    const float start = panel.GetWorldCorners()[0].x;
    game::AnimationManager::Instance().PlayMaterialOznamIn(nullptr, nullptr, true, true);
    Step(26);  // about half of its 0.5 s
    const float left = panel.GetWorldCorners()[0].x;
    const float rest = 270 - 230;  // centred: 920 × 690 units at half scale
    const float done = (start - left) / (start - rest);
    EXPECT_GT(done, 0.3f) << "the panel is on its way";
    EXPECT_LT(done, 0.95f) << "the panel has not arrived yet";
    ASSERT_TRUE(window.Screenshot(mid));
    std::printf("screenshot: %s (left edge of the panel at %.0f px)\n", mid.c_str(), left);

    // Left of the panel the menu is drawn as before; from its left edge on the notice covers it.
    Pixels a(before), b(mid);
    ASSERT_NE(a.surface, nullptr);
    ASSERT_NE(b.surface, nullptr);
    ASSERT_EQ(b.surface->w, 540);
    const int y = 960 / 2;
    int unchanged = 0, covered = 0, leftColumns = 0, rightColumns = 0;
    for (int x = 0; x < 540; ++x) {
        const int d = Difference(a.At(x, y), b.At(x, y));
        if (x < left - 4) {
            ++leftColumns;
            unchanged += d <= 6;
        } else if (x > left + 4) {
            ++rightColumns;
            covered += d > 6;
        }
    }
    EXPECT_EQ(unchanged, leftColumns);
    EXPECT_GT(covered, rightColumns * 8 / 10);
}

}  // namespace
