// A fresh temporary folder for a test's data, configuration and preference files; removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"

namespace testsupport {

// Test fixture that points the engine's paths at a new folder before each test and deletes the
// folder after it, with static helpers to plant and inspect files. A derived fixture that
// overrides SetUp or TearDown must call these versions too.
class TempStorage : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "binfall-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
        char* made = ::mkdtemp(pattern.data());
        ASSERT_NE(made, nullptr);
        root = made;
        dataDir = root + "/data";
        configDir = root + "/config";
        engine::Paths::SetPersistentDataPath(dataDir);
        engine::Paths::SetConfigPath(configDir);
        // Runs after both paths are set, so the reload happens with the new folders in force.
        engine::Prefs::Instance().Reload();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // A missing file gives an empty string, just as an empty file does.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces existing content; parent folders come first because ofstream creates none.
    static void WriteFile(const std::string& path, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // Files in a folder whose name starts with a prefix.
    static std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
        std::vector<std::string> out;
        // With ec, a missing folder yields an empty list instead of an exception.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
        // Directory iteration order is unspecified.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string root, dataDir, configDir;
};

}  // namespace testsupport
