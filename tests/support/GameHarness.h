// The whole game in the test's process: booted as the program boots it (platform from options, the shipped
// scenes, the start-up scene), on the null renderer or SDL's offscreen driver, with a fixed seed and a pinned
// UTC clock. The test drives it only as a player would, through the same automation verbs an outside program
// uses (tap an object by name at its screen centre, swipe, back, type) while it steps game time, and reads
// what a player or the disk would show: windows, the round, session values, posted sounds and analytics.
//
// One boot per process: the game's managers are process-wide (gtest_discover_tests runs every test alone).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/TempStorage.h"

namespace engine {
class Automation;
class NullRenderer;
}  // namespace engine

namespace game {
class Host;
}

namespace testsupport {

struct BootOptions {
    std::uint32_t seed = 20261222;
    std::string utcNow = "2026-12-22T10:00:00Z";
    std::string lang = "English";
    // Real pixels through SDL's offscreen driver (screenshots); otherwise the recording null renderer.
    bool pixels = false;
    int width = 540;
    int height = 960;
    // The folder the level files come from; empty: the shipped assets/levels.
    std::string levelDir;
    // A player who has not signed up yet: the first-run welcome shows over the menu. Otherwise the welcome is
    // marked done before the start (unless the preference file already says something about it), so a test of
    // another screen starts at a free menu.
    bool firstRun = false;
    // A scene to open instead of the game's start ("generic_board"); Boot then waits until it is loaded.
    std::string scene;
};

class GameHarness {
public:
    using Json = nlohmann::ordered_json;

    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Boots the game with these folders; false with the reason in `error` (a start-up error included, which
    // shows after the first frames, so Boot steps until the start-up scene has done its work or failed).
    bool Boot(const std::string& dataDir, const std::string& configDir, const BootOptions& options, std::string& error);

    // The calendar clock (the daily gift's day); ISO-8601. Game time is separate and moves only by stepping.
    static void SetUtcNow(const std::string& iso8601);

    // Game time, in frames of 1/60 s.
    void Step(double seconds);
    void StepFrames(int frames);
    // Steps until the condition holds (checked after every frame); false when `limit` seconds went by first.
    bool StepUntil(const std::function<bool()>& condition, double limit);
    // Steps until all input is on and nothing loads (the screen waits for the player).
    bool StepUntilIdle(double limit = 10);

    // Any automation command, answered as the protocol answers it.
    Json Command(const Json& command);

    // Player input. Each delivers its whole gesture (the frames it needs) and answers false (with the
    // protocol's error in LastError) when there was nothing to touch.
    bool Tap(const std::string& name);
    bool TapAt(float x, float y);
    bool Swipe(const std::string& name, const std::string& dir);
    bool SwipeAt(float x, float y, const std::string& dir);
    void Back();
    void Type(const std::string& text);
    const std::string& LastError() const { return lastError_; }

    // What the game shows and keeps.
    Json State();
    std::vector<std::string> Windows();
    bool WindowOpen(const std::string& name);
    Json Round();
    Json Session();
    // Posted since the last call.
    std::vector<std::string> Sounds();
    Json Analytics();
    // The object's active-in-hierarchy flag and screen rectangle; none when there is no such object.
    bool IsShown(const std::string& name);

    // A PNG of the current frame; needs BootOptions::pixels.
    bool Screenshot(const std::string& path, std::string& error);
    // The null renderer's last frame (null with pixels).
    engine::NullRenderer* Null() const;
    std::string Fatal() const;
    bool Booted() const { return host_ != nullptr; }
    // `state.input.holders`: the names of the holds keeping input off.
    std::vector<std::string> InputHolders();

private:
    std::unique_ptr<game::Host> host_;
    std::unique_ptr<engine::Automation> automation_;
    std::string lastError_;
};

// Rows of the real player-data store (table PDATA) under a data folder, read and written with SQLite
// directly, as another program would see the file.
std::map<std::string, std::string> ReadPlayerRows(const std::string& dataDir);
void WritePlayerRows(const std::string& dataDir, const std::map<std::string, std::string>& rows);

// A test of the whole game: temporary folders, and the game booted by BootGame.
class GameTest : public TempStorage {
protected:
    // Every whole flow a test played ends with input free: once the game has come to rest, no hold is left.
    void TearDown() override;
    void BootGame(const BootOptions& options = {});
    GameHarness game;
};

}  // namespace testsupport
