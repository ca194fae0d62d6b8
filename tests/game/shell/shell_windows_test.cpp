// The list of open windows: what the map and the back handlers ask of it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/shell/SceneData.h"
#include "game/shell/SceneManager.h"

namespace {

using game::SceneData;
using game::SceneManager;

// Runs a table of cases against the open-window list and then tests the name lookup on its own. A
// case holds steps that edit the list, the names that should remain in order, and the expected
// answers to two questions: is anything open, and is a modal window showing. One parameterised
// body applies the steps and compares all three, so a new situation needs only a new row.
// Everything works on the shared SceneManager and nothing is tidied up at the end, so each test
// counts on starting with an empty list.
struct WindowCase {
    const char* name;
    // Runs inside the test body, not while the table is built, so Names() is asked only once the
    // test has its own managers.
    std::function<void(SceneManager&)> steps;
    std::vector<std::string> open;
    // In every row "any" is true exactly when "open" has entries, while "modal" depends on the
    // names in it.
    bool any, modal;
};

// ctest shows the case's name, not its bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class Windows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(Windows, ListAndQueries) {
    auto& sm = SceneManager::Instance();
    GetParam().steps(sm);
    EXPECT_EQ(sm.ActiveWindows(), GetParam().open);
    EXPECT_EQ(sm.AreAnyWindowsActive(), GetParam().any);
    EXPECT_EQ(sm.IsModalWindowShowing(), GetParam().modal);
}

// Asked afresh at each use: every test starts with new managers.
const SceneData& Names() { return SceneData::Instance(); }

// The last argument turns the case name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Windows,
    ::testing::Values(WindowCase{"Nothing", [](SceneManager&) {}, {}, false, false},
                      // The sign-up notice blocks the map but not the back key: its name lacks "modal".
                      WindowCase{"SignUpOnly",
                                 [](SceneManager& s) { s.AddActiveWindow(Names().ModalSignUpOznamString()); },
                                 {"signUpOznam"},
                                 true,
                                 false},
                      WindowCase{"FieldNotice",
                                 [](SceneManager& s) { s.AddActiveWindow(Names().ModalPoleOznamString()); },
                                 {"modalPoleOznam"},
                                 true,
                                 true},
                      WindowCase{"MenuTwiceRemovedOnce",
                                 [](SceneManager& s) {
                                     s.AddActiveWindow("menu");
                                     // The second add must not leave an entry behind: after one
                                     // removal the list has to be empty, not {"menu"}.
                                     s.AddActiveWindow("menu");
                                     s.RemoveActiveWindow("menu");
                                 },
                                 {},
                                 false,
                                 false},
                      // Entering compares exactly, so a differently written name is a second window.
                      WindowCase{"EnterOrderKeptExactNames",
                                 [](SceneManager& s) {
                                     s.AddActiveWindow("menu");
                                     s.AddActiveWindow("sklad");
                                     s.AddActiveWindow("Menu");
                                     // This name was never added, so removing it must leave the
                                     // three entries and their order alone.
                                     s.RemoveActiveWindow("nastavenia");
                                 },
                                 {"menu", "sklad", "Menu"},
                                 true,
                                 false},
                      WindowCase{"ModalLeavesNonModalStays",
                                 [](SceneManager& s) {
                                     s.AddActiveWindow("sklad");
                                     s.AddActiveWindow("modalGenericOznam");
                                     // The modal answer has to fall back to false here, while
                                     // "sklad" keeps the any answer true.
                                     s.RemoveActiveWindow("modalGenericOznam");
                                 },
                                 {"sklad"},
                                 true,
                                 false},
                      WindowCase{"ModalInAnyCase",
                                 [](SceneManager& s) { s.AddActiveWindow("daily_MODAL_x"); },
                                 {"daily_MODAL_x"},
                                 true,
                                 true}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST(WindowQuery, IsWindowShowingIgnoresCase) {
    auto& sm = SceneManager::Instance();
    sm.AddActiveWindow("modalPoleOznam");
    EXPECT_TRUE(sm.IsWindowShowing("MODALPOLEOZNAM"));
    EXPECT_TRUE(sm.IsWindowShowing("modalpoleoznam"));
    // Case is ignored but the whole name must match, so the beginning of an open window's name is
    // not enough.
    EXPECT_FALSE(sm.IsWindowShowing("modalPole"));
    EXPECT_FALSE(sm.IsWindowShowing("match3Sumar"));
    // The same name was refused just before, so the answer below comes from this add.
    sm.AddActiveWindow("match3Sumar");
    EXPECT_TRUE(sm.IsWindowShowing(Names().Match3SumarString()));
}

}  // namespace
