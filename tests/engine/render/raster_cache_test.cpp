// The raster disk cache on its own: what was stored comes back bit for bit; an entry cut short, damaged or made
// for other bytes is removed and reported missing, never handed out; the folder stays under its size bound,
// keeping the entries used last.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/render/RasterCache.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class RasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("binfall_raster_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        cache.SetFolder(dir.string());
        cache.SetBudgetBytes(64ull << 20);
    }
    void TearDown() override {
        cache.SetFolder("");
        fs::remove_all(dir);
    }
    static RasterKey Key(uint64_t content, int w = 8, int h = 4) { return {content, 100, w, h, 7}; }
    static RasterImage Image(int w, int h, uint8_t seed) {
        RasterImage img{w, h, 0x16362004u, {}};
        img.pixels.resize(size_t(w) * h * 4);
        for (size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = uint8_t(seed + i * 31);
        return img;
    }
    RasterCache& cache = RasterCache::Instance();
    fs::path dir;
};

TEST_F(RasterCacheTest, WhatWasStoredComesBackBitForBitUnderItsOwnKeyOnly) {
    const RasterImage img = Image(8, 4, 3);
    cache.Store(Key(1), img);
    RasterImage got;
    ASSERT_TRUE(cache.Load(Key(1), got));
    EXPECT_EQ(got.width, 8);
    EXPECT_EQ(got.height, 4);
    EXPECT_EQ(got.format, img.format);
    EXPECT_EQ(got.pixels, img.pixels);
    // Other bytes of the picture file, another size asked for, another rasteriser: not this entry.
    EXPECT_FALSE(cache.Load(Key(2), got));
    EXPECT_FALSE(cache.Load(Key(1, 16, 8), got));
    RasterKey otherProducer = Key(1);
    otherProducer.producer = 8;
    EXPECT_FALSE(cache.Load(otherProducer, got));
}

TEST_F(RasterCacheTest, ABadEntryIsRemovedAndNeverHandedOut) {
    const RasterImage img = Image(8, 4, 9);
    struct Damage {
        const char* what;
        std::function<void(const std::string&)> apply;
    };
    auto poke = [](const std::string& path, long at) {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(at);
        char c = 0;
        f.read(&c, 1);
        c = char(c ^ 0x40);
        f.seekp(at);
        f.write(&c, 1);
    };
    const Damage cases[] = {
        {"cut short", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) - 5); }},
        {"empty", [](const std::string& p) { fs::resize_file(p, 0); }},
        {"a pixel changed", [&](const std::string& p) { poke(p, 64 + 17); }},
        {"the recorded picture bytes changed (made from another file)", [&](const std::string& p) { poke(p, 40); }},
        {"the recorded size changed", [&](const std::string& p) { poke(p, 12); }},
        {"bytes after the pixels", [](const std::string& p) { std::ofstream(p, std::ios::app | std::ios::binary) << "x"; }},
    };
    for (const Damage& d : cases) {
        cache.Store(Key(5), img);
        const std::string path = cache.PathOf(Key(5));
        ASSERT_TRUE(fs::exists(path));
        d.apply(path);
        RasterImage got;
        EXPECT_FALSE(cache.Load(Key(5), got)) << d.what;
        EXPECT_TRUE(got.pixels.empty()) << d.what;
        EXPECT_FALSE(fs::exists(path)) << d.what << ": the bad entry should be gone";
        // Drawn again and stored anew, it is good again.
        cache.Store(Key(5), img);
        ASSERT_TRUE(cache.Load(Key(5), got)) << d.what;
        EXPECT_EQ(got.pixels, img.pixels) << d.what;
        fs::remove(path);
    }
}

TEST_F(RasterCacheTest, TheFolderStaysUnderItsBoundKeepingWhatWasUsedLast) {
    const RasterImage img = Image(64, 64, 1);  // 16 KB of pixels and a header per entry
    const uint64_t entry = 64 + img.pixels.size();
    cache.SetBudgetBytes(3 * entry + entry / 2);
    const auto now = fs::file_time_type::clock::now();
    for (uint64_t k = 1; k <= 3; ++k) {
        cache.Store(Key(k), img);
        // Older entries have older times, whatever the file system's clock resolution.
        fs::last_write_time(cache.PathOf(Key(k)), now - std::chrono::minutes(10 - k));
    }
    RasterImage got;
    ASSERT_TRUE(cache.Load(Key(1), got));  // the oldest is used again: now the newest
    cache.Store(Key(4), img);
    cache.Store(Key(5), img);
    EXPECT_LE(cache.BytesHeld(), cache.BudgetBytes());
    EXPECT_TRUE(cache.Load(Key(1), got)) << "used last before the new ones, it should have been kept";
    EXPECT_TRUE(cache.Load(Key(5), got));
    EXPECT_FALSE(cache.Load(Key(2), got)) << "the entry used longest ago should have gone first";
}

TEST_F(RasterCacheTest, AMissingOrUnwritableFolderOnlyMeansNoCache) {
    cache.SetFolder("/proc/binfall-no-such-folder");
    cache.Store(Key(1), Image(8, 4, 2));
    RasterImage got;
    EXPECT_FALSE(cache.Load(Key(1), got));
}

}  // namespace
