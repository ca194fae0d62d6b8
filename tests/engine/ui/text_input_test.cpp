// Text entries driven as a player does: tap to focus, type, backspace, tap elsewhere; a numeric entry with
// the on-screen keypad that touch players use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "tests/engine/ui/UiScreen.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Entries made in one test share the two vectors, which record values in callback order but not
// which entry sent them. A test that compares a whole vector has to do so before another entry
// adds to it.
class TextInputTest : public UiScreen {
protected:
    // The callbacks capture the fixture, so what they record outlives the call. Entries are 140
    // high, so positions 600 apart, as in the first test, cannot overlap and a tap reaches just
    // one.
    TextInput& MakeEntry(const char* name, Vec2 pos, bool numeric = false) {
        GameObject& o = Add(name);
        PlaceCentred(o, pos, {800, 140});
        o.AddComponent<Image>();
        TextInput& t = o.AddComponent<TextInput>();
        t.numeric = numeric;
        t.SetPlaceholder("Meno");
        t.AddOnChange([this](const std::string& s) { changes.push_back(s); });
        t.AddOnSubmit([this](const std::string& s) { submits.push_back(s); });
        return t;
    }
    GameObject* Placeholder(TextInput& t) { return &t.PlaceholderLabel()->Owner(); }
    std::vector<std::string> changes, submits;
};

TEST_F(TextInputTest, TapFocusesTypingAndBackspaceEditAndTheOtherEntryGetsNothing) {
    TextInput& name = MakeEntry("Name", {0, 300});
    TextInput& other = MakeEntry("Other", {0, -300});
    Frame();
    EXPECT_TRUE(Placeholder(name)->ActiveSelf());
    Type("ignored");  // nothing focused yet
    EXPECT_EQ(name.Text(), "");

    TapOn(name.Owner());
    EXPECT_TRUE(name.IsFocused());
    // One Type call is expected to report one change with the whole text, not one per letter, as
    // the list compared below shows.
    Type("Ľubo");
    Type("š");
    EXPECT_EQ(name.Text(), "Ľuboš");
    EXPECT_FALSE(Placeholder(name)->ActiveSelf()) << "the placeholder hides once there is text";
    EXPECT_EQ(name.TextLabel()->Text(), "Ľuboš");
    // In UTF-8 "š" takes two bytes, so dropping a single byte would leave a broken character
    // behind.
    Key(KeyEvent::Key::Backspace);
    EXPECT_EQ(name.Text(), "Ľubo") << "backspace removes one letter, not one byte";
    EXPECT_EQ(changes, (std::vector<std::string>{"Ľubo", "Ľuboš", "Ľubo"}));

    TapOn(other.Owner());
    EXPECT_FALSE(name.IsFocused());
    Type("x");
    EXPECT_EQ(name.Text(), "Ľubo");
    EXPECT_EQ(other.Text(), "x");

    // The other entry is centred at y = 960 + 300 = 1260 and spans 1190 to 1330, so 1800 is well
    // below it.
    Tap({540, 1800});  // on nothing: focus goes
    EXPECT_EQ(TextInput::Focused(), nullptr);
    Type("y");
    EXPECT_EQ(other.Text(), "x");
    for (int i = 0; i < 5; ++i) Key(KeyEvent::Key::Backspace);
    EXPECT_EQ(other.Text(), "x") << "keys without focus go nowhere";
}

TEST_F(TextInputTest, MaxLengthCountsLettersAndEnterSubmits) {
    TextInput& t = MakeEntry("Name", {0, 0});
    t.maxLength = 4;
    Frame();
    TapOn(t.Owner());
    // The four letters kept take six bytes; a limit counted in bytes would cut the second "č" in
    // half.
    Type("čučoriedka");
    EXPECT_EQ(t.Text(), "čučo");
    Key(KeyEvent::Key::Enter);
    EXPECT_EQ(submits, (std::vector<std::string>{"čučo"}));
    EXPECT_FALSE(t.IsFocused());
}

TEST_F(TextInputTest, NumericEntryTakesDigitsOnlyAndItsKeypadTypesOnTop) {
    TextInput& year = MakeEntry("Year", {0, 400}, true);
    Frame();
    EXPECT_EQ(year.Keypad(), nullptr) << "made at the first focus";
    TapOn(year.Owner());
    GameObject* pad = year.Keypad();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->ActiveInHierarchy());
    Frame();
    // The keypad draws over everything else of the screen.
    EXPECT_EQ(renderer.Frame().back().name, "OK");

    // ASSERT_NE returns from the lambda only, so after a missing key the test body still runs on.
    auto key = [&](const char* name) {
        GameObject* k = pad->FindDeep(name);
        ASSERT_NE(k, nullptr) << name;
        TapOn(*k);
    };
    key("Key2");
    key("Key0");
    key("Key1");
    key("Key9");
    EXPECT_EQ(year.Text(), "2019");
    // Delete takes the last digit, 2019 to 201, and the next key makes it 2012.
    key("KeyDelete");
    key("Key2");
    EXPECT_EQ(year.Text(), "2012");
    Type("a3-");  // a hardware keyboard works too, letters are dropped
    EXPECT_EQ(year.Text(), "20123");
    EXPECT_TRUE(year.IsFocused()) << "keypad taps keep the focus";

    key("KeyOk");
    EXPECT_EQ(submits, (std::vector<std::string>{"20123"}));
    EXPECT_FALSE(year.IsFocused());
    EXPECT_FALSE(pad->ActiveSelf()) << "the keypad goes with the focus";

    // Tapping elsewhere hides it as well.
    TapOn(year.Owner());
    // The pointer from the first focus is still good here: losing focus hides the keypad and does
    // not destroy it.
    EXPECT_TRUE(pad->ActiveSelf());
    Tap({540, 100});
    EXPECT_FALSE(pad->ActiveSelf());
}

TEST_F(TextInputTest, HiddenEntryLosesFocusAndANonInteractableOneCannotBeFocused) {
    TextInput& t = MakeEntry("Name", {0, 0});
    Frame();
    TapOn(t.Owner());
    ASSERT_TRUE(t.IsFocused());
    // Focus must go at once, since no frame runs before the check.
    t.Owner().SetActive(false);
    EXPECT_EQ(TextInput::Focused(), nullptr);
    // Shown again first, so that only the interactable flag can be what refuses the tap.
    t.Owner().SetActive(true);
    t.interactable = false;
    Frame();
    TapOn(t.Owner());
    EXPECT_FALSE(t.IsFocused());
    Type("x");
    EXPECT_EQ(t.Text(), "");
}

}  // namespace
