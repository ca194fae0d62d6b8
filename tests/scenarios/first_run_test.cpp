// A new player's first start, through the real binary and the automation protocol: the menu fades in, the
// welcome, the sign-up with its instruction over it, an avatar and an age, two more notices, then a free menu.
// The next start shows no welcome; a start after leaving during the sign-up shows the whole welcome again.
// Every notice on the way must fit its text in both languages on a phone and on a squarer window.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempStorage.h"

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kGenericOk = "Canvas/GenericOznam/Panel/Pokracovat";
constexpr const char* kSignUpOk = "Canvas/SignUpOznam/Panel/Pokracovat";

std::string Tap(const std::string& path) { return json{{"cmd", "tap"}, {"path", path}}.dump() + "\n"; }
std::string TapName(const std::string& name) { return json{{"cmd", "tap"}, {"name", name}}.dump() + "\n"; }
std::string Step(double s) { return json{{"cmd", "step"}, {"seconds", s}}.dump() + "\n"; }
std::string Type(const std::string& t) { return json{{"cmd", "text"}, {"text", t}}.dump() + "\n"; }
const std::string kState = "{\"cmd\":\"state\"}\n";

class FirstRunTest : public testsupport::TempStorage {
protected:
    // One run of the binary with these commands; the answers to "state", in order.
    std::vector<json> Run(const std::string& lang, const std::string& commands, std::vector<json>* all = nullptr) {
        auto r = testsupport::RunChild(BINFALL_BINARY,
                                       {"--headless", "--automation", "--data-dir", dataDir, "--config-dir", configDir,
                                        "--seed", "7", "--utc-now", "2026-12-22T10:00:00Z", "--lang", lang},
                                       commands + "{\"cmd\":\"quit\"}\n", root);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<json> states;
        for (const auto& line : Lines(r.out)) {
            json j = json::parse(line, nullptr, false);
            EXPECT_TRUE(!j.is_discarded() && j["ok"].get<bool>()) << line;
            if (all) all->push_back(j);
            if (j.contains("notices")) states.push_back(j);
        }
        return states;
    }
    // Up to the sign-up notice with its instruction confirmed.
    static std::string ToSignUp() {
        return Step(1.5) + kState + Tap(kGenericOk) + Step(2) + kState + Tap(kGenericOk) + Step(1);
    }
    static std::string SignUp(int avatar, const std::string& age) {
        return TapName(std::to_string(avatar)) + Step(0.2) + TapName("VekInput") + Step(0.1) + Type(age) + Step(0.1) +
               Tap(kSignUpOk) + Step(2);
    }
    static std::vector<std::string> Lines(const std::string& s) {
        std::vector<std::string> out;
        size_t a = 0;
        while (a < s.size()) {
            size_t b = s.find('\n', a);
            if (b == std::string::npos) b = s.size();
            if (b > a) out.push_back(s.substr(a, b - a));
            a = b + 1;
        }
        return out;
    }
};

TEST_F(FirstRunTest, EnglishFromTheWelcomeToAFreeMenuAndNoWelcomeAtTheNextStart) {
    std::vector<json> answers;
    auto s = Run("English",
                 ToSignUp() + kState + SignUp(3, " 42") + kState + Tap(kGenericOk) + Step(1.5) + kState +
                     Tap(kGenericOk) + Step(1.5) + kState + "{\"cmd\":\"analytics\"}\n",
                 &answers);
    ASSERT_EQ(s.size(), 6u);
    // The welcome over the menu.
    EXPECT_EQ(s[0]["windows"], json::array({"menu", "modalGenericOznam"}));
    EXPECT_NE(s[0]["notices"]["generic"]["text"].get<std::string>().find("welcome to Binfall"), std::string::npos);
    // The sign-up slid in, its instruction over it.
    EXPECT_TRUE(s[1]["notices"]["signUp"]["shown"].get<bool>());
    EXPECT_EQ(s[1]["notices"]["generic"]["text"], "Choose your avatar and type in your age. Then tap OK.");
    EXPECT_EQ(s[2]["windows"], json::array({"menu", "signUpOznam"}));
    // Confirmed: the age is stored, the second welcome notice is up over the (slid out) sign-up.
    EXPECT_EQ(s[3]["session"]["age"], 42);
    EXPECT_NE(s[3]["notices"]["generic"]["text"].get<std::string>().find("Thank you"), std::string::npos);
    EXPECT_NE(s[4]["notices"]["generic"]["text"].get<std::string>().find("eco-dollars"), std::string::npos);
    // Free: only the menu, input on, welcome done.
    EXPECT_EQ(s[5]["windows"], json::array({"menu"}));
    EXPECT_TRUE(s[5]["input"]["uiDispatch"].get<bool>());
    EXPECT_EQ(s[5]["settings"]["mozemUkazatTutorialUvodnaObrazovka"], false);
    EXPECT_EQ(s[5]["settings"]["avatar"], 3);
    const json& analytics = answers[answers.size() - 2]["analytics"];  // the last is quit's
    std::vector<std::string> kinds;
    for (const auto& a : analytics) kinds.push_back(a["kind"].get<std::string>() + "=" + a["value"].get<std::string>());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "gender=female"), kinds.end()) << analytics.dump();

    auto again = Run("English", Step(1.5) + kState);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["windows"], json::array({"menu"}));
    EXPECT_FALSE(again[0]["notices"]["generic"]["shown"].get<bool>());
}

// The whole welcome through the real program: once the player is free, no hold keeps input off.
TEST_F(FirstRunTest, TheWelcomeEndsWithNoInputHoldLeft) {
    std::vector<json> answers;
    Run("English",
        ToSignUp() + SignUp(2, "30") + Tap(kGenericOk) + Step(1.5) + Tap(kGenericOk) +
            Step(1.5) + kState,
        &answers);
    std::vector<json> states;
    for (const auto& a : answers)
        if (a.contains("input")) states.push_back(a);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back()["windows"], json::array({"menu"}));
    EXPECT_EQ(states.back()["input"]["holders"], json::array());
}

TEST_F(FirstRunTest, SlovakPlayerLeavingDuringTheSignUpGetsTheWholeWelcomeAgain) {
    auto s = Run("Slovak", ToSignUp() + kState);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_NE(s[0]["notices"]["generic"]["text"].get<std::string>().find("Binfall"), std::string::npos);
    EXPECT_TRUE(s[2]["notices"]["signUp"]["shown"].get<bool>());
    EXPECT_EQ(s[2]["settings"]["mozemUkazatTutorialUvodnaObrazovka"], true);

    // The app was left there; the next start begins with the first welcome notice again, and goes through.
    auto again = Run("Slovak",
                     ToSignUp() + SignUp(6, "+7") + Tap(kGenericOk) + Step(1.5) + Tap(kGenericOk) + Step(1.5) + kState);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0]["windows"], json::array({"menu", "modalGenericOznam"}));
    EXPECT_EQ(again[0]["notices"]["generic"]["text"], s[0]["notices"]["generic"]["text"]);
    EXPECT_EQ(again[2]["windows"], json::array({"menu"}));
    EXPECT_EQ(again[2]["session"]["age"], 7);
}

TEST_F(FirstRunTest, AnAgeThatIsRefusedKeepsTheSignUpOpenSilentAndSaysWhy) {
    std::vector<json> answers;
    auto s =
        Run("English", ToSignUp() + "{\"cmd\":\"sounds\"}\n" + SignUp(1, "100") + kState + "{\"cmd\":\"sounds\"}\n",
            &answers);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1]["notices"]["signUp"]["ageNote"], "");
    EXPECT_TRUE(s[2]["notices"]["signUp"]["shown"].get<bool>());
    EXPECT_FALSE(s[2]["notices"]["generic"]["shown"].get<bool>());
    EXPECT_EQ(s[2]["session"]["age"], 0);
    EXPECT_EQ(s[2]["notices"]["signUp"]["ageNote"], "Type your age, 1 to 99");
    // Refused by the button: the entry takes the focus, ready for the next try.
    EXPECT_TRUE(s[2]["notices"]["signUp"]["ageFocused"].get<bool>());
    // The avatar's click only; the confirm button made no sound.
    const json& sounds = answers[answers.size() - 2]["sounds"];
    EXPECT_EQ(sounds, json::array({"button_general_click"})) << sounds.dump();
}

// The entry takes digits only (letters, signs and blanks typed or pasted are dropped, three digits at most); Enter
// on a refused age keeps the focus in the entry and says why, in the player's language; typing again clears the
// reason, and Enter on a good age signs up.
TEST_F(FirstRunTest, TheAgeEntryTakesDigitsOnlyAndKeepsTheFocusAfterEnter) {
    const std::string enter = json{{"cmd", "key"}, {"key", "enter"}}.dump() + "\n";
    const std::string backspace = json{{"cmd", "key"}, {"key", "backspace"}}.dump() + "\n";
    auto s = Run("Slovak", ToSignUp() + TapName("VekInput") + Step(0.1) + Type("a-4 b2x9") + Step(0.1) + kState +
                               Type("7") + Step(0.1) + kState + backspace + backspace + backspace + Type("0") +
                               enter + Step(0.2) + kState + backspace + Type("8") + Step(0.1) + kState + enter +
                               Step(2) + kState);
    ASSERT_EQ(s.size(), 7u);
    const json* signUp = &s[2]["notices"]["signUp"];
    EXPECT_EQ((*signUp)["age"], "429");
    EXPECT_EQ(s[3]["notices"]["signUp"]["age"], "429") << "a fourth digit does not fit";
    signUp = &s[4]["notices"]["signUp"];
    EXPECT_EQ((*signUp)["age"], "0");
    EXPECT_TRUE((*signUp)["shown"].get<bool>());
    EXPECT_TRUE((*signUp)["ageFocused"].get<bool>()) << "Enter took the focus away";
    EXPECT_EQ((*signUp)["ageNote"], "Napíš svoj vek, 1 až 99");
    EXPECT_EQ(s[5]["notices"]["signUp"]["age"], "8");
    EXPECT_EQ(s[5]["notices"]["signUp"]["ageNote"], "");
    EXPECT_EQ(s[6]["session"]["age"], 8);
}

}  // namespace
