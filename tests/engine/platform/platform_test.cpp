// Folders, the UTC clock and calendar arithmetic, and the system-language mapping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Memory.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SystemLanguage.h"
#include "tests/support/TempStorage.h"

// The C library's allocator (not a sanitizer's, which replaces it) is looked at directly.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BINFALL_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer through this macro, Clang through __has_feature above, so
// both are asked. If both apply, repeating the same definition is allowed.
#define BINFALL_SANITIZED_ALLOCATOR 1
#endif
#if defined(__GLIBC__) && !defined(BINFALL_SANITIZED_ALLOCATOR)
// mallinfo2 and its header belong to glibc, so the allocator's own counters are read only when
// this is defined.
#define BINFALL_GLIBC_ALLOCATOR 1
#include <malloc.h>
#endif

namespace {

using engine::DateTime;
using engine::SystemLanguage;

// The steps build on each other: both XDG variables set, then one missing and one unusable, then
// paths set by hand. The environment belongs to the whole process, so the values put here remain
// after the test.
TEST(PlatformPaths, FoldersFollowXdgUnlessOverridden) {
    ::setenv("XDG_DATA_HOME", "/x/data", 1);
    ::setenv("XDG_CONFIG_HOME", "/x/config", 1);
    EXPECT_EQ(engine::Paths::PersistentDataPath(), "/x/data/binfall");
    EXPECT_EQ(engine::Paths::ConfigPath(), "/x/config/binfall");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    ::setenv("HOME", "/home/p", 1);
    // With XDG_DATA_HOME gone the folder is derived from HOME. A relative XDG_CONFIG_HOME counts
    // as not set, so the configuration folder falls back to HOME as well.
    EXPECT_EQ(engine::Paths::PersistentDataPath(), "/home/p/.local/share/binfall");
    EXPECT_EQ(engine::Paths::ConfigPath(), "/home/p/.config/binfall");
    // The test program lies in the build folder beside the build's assets: found from the program's place.
    EXPECT_EQ(std::filesystem::weakly_canonical(engine::Paths::AssetPath()),
              std::filesystem::weakly_canonical(BINFALL_ASSET_DIR));
    // HOME still points to /home/p here, so the result below shows that a path set by hand wins
    // over the environment. The trailing slash is dropped, which keeps joined paths free of a
    // double one.
    engine::Paths::SetPersistentDataPath("/tmp/d/");
    engine::Paths::SetAssetPath("/a");
    EXPECT_EQ(engine::Paths::PersistentDataPath(), "/tmp/d");
    EXPECT_EQ(engine::Paths::Asset("svg/x.svg"), "/a/svg/x.svg");
}

class PlatformInit : public testsupport::TempStorage {};

TEST_F(PlatformInit, InitCreatesTheDataFolderAndOpensTheLog) {
    engine::Paths::SetPersistentDataPath(dataDir + "/deeper");
    ASSERT_TRUE(engine::Paths::Init());
    engine::Log::Info("hello log file");
    engine::Log::SetFile("");
    EXPECT_NE(ReadFile(dataDir + "/deeper/binfall.log").find("info: hello log file"), std::string::npos);
}

TEST(PlatformAppInfo, NameAndVersion) {
    EXPECT_EQ(engine::AppInfo::ProductName(), "Binfall");
    EXPECT_EQ(engine::AppInfo::Version(), BINFALL_VERSION);
}

TEST(PlatformClock, CalendarArithmetic) {
    const struct {
        std::int64_t seconds;
        DateTime t;
        // Counted from Sunday as 0: 1 January 1970 was a Thursday and gives 4.
        int dayOfWeek;
    } cases[] = {
        {0, {1970, 1, 1, 0, 0, 0}, 4},
        {951782400, {2000, 2, 29, 0, 0, 0}, 2},
        {-1, {1969, 12, 31, 23, 59, 59}, 3},
        {-1255996800, {1930, 3, 15, 0, 0, 0}, 6},
        {1798761599, {2026, 12, 31, 23, 59, 59}, 4},
        {4107542400, {2100, 3, 1, 0, 0, 0}, 1},
    };
    // The rows sit on the edges of the arithmetic. Second -1 must round down to the previous day,
    // 23:59:59, not towards zero. 2000 has a 29 February because it divides by 400, while 2100 has
    // none, so its 1 March is day 31 + 28 + 1 of the year.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(DateTime::FromUnix(c.seconds), c.t);
        EXPECT_EQ(c.t.ToUnix(), c.seconds);
        EXPECT_EQ(c.t.DayOfWeek(), c.dayOfWeek);
    }
    EXPECT_FALSE((DateTime{2026, 2, 29}).IsValid());
    EXPECT_TRUE((DateTime{2028, 2, 29}).IsValid());
    EXPECT_FALSE((DateTime{2026, 4, 31}).IsValid());
    // Hours run from 0 to 23, so 24 is refused even though the date itself exists.
    EXPECT_FALSE((DateTime{2026, 4, 1, 24}).IsValid());
}

TEST(PlatformClock, PinnedByIso8601) {
    const struct {
        const char* text;
        bool ok;
        // The expected time is in UTC, so an offset is subtracted: 01:30 at +02:00 is 23:30 the
        // day before, and 23:00 at -0130 is 00:30 on the next day, here in the next year. A text
        // without a zone is read as UTC, and fractions of a second are cut off, not rounded.
        DateTime t;
    } cases[] = {
        {"2026-12-22T10:00:00Z", true, {2026, 12, 22, 10, 0, 0}},
        {"2026-12-22T10:00:00", true, {2026, 12, 22, 10, 0, 0}},
        {"2026-12-22 10:00", true, {2026, 12, 22, 10, 0, 0}},
        {"2026-12-22T10:00:00.999Z", true, {2026, 12, 22, 10, 0, 0}},
        {"2026-12-22T01:30:00+02:00", true, {2026, 12, 21, 23, 30, 0}},
        {"2026-12-31T23:00:00-0130", true, {2027, 1, 1, 0, 30, 0}},
        {"2026-12-22", true, {2026, 12, 22, 0, 0, 0}},
        {"2026-02-30T00:00:00Z", false, {}},
        {"2026-12-22T10:00:00Q", false, {}},
        {"22.12.2026", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Pinned to a known time before each row, so that a refused text can be seen to leave the
        // clock as it was instead of showing the previous row's time.
        engine::Clock::Set(DateTime{2000, 1, 1});
        EXPECT_EQ(engine::Clock::SetFromIso8601(c.text), c.ok);
        const DateTime expected = c.ok ? c.t : DateTime{2000, 1, 1};
        EXPECT_EQ(engine::Clock::UtcNow(), expected);
    }
    // The last row is a refused one, so the clock still stands at midnight of 1 January 2000; 61
    // seconds more make 00:01:01.
    engine::Clock::Advance(61);
    EXPECT_EQ(engine::Clock::UtcNow(), (DateTime{2000, 1, 1, 0, 1, 1}));
    EXPECT_EQ(engine::Clock::UtcNow().Iso8601(), "2000-01-01T00:01:01Z");
    // Ends the pinning, so UtcNow follows the real clock again.
    engine::Clock::Release();
    EXPECT_GT(engine::Clock::UtcNow().year, 2020);
}

TEST(PlatformLanguage, NamesFollowThePlatformNumbering) {
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::Afrikaans), "Afrikaans");
    EXPECT_EQ(static_cast<int>(*engine::SystemLanguageFromName("English")), 10);
    EXPECT_EQ(static_cast<int>(*engine::SystemLanguageFromName("Slovak")), 32);
    EXPECT_EQ(static_cast<int>(*engine::SystemLanguageFromName("SerboCroatian")), 31);
    EXPECT_EQ(static_cast<int>(*engine::SystemLanguageFromName("ChineseTraditional")), 41);
    EXPECT_EQ(static_cast<int>(*engine::SystemLanguageFromName("Unknown")), 42);
    // Names must match in upper and lower case.
    EXPECT_FALSE(engine::SystemLanguageFromName("slovak"));
    EXPECT_EQ(engine::SystemLanguageName(static_cast<SystemLanguage>(43)), "");
    // Going from number to name and back must give the same number, so two languages sharing a
    // name would fail here.
    for (int i = 0; i < engine::kSystemLanguageCount; ++i)
        EXPECT_EQ(static_cast<int>(*engine::SystemLanguageFromName(
                      engine::SystemLanguageName(static_cast<SystemLanguage>(i)))),
                  i);
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG: the row with pt_BR, de_AT and sk_SK gives
// Portuguese. The region matters for Chinese, where TW means traditional and CN simplified.
TEST(PlatformLanguage, DeviceLanguageFromTheLocaleEnvironment) {
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    } cases[] = {
        {"", "", "sk_SK.UTF-8", SystemLanguage::Slovak},
        {"", "de_AT.UTF-8", "sk_SK.UTF-8", SystemLanguage::German},
        {"pt_BR", "de_AT.UTF-8", "sk_SK.UTF-8", SystemLanguage::Portuguese},
        {"", "", "zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"", "", "zh_CN", SystemLanguage::ChineseSimplified},
        {"", "", "sr_RS@latin", SystemLanguage::SerboCroatian},
        {"", "", "nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"", "", "C.UTF-8", SystemLanguage::Unknown},
        {"", "", "POSIX", SystemLanguage::Unknown},
        {"", "", "", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll) + "|" + c.lcMessages + "|" + c.lang);
        ::setenv("LC_ALL", c.lcAll, 1);
        ::setenv("LC_MESSAGES", c.lcMessages, 1);
        ::setenv("LANG", c.lang, 1);
        // The variables change with each row, so Get has to read them afresh and may not keep an
        // earlier answer.
        EXPECT_EQ(engine::DeviceLanguage::Get(), c.expected);
    }
    // --lang takes a platform name or a locale code, and refuses anything else.
    EXPECT_TRUE(engine::DeviceLanguage::SetOverride("Slovak"));
    // The environment still holds the last row, which gives Unknown, so Slovak can come only from
    // the override.
    EXPECT_EQ(engine::DeviceLanguage::Get(), SystemLanguage::Slovak);
    EXPECT_TRUE(engine::DeviceLanguage::SetOverride("fr_CA"));
    EXPECT_EQ(engine::DeviceLanguage::Get(), SystemLanguage::French);
    EXPECT_FALSE(engine::DeviceLanguage::SetOverride("Klingon"));
    // A refused name leaves the earlier override in force.
    EXPECT_EQ(engine::DeviceLanguage::Get(), SystemLanguage::French);
}

// Two holders keep freed memory for reuse at once (the start-up until the menu shows, the threads drawing
// pictures ahead): the first to let go must not end the other's hold, or every picture after it is mapped
// afresh, page fault by page fault.
TEST(PlatformMemory, FreedMemoryIsKeptUntilTheLastHolderLetsGo) {
    // Blocks the allocator maps on their own while a 4 MB block is alive.
    auto mappedWhileAlive = [] {
#ifdef BINFALL_GLIBC_ALLOCATOR
        const size_t before = mallinfo2().hblks;
        auto* block = static_cast<char*>(std::malloc(4u << 20));
        std::memset(block, 1, 4u << 20);
        // Read before the free, because a block mapped on its own is unmapped when freed and would
        // no longer be counted.
        const size_t during = mallinfo2().hblks;
        std::free(block);
        return during - before;
#else
        return size_t(0);
#endif
    };
    EXPECT_FALSE(engine::KeepingFreedMemory());
    // The count of holders must stop at zero. If this call took it to -1, the two holds below
    // would make 1, and the first release would already end the keeping.
    engine::KeepFreedMemoryForReuse(false);  // a stray give-back takes nothing from the next holder
    engine::KeepFreedMemoryForReuse(true);
    engine::KeepFreedMemoryForReuse(true);
    engine::KeepFreedMemoryForReuse(false);
    EXPECT_TRUE(engine::KeepingFreedMemory());
    // While a holder remains, the 4 MB come from the allocator's heap and no separate mapping
    // appears.
    EXPECT_EQ(mappedWhileAlive(), 0u);
    engine::KeepFreedMemoryForReuse(false);
    EXPECT_FALSE(engine::KeepingFreedMemory());
#ifdef BINFALL_GLIBC_ALLOCATOR
    // With the last holder gone, a block this large gets its own mapping again.
    EXPECT_EQ(mappedWhileAlive(), 1u);
#endif
}

}  // namespace
