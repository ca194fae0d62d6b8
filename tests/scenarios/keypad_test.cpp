// The age entry's keypad, through the real binary: a finger on the entry brings up the game's own keypad, whose
// keys type the age as a keyboard would; the mouse brings up none (the keyboard types); it goes with the sign-up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempStorage.h"

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kGenericOk = "Canvas/GenericOznam/Panel/Pokracovat";
constexpr const char* kSignUpOk = "Canvas/SignUpOznam/Panel/Pokracovat";

std::string Cmd(const json& c) { return c.dump() + "\n"; }
std::string Step(double s) { return Cmd({{"cmd", "step"}, {"seconds", s}}); }
std::string Touch(const std::string& name) { return Cmd({{"cmd", "tap"}, {"name", name}, {"touch", true}}) + Step(0.1); }
const std::string kState = "{\"cmd\":\"state\"}\n";
// Up to the sign-up with its instruction confirmed.
const std::string kToSignUp = Step(1.5) + Cmd({{"cmd", "tap"}, {"path", kGenericOk}}) + Step(2) +
                              Cmd({{"cmd", "tap"}, {"path", kGenericOk}}) + Step(1);

class KeypadTest : public testsupport::TempStorage {
protected:
    // The sign-up parts of the answers to "state", in order.
    std::vector<json> Run(const std::string& commands) {
        auto r = testsupport::RunChild(BINFALL_BINARY,
                                       {"--headless", "--automation", "--data-dir", dataDir, "--config-dir", configDir,
                                        "--seed", "7", "--utc-now", "2026-12-22T10:00:00Z", "--lang", "English"},
                                       commands + "{\"cmd\":\"quit\"}\n", root);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<json> states;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            json j = json::parse(line, nullptr, false);
            EXPECT_TRUE(!j.is_discarded() && j["ok"].get<bool>()) << line;
            if (!j.contains("notices")) continue;
            json s = json::object();
            s["signUp"] = j["notices"]["signUp"];
            s["age"] = j["session"]["age"];
            s["thanks"] = j["notices"]["generic"]["shown"];
            states.push_back(s);
        }
        return states;
    }
};

TEST_F(KeypadTest, AFingerTypesTheAgeOnTheKeypadAndItGoesWithTheSignUp) {
    auto s = Run(kToSignUp + Touch("3") + kState + Touch("VekInput") + kState + Touch("Klaves1") + Touch("Klaves7") +
                 kState + Touch("KlavesZmaz") + Touch("Klaves2") + kState + Touch("KlavesOk") + Step(2) + kState);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_FALSE(s[0]["signUp"]["keypad"].get<bool>()) << "nothing before the entry is touched";
    EXPECT_TRUE(s[1]["signUp"]["keypad"].get<bool>());
    EXPECT_TRUE(s[1]["signUp"]["ageFocused"].get<bool>());
    EXPECT_EQ(s[2]["signUp"]["age"], "17");
    EXPECT_TRUE(s[2]["signUp"]["ageFocused"].get<bool>()) << "keys keep the entry's focus";
    EXPECT_EQ(s[3]["signUp"]["age"], "12") << "delete takes one digit back";
    // The keypad's OK confirms as the notice's own button (which the keypad covers) and Enter do.
    EXPECT_EQ(s[4]["age"], 12);
    EXPECT_TRUE(s[4]["thanks"].get<bool>()) << "the welcome goes on";
    EXPECT_FALSE(s[4]["signUp"]["keypad"].get<bool>());
}

// A refused age from the keypad's OK: the entry keeps the focus with its keypad, and the sign-up says why.
TEST_F(KeypadTest, ARefusedAgeKeepsTheKeypadUpAndSaysWhy) {
    auto s = Run(kToSignUp + Touch("VekInput") + Touch("Klaves0") + Touch("KlavesOk") + Step(0.2) + kState +
                 Touch("KlavesZmaz") + Touch("Klaves9") + kState);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(s[0]["signUp"]["shown"].get<bool>());
    EXPECT_TRUE(s[0]["signUp"]["keypad"].get<bool>());
    EXPECT_TRUE(s[0]["signUp"]["ageFocused"].get<bool>());
    EXPECT_EQ(s[0]["signUp"]["ageNote"], "Type your age, 1 to 99");
    EXPECT_EQ(s[1]["signUp"]["age"], "9");
    EXPECT_EQ(s[1]["signUp"]["ageNote"], "") << "a new try clears the reason";
}

TEST_F(KeypadTest, TheMouseBringsUpNoKeypadAndTheKeyboardTypes) {
    auto s = Run(kToSignUp + Cmd({{"cmd", "tap"}, {"name", "VekInput"}}) + Step(0.1) + Cmd({{"cmd", "text"}, {"text", "12"}}) +
                 Step(0.1) + kState + Cmd({{"cmd", "key"}, {"key", "enter"}}) + Step(2) + kState);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_FALSE(s[0]["signUp"]["keypad"].get<bool>());
    EXPECT_EQ(s[0]["signUp"]["age"], "12");
    EXPECT_TRUE(s[1]["thanks"].get<bool>());
    EXPECT_FALSE(s[1]["signUp"]["keypad"].get<bool>());
    EXPECT_EQ(s[1]["age"], 12);
}

}  // namespace
