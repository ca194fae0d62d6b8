// The command line: every option, its value checks, and the message for what is not understood.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

using game::ParseAppOptions;

namespace {

// Gives argument lists straight to the parser, without starting the program, and checks the
// options or the error text that come back. Accepted lines and defaults come first, then a table
// of refused lines, then the usage text. A new option needs a place in these lists, which are kept
// by hand. The accepted lines are split in two because --automation and --screenshot cannot be
// combined.
TEST(AppOptions, EveryOptionIsRead) {
    // Both spellings of a value are covered: two arguments for --data-dir, one with an equals sign
    // for --config-dir. The seed is the largest 32-bit unsigned number.
    auto r = ParseAppOptions({"--headless", "--data-dir", "/tmp/d", "--config-dir=/tmp/c", "--seed", "4294967295",
                              "--lang", "Slovak", "--utc-now", "2026-12-22T10:00:00Z", "--fullscreen",
                              "--screenshot", "out.png", "--after", "1.5", "--renderer", "software", "--verbose"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.configDir, "/tmp/c");
    // Reading an empty optional is undefined, so the test stops here if the seed is missing.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.lang, "Slovak");
    EXPECT_EQ(o.utcNow, "2026-12-22T10:00:00Z");
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_DOUBLE_EQ(o.after, 1.5);
    EXPECT_EQ(o.renderer, "software");
    EXPECT_FALSE(o.automation);
    EXPECT_TRUE(o.verbose);

    auto a = ParseAppOptions(
        {"--automation", "--script", "smoke.jsonl", "--lang", "sk_SK", "--seed", "0", "--scene", "generic_board"});
    ASSERT_TRUE(a.ok()) << a.error;
    EXPECT_TRUE(a.options.automation);
    EXPECT_EQ(a.options.script, "smoke.jsonl");
    // Seed 0 is a real seed. The optional tells it apart from no seed at all, which the empty
    // command line below checks.
    EXPECT_EQ(*a.options.seed, 0u);
    EXPECT_EQ(a.options.scene, "generic_board");

    auto none = ParseAppOptions({});
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.options.seed.has_value());
    EXPECT_TRUE(ParseAppOptions({"--help"}).options.help);
    EXPECT_TRUE(ParseAppOptions({"--version"}).options.version);
}

TEST(AppOptions, BadCommandLinesAreRefusedWithAMessageNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        // A fragment the error must contain. Some rows fix the whole phrase, others just the bad
        // value, which leaves the wording free.
        const char* mentions;
    };
    // Several values are near misses: 4294967296 is one above the largest seed, 2026-02-30 has the
    // right form but is no day, and nan is something number parsers commonly accept. The rows on
    // combinations use options that are valid by themselves.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"-x"}, "unknown option '-x'"},
        {{"game.db"}, "unknown option 'game.db'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12abc"}, "12abc"},
        {{"--seed", "4294967296"}, "4294967296"},
        {{"--seed", ""}, "--seed"},
        {{"--lang", "Klingon"}, "Klingon"},
        {{"--utc-now", "yesterday"}, "yesterday"},
        {{"--utc-now", "2026-02-30"}, "2026-02-30"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir="}, "--data-dir needs a non-empty value"},
        {{"--scene"}, "--scene needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--screenshot", "a.png", "--after", "soon"}, "soon"},
        {{"--screenshot", "a.png", "--after", "-2"}, "-2"},
        {{"--screenshot", "a.png", "--after", "nan"}, "nan"},
        {{"--after", "3"}, "--after needs --screenshot"},
        {{"--renderer", "vulkan"}, "vulkan"},
        {{"--renderer"}, "--renderer needs a value"},
        {{"--screenshot", "a.png", "--automation"}, "cannot be combined"},
        {{"--no-pixels", "--automation"}, "--no-pixels needs --headless"},
        {{"--headless", "--no-pixels", "--screenshot", "a.png"}, "--screenshot needs pixels"},
    };
    for (const Case& c : cases) {
        auto r = ParseAppOptions(c.args);
        EXPECT_FALSE(r.ok()) << c.mentions;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << "message was: " << r.error;
    }
    // Scripts that start the game can tell a refused command line by this number, so it is pinned.
    EXPECT_EQ(game::kExitUsage, 2);
}

TEST(AppOptions, UsageListsEveryOption) {
    const std::string usage = game::UsageText();
    // The names are searched as plain text, so the layout and wording of the usage may change
    // freely.
    for (const char* opt : {"--help", "--version", "--headless", "--no-pixels", "--data-dir", "--config-dir", "--seed", "--lang",
                            "--utc-now", "--fullscreen", "--screenshot", "--after", "--automation", "--script",
                            "--verbose", "--scene", "--renderer"})
        EXPECT_NE(usage.find(opt), std::string::npos) << opt;
}

}  // namespace
