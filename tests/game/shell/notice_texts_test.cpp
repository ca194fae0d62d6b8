// Every text the game puts on a notice, in English and in Slovak, on a phone (540 × 960), a squarer window
// (600 × 800) and a landscape one (1280 × 720): each must fit its label at a size a player can read, and stay
// on the parchment inside its frame (and a title between its plank's nails). The screens are drawn for real;
// with BINFALL_SHOTS set to a folder the longest text of each kind is saved there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "game/shell/NotificationManager.h"
#include "game/shell/UITextManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TextFit.h"

namespace {

using game::NotificationManager;
using game::UILanguageSO;

// The smallest text size (canvas units) a notice may shrink to: 18 px on a 540-pixel-wide phone.
constexpr float kNajmensiePismo = 36;

// Replaces every occurrence of `what`, working left to right on its own copy of `s`. `what` must
// not be empty: an empty string is found at every position, so the loop would never end.
std::string Replace(std::string s, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a `with` that itself contains `what` is not
    // replaced again. With "XYKG" found at 10 and "12.5" put in its place, the next search starts
    // at 14.
    for (size_t i = s.find(what); i != std::string::npos; i = s.find(what, i + with.size()))
        s.replace(i, what.size(), with);
    return s;
}

// The parameter is language, window width and window height. SetUp boots the game anew with them
// for each combination, and Check reads them again for the window size and the picture's name.
class NoticeTexts : public testsupport::GameTest,
                    public ::testing::WithParamInterface<std::tuple<const char*, int, int>> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        testsupport::BootOptions o;
        o.lang = std::get<0>(GetParam());
        o.width = std::get<1>(GetParam());
        o.height = std::get<2>(GetParam());
        // Screenshots are taken only in Check and only when this variable is set, so pixels are
        // asked for under the same condition.
        o.pixels = std::getenv("BINFALL_SHOTS") != nullptr;
        BootGame(o);
        ASSERT_TRUE(game.StepUntilIdle());
    }
    // The path must lead to an existing object that carries a Label, as neither lookup is checked
    // for null here.
    const engine::Label& Label(const std::string& path) {
        return *engine::World::Instance().FindByPath(path)->GetComponent<engine::Label>();
    }
    // Waits until the notice is in, checks its labels, saves it when asked, and confirms it.
    void Check(const std::string& screen, const std::vector<std::string>& labels, const std::string& what, bool save) {
        // A failed ASSERT leaves only Check, not the test body, so the calling loop still goes on
        // to its next text.
        ASSERT_TRUE(game.StepUntilIdle());
        for (const auto& l : labels) {
            const auto& label = Label("Canvas/" + screen + "/Panel/" + l);
            const auto& layout = label.Layout();
            // Two separate demands: a text may fit only because its label shrank it, so the size
            // it ended up with is checked as well.
            EXPECT_TRUE(layout.fits) << what << " / " << l << ": \"" << label.Text() << "\"";
            EXPECT_GE(layout.fontSize, kNajmensiePismo) << what << " / " << l << ": \"" << label.Text() << "\"";
        }
        testsupport::ExpectTextsFit(*engine::World::Instance().FindByPath("Canvas/" + screen), what,
                                    {float(std::get<1>(GetParam())), float(std::get<2>(GetParam()))});
        if (save)
            if (const char* dir = std::getenv("BINFALL_SHOTS")) {
                std::string error;
                // Gives for example English_540x960_GenericOznam.png. The name does not hold the
                // text's index, so a second text saved for the same screen would take the same
                // file; callers pass `save` for one text per screen.
                std::string file = std::string(dir) + "/" + std::get<0>(GetParam()) + "_" +
                                   std::to_string(std::get<1>(GetParam())) + "x" +
                                   std::to_string(std::get<2>(GetParam())) + "_" + screen + ".png";
                EXPECT_TRUE(game.Screenshot(file, error)) << error;
            }
        // The notice has to be closed before the next one is shown. The reply's "ok" is checked
        // first, then the number of frames it reports is run, and the wait for idle lets the
        // closing finish.
        auto a = game.Command({{"cmd", "tap"}, {"path", "Canvas/" + screen + "/Panel/Pokracovat"}});
        ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
        game.StepFrames(a["frames"].get<int>());
        ASSERT_TRUE(game.StepUntilIdle());
    }
    // Index of the longest text, measured in bytes rather than letters. The first one wins a tie,
    // and an empty list gives 0.
    static size_t Longest(const std::vector<std::string>& texts) {
        size_t best = 0;
        for (size_t i = 1; i < texts.size(); ++i)
            if (texts[i].size() > texts[best].size()) best = i;
        return best;
    }
};

// Goes through the three kinds of notice in turn: generic, material and field. Each Show call is
// paired with a Check that confirms the notice, so one is open at a time.
TEST_P(NoticeTexts, EveryNoticeTextFitsItsPanel) {
    const UILanguageSO& cl = game::UITextManager::Instance().CL();
    auto& n = NotificationManager::Instance();

    const std::vector<std::string> generic = {cl.tutorialPrvotneUvitanie1, cl.tutorialSignUpInstrukcie,
                                              cl.tutorialPrvotneUvitanie2, cl.tutorialPrvotneUvitanie3,
                                              cl.tutorialProjektu,         cl.tutorialQuickGame,
                                              cl.tutorialMatch3Instrukcie, cl.finalneUkoncenieHry};
    for (size_t i = 0; i < generic.size(); ++i) {
        n.ShowGenericMessageToUser(generic[i]);
        Check("GenericOznam", {"Popis", "Pokracovat/PokracovatText"}, "generic " + std::to_string(i),
              i == Longest(generic));
    }

    // The strings are pointed to, not copied, so a row is valid only as long as the language texts
    // in `cl` are.
    struct Material {
        const std::string* title;
        const std::string* text;
        const char* picture;
    };
    const Material materials[] = {{&cl.skladPapier, &cl.materialInstrukciaPapier, "papier"},
                                  {&cl.skladPlast, &cl.materialInstrukciaPlast, "plast"},
                                  {&cl.skladSklo, &cl.materialInstrukciaSklo, "sklo"},
                                  {&cl.skladKov, &cl.materialInstrukciaKov, "kov"},
                                  {&cl.skladBio, &cl.materialInstrukciaBio, "bio"},
                                  {&cl.skladZmes, &cl.materialInstrukciaZmes, "zmes"},
                                  {&cl.skladEwaste, &cl.materialInstrukciaEwaste, "ewaste"},
                                  {&cl.skladTextil, &cl.materialInstrukciaTextil, "textil"}};
    std::vector<std::string> materialTexts;
    for (const auto& m : materials) materialTexts.push_back(*m.text);
    for (size_t i = 0; i < std::size(materials); ++i) {
        // Picture k of this row's material: "papier" with k = 1 loads svg/materials/papier_1.svg.
        // The lambda holds `i` by reference and is used only within the same pass.
        auto pic = [&](int k) {
            return engine::Sprite::Load(std::string("svg/materials/") + materials[i].picture + "_" + std::to_string(k) +
                                        ".svg");
        };
        n.ShowMaterialMessageToUser(*materials[i].title, *materials[i].text, pic(1), pic(2), pic(3), pic(4));
        Check("MaterialOznam", {"Nadpis", "Popis"}, materials[i].picture, i == Longest(materialTexts));
    }

    const std::vector<std::string> fields = {cl.poleInstrukciePapier, cl.poleInstrukciePlast, cl.poleInstrukcieSklo,
                                             cl.poleInstrukcieKov,    cl.poleInstrukcieBio,   cl.poleInstrukcieZmes,
                                             cl.poleInstrukcieEwaste, cl.poleInstrukcieTextil};
    for (size_t i = 0; i < fields.size(); ++i) {
        // The placeholders are filled in before measuring, so the label is tested with the text as
        // a player would see it. The same amounts, 12.5 and 1250, go to the goal and reward labels
        // below.
        std::string text = Replace(Replace(fields[i], "XYKG", "12.5"), "XYED", "1250");
        n.ShowPoleMessageToUser(cl.skladEwaste, text, "12.5 kg", "1250");
        Check("PoleOznam", {"Nadpis", "Popis", "Ciel/CielText", "Odmena/OdmenaText"}, "field " + std::to_string(i),
              i == Longest(fields));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, NoticeTexts,
                         ::testing::Values(std::make_tuple("English", 540, 960), std::make_tuple("Slovak", 540, 960),
                                           std::make_tuple("English", 600, 800), std::make_tuple("Slovak", 600, 800),
                                           std::make_tuple("English", 1280, 720), std::make_tuple("Slovak", 1280, 720)),
                         [](const auto& info) {
                             // Builds names such as English540x960. GoogleTest requires unique
                             // names of letters, digits and underscores, so the parts are joined
                             // without spaces or dashes.
                             return std::string(std::get<0>(info.param)) + std::to_string(std::get<1>(info.param)) +
                                    "x" + std::to_string(std::get<2>(info.param));
                         });

}  // namespace
