// The tutorials' sequences in the real game: a tutorial that is no longer due calls its caller on at once, a
// single-notice tutorial clears its flag on confirmation (in the preference file too) and then calls on, a
// material tutorial leaves its flag to the caller.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/Prefs.h"
#include "engine/render/Sprite.h"
#include "game/persistence/SettingsData.h"
#include "game/persistence/TutorialsManager.h"
#include "game/shell/UITextManager.h"
#include "tests/support/GameHarness.h"

namespace {

using game::TutorialsManager;
using testsupport::GameHarness;

// Boots the real game for each test and lets it settle, so that a test starts with no start-up
// work pending. Tests then drive it through the harness: they tap by object path and read notices
// from the reported state.
class TutorialsTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        BootGame();
        ASSERT_TRUE(game.StepUntilIdle());
    }
    // Settles, taps, and settles again, so that the callback behind the button has run by the time
    // this returns. A failed ASSERT in here leaves only this helper; the calling test carries on.
    void Confirm(const char* path) {
        ASSERT_TRUE(game.StepUntilIdle());
        auto a = game.Command({{"cmd", "tap"}, {"path", path}});
        ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
        // The tap's answer says how many frames it needs; they have to pass before waiting for
        // idle makes sense.
        game.StepFrames(a["frames"].get<int>());
        ASSERT_TRUE(game.StepUntilIdle());
    }
    GameHarness::Json Notices() { return game.State()["notices"]; }
};

// One row per tutorial. The text is a pointer to a member, so the expected wording is read from
// the language in use when the test runs and is not fixed in the table.
struct Single {
    const char* name;
    std::function<void(TutorialsManager&, std::function<void()>)> show;
    std::function<bool(TutorialsManager&)> flag;
    std::string game::UILanguageSO::*text;
    const char* key;
};

// The four parts of a row must belong to the same tutorial: the flag getter and the preference key
// are two views of one setting. Called without an argument, the getter only reads.
const Single kSingles[] = {
    {"projects", [](TutorialsManager& t, auto f) { t.ZobrazTutorialProjektu(f); },
     [](TutorialsManager& t) { return t.MozemUkazatTutorialProjekt(); }, &game::UILanguageSO::tutorialProjektu,
     "mozemUkazatTutorialProjekt"},
    {"quick game", [](TutorialsManager& t, auto f) { t.ZobrazTutorialQuickGame(f); },
     [](TutorialsManager& t) { return t.MozemUkazatTutorialQuickGame(); }, &game::UILanguageSO::tutorialQuickGame,
     "mozemUkazatTutorialQuickGame"},
    {"round instructions", [](TutorialsManager& t, auto f) { t.ZobrazTutorialMatch3Instrukcie(f); },
     [](TutorialsManager& t) { return t.MozemUkazatTutorialMatch3Instrukcie(); },
     &game::UILanguageSO::tutorialMatch3Instrukcie, "mozemUkazatTutorialMatch3Instrukcie"},
};

TEST_F(TutorialsTest, ASingleNoticeTutorialShowsOnceClearsItsFlagThenCallsOn) {
    auto& t = TutorialsManager::Instance();
    const auto& cl = game::UITextManager::Instance().CL();
    for (const Single& s : kSingles) {
        SCOPED_TRACE(s.name);
        // Fresh storage must have the tutorial due; otherwise onEnd would run at once and no
        // notice would appear.
        ASSERT_TRUE(s.flag(t));
        // Starts as true, so the check below also fails if the callback never ran. It takes the
        // flag's value inside the callback, which proves the order of clearing and calling on.
        bool flagWhenCalled = true;
        int ended = 0;
        s.show(t, [&] {
            ++ended;
            flagWhenCalled = s.flag(t);
        });
        ASSERT_TRUE(game.StepUntilIdle());
        EXPECT_EQ(Notices()["generic"]["text"], cl.*(s.text));
        EXPECT_EQ(ended, 0) << "onEnd waits for the player";
        Confirm("Canvas/GenericOznam/Panel/Pokracovat");
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(flagWhenCalled) << "cleared before onEnd";
        // Stored, so it never comes again in a later run.
        engine::Prefs::Instance().Reload();
        // The default of 1 stands for "still due", so a 0 after the reload can only come from the
        // stored value.
        EXPECT_EQ(engine::Prefs::Instance().GetInt(s.key, 1), 0);

        // Not due any more: onEnd at once, nothing on screen.
        s.show(t, [&] { ++ended; });
        // Checked before any frame is stepped, so onEnd must have run inside the call itself.
        EXPECT_EQ(ended, 2);
        // Gives a notice that was opened by mistake two frames to become visible.
        game.StepFrames(2);
        EXPECT_FALSE(game.IsShown("GenericOznam"));
    }
}

TEST_F(TutorialsTest, AMaterialTutorialShowsItsTitleInCapitalsAndLeavesTheFlagToTheCaller) {
    auto& t = TutorialsManager::Instance();
    // One picture fills all four slots, as this test looks only at title, text and flag.
    auto pic = engine::Sprite::Load("svg/materials/papier_1.svg");
    int ended = 0;
    t.ZobrazTutorialPolaPapier("Papier", "Do modrého kontajnera.", pic, pic, pic, pic, [&] { ++ended; });
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_EQ(Notices()["material"]["title"], "PAPIER");
    EXPECT_EQ(Notices()["material"]["text"], "Do modrého kontajnera.");
    Confirm("Canvas/MaterialOznam/Panel/Pokracovat");
    EXPECT_EQ(ended, 1);
    // Unlike the single notices above, confirming leaves this flag set.
    EXPECT_TRUE(t.MozemUkazatTutorialMaterialPapier());

    // The caller clears it; from then on the tutorial calls on at once, for every material alike.
    t.MozemUkazatTutorialMaterialPapier(false);
    t.ZobrazTutorialPolaPapier("x", "y", pic, pic, pic, pic, [&] { ++ended; });
    EXPECT_EQ(ended, 2);
    using Op =
        void (TutorialsManager::*)(const std::string&, const std::string&, const engine::Sprite&, const engine::Sprite&,
                                   const engine::Sprite&, const engine::Sprite&, TutorialsManager::Koniec);
    struct Case {
        game::TypMaterialuEnum material;
        Op show;
    };
    // The seven materials besides paper, each paired with its own operation. The flag is cleared
    // by material and the tutorial shown by operation, so a crossed pair inside the manager would
    // open a notice instead of calling on.
    const Case cases[] = {{game::TypMaterialuEnum::PLAST, &TutorialsManager::ZobrazTutorialPolaPlast},
                          {game::TypMaterialuEnum::SKLO, &TutorialsManager::ZobrazTutorialPolaSklo},
                          {game::TypMaterialuEnum::KOV, &TutorialsManager::ZobrazTutorialPolaKov},
                          {game::TypMaterialuEnum::BIO, &TutorialsManager::ZobrazTutorialPolaBio},
                          {game::TypMaterialuEnum::ZMES, &TutorialsManager::ZobrazTutorialPolaZmes},
                          {game::TypMaterialuEnum::EWASTE, &TutorialsManager::ZobrazTutorialPolaEwaste},
                          {game::TypMaterialuEnum::OBLECENIE, &TutorialsManager::ZobrazTutorialPolaTextil}};
    for (const Case& c : cases) {
        t.MozemUkazatTutorialMaterial(c.material, false);
        // Compares with the count just before the call, so each operation must call on exactly
        // once, whatever the earlier ones did.
        const int before = ended;
        (t.*c.show)("x", "y", pic, pic, pic, pic, [&] { ++ended; });
        EXPECT_EQ(ended, before + 1) << static_cast<int>(c.material);
    }
    game.StepFrames(2);
    EXPECT_FALSE(game.IsShown("MaterialOznam"));
}

}  // namespace
