// The in-process game for whole-flow tests.
#include "tests/support/GameHarness.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include "app/AppOptions.h"
#include "app/Boot.h"
#include "app/Host.h"
#include "engine/automation/Automation.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "game/persistence/SettingsData.h"
#include "game/scenes/AutomationStav.h"
#include "game/scenes/LevelScena.h"

namespace testsupport {

// Runs the game inside the test process and turns each test call into an automation command or a
// count of stepped frames. Boot configures the platform, opens the host, wires the automation to
// it and starts a scene; stepping, input and most queries then go through the one Automation
// object, so they need a Boot that got that far. Gestures are planned by Command and played out by
// Deliver. The row functions work on the player database directly through SQLite and need no
// booted game.
GameHarness::GameHarness() = default;
GameHarness::~GameHarness() {
    // The automation goes first because its frame and screenshot functions hold a raw pointer to
    // the host.
    automation_.reset();
    if (host_) host_->Close();
}

// Works in a fixed order: platform, level folder, preferences, host, automation, scene. Each
// failing step returns false and leaves its reason in `error`, and success means the scene asked
// for, or the whole start-up, is through.
bool GameHarness::Boot(const std::string& dataDir, const std::string& configDir, const BootOptions& o,
                       std::string& error) {
    if (automation_) {
        error = "the game is booted once per process";
        return false;
    }
    game::AppOptions app;
    app.dataDir = dataDir;
    app.configDir = configDir;
    app.seed = o.seed;
    app.utcNow = o.utcNow;
    app.lang = o.lang;
    app.headless = true;
    if (!game::ConfigurePlatform(app, error)) return false;
    game::NastavPriecinokLevelov(o.levelDir);
    if (!o.firstRun) {
        const std::string& uvitanie = game::TutorialsData::Instance().MozemUkazatTutorialUvodnaObrazovkaString;
        // Only a missing key is set to 0, so a test that prepared its own value, say 1, keeps it.
        if (!engine::Prefs::Instance().HasKey(uvitanie)) engine::Prefs::Instance().SetInt(uvitanie, 0);
    }

    host_ = std::make_unique<game::Host>();
    if (!host_->Open(o.pixels ? game::HostKind::Offscreen : game::HostKind::Null, false, error, o.width, o.height))
        return false;
    // Open can succeed without pixels, so this is checked here and not left to the first
    // screenshot.
    if (o.pixels && !host_->HasPixels()) {
        error = "SDL's offscreen driver gave no pixels";
        return false;
    }
    automation_ = std::make_unique<engine::Automation>();
    game::Host* host = host_.get();
    // One frame is a host pump followed by a world step of `dt`; every StepFrames in this class
    // ends up here.
    automation_->SetFrameFunction([host](float dt) {
        host->Pump();
        engine::World::Instance().Step(dt);
    });
    if (host_->HasPixels())
        automation_->SetScreenshotFunction(
            [host](const std::string& path, std::string& e) { return host->Screenshot(path, e); });

    auto& world = engine::World::Instance();
    if (!o.scene.empty()) {
        if (!game::StartGame(error, o.scene)) return false;
        // The result is dropped because the wait ends on an error, on the load or on the limit,
        // and the checks below tell these apart.
        StepUntil([&world, &o] { return !world.FatalError().empty() || world.IsSceneLoaded(o.scene); }, 30);
        StepFrames(1);  // its components start
        // Read after the extra frame, so an error raised while the components start is caught too.
        if (!world.FatalError().empty()) {
            error = world.FatalError();
            return false;
        }
        if (!world.IsSceneLoaded(o.scene)) {
            error = "the scene " + o.scene + " did not load within 30 s of game time";
            return false;
        }
        return true;
    }
    // The start-up scene loads "main" and goes once the menu is in (or the content stopped the start).
    auto startupGone = std::make_shared<bool>(false);
    // Registered before StartGame so that the unload cannot be missed. The lambda shares ownership
    // of the flag, which keeps it valid for the listener even when StartGame fails and Boot
    // returns early.
    const int listener = world.AddSceneUnloadedListener([startupGone](const std::string& name) {
        if (name == "startup") *startupGone = true;
    });
    if (!game::StartGame(error)) return false;
    StepUntil([&world, startupGone] { return !world.FatalError().empty() || *startupGone; }, 30);
    world.RemoveSceneListener(listener);
    // A fatal error is looked at before the flag, so its text wins over the time-out message.
    if (!world.FatalError().empty()) {
        error = world.FatalError();
        return false;
    }
    if (!*startupGone) {
        error = "the start-up scene did not finish within 30 s of game time";
        return false;
    }
    return true;
}

void GameHarness::SetUtcNow(const std::string& iso8601) {
    if (!engine::Clock::SetFromIso8601(iso8601)) throw std::invalid_argument("not an ISO-8601 time: " + iso8601);
}

void GameHarness::Step(double seconds) { Command({{"cmd", "step"}, {"seconds", seconds}}); }

void GameHarness::StepFrames(int frames) { automation_->StepFrames(frames); }

// The limit is turned into whole frames at 60 per second, rounded to the nearest: 1.5 gives 90
// frames, 0.01 gives 1. A positive limit of at least half a frame steps once before the first
// check, even when the condition already holds; a limit of 0 only evaluates it.
bool GameHarness::StepUntil(const std::function<bool()>& condition, double limit) {
    const int frames = static_cast<int>(limit * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
        automation_->StepFrames(1);
        if (condition()) return true;
    }
    return condition();
}

bool GameHarness::StepUntilIdle(double limit) {
    const engine::Input& in = engine::Input::Instance();
    auto& world = engine::World::Instance();
    return StepUntil(
        [&] {
            // Pending input frames count as busy, so a gesture still being played is finished
            // before the screen is called idle.
            return in.UiDispatchEnabled() && in.UiInputEnabled() && in.GesturesEnabled() && !world.IsBusyLoading() &&
                   automation_->PendingInputFrames() == 0;
        },
        limit);
}

// A success leaves lastError_ as it was, so LastError is meaningful only right after a call that
// failed.
GameHarness::Json GameHarness::Command(const Json& command) {
    Json answer = automation_->Handle(command);
    if (!answer.value("ok", false)) lastError_ = answer.value("error", std::string("failed"));
    return answer;
}

namespace {
// Delivers what a gesture command planned.
bool Deliver(GameHarness& g, const GameHarness::Json& answer) {
    if (!answer.value("ok", false)) return false;
    // The frames come from the answer, so a gesture of any length is played to its end; an answer
    // without the field steps nothing.
    g.StepFrames(answer.value("frames", 0));
    return true;
}
}  // namespace

bool GameHarness::Tap(const std::string& name) { return Deliver(*this, Command({{"cmd", "tap"}, {"name", name}})); }

bool GameHarness::TapAt(float x, float y) { return Deliver(*this, Command({{"cmd", "tap"}, {"x", x}, {"y", y}})); }

bool GameHarness::Swipe(const std::string& name, const std::string& dir) {
    return Deliver(*this, Command({{"cmd", "swipe"}, {"name", name}, {"dir", dir}}));
}

bool GameHarness::SwipeAt(float x, float y, const std::string& dir) {
    return Deliver(*this, Command({{"cmd", "swipe"}, {"x", x}, {"y", y}, {"dir", dir}}));
}

void GameHarness::Back() { Deliver(*this, Command({{"cmd", "key"}, {"key", "back"}})); }

void GameHarness::Type(const std::string& text) { Deliver(*this, Command({{"cmd", "text"}, {"text", text}})); }

GameHarness::Json GameHarness::State() { return Command({{"cmd", "state"}}); }

std::vector<std::string> GameHarness::Windows() {
    std::vector<std::string> out;
    Json s = State();
    if (s.contains("windows"))
        for (const auto& w : s["windows"]) out.push_back(w.get<std::string>());
    return out;
}

bool GameHarness::WindowOpen(const std::string& name) {
    for (const auto& w : Windows())
        if (w == name) return true;
    return false;
}

// The round section alone, as `state` shows it (building the whole state every frame of a long game is slow).
GameHarness::Json GameHarness::Round() { return Json(game::StavKola()); }

GameHarness::Json GameHarness::Session() { return State()["session"]; }

std::vector<std::string> GameHarness::Sounds() {
    std::vector<std::string> out;
    const Json answer = Command({{"cmd", "sounds"}});
    for (const auto& s : answer["sounds"]) out.push_back(s.get<std::string>());
    return out;
}

GameHarness::Json GameHarness::Analytics() { return Command({{"cmd", "analytics"}})["analytics"]; }

// One match is enough when several objects share the name, but it must be both active and have a
// rectangle.
bool GameHarness::IsShown(const std::string& name) {
    const Json answer = Command({{"cmd", "find"}, {"name", name}});
    for (const auto& o : answer["objects"])
        if (o["active"].get<bool>() && !o["rect"].is_null()) return true;
    return false;
}

bool GameHarness::Screenshot(const std::string& path, std::string& error) {
    Json a = Command({{"cmd", "screenshot"}, {"file", path}});
    if (a.value("ok", false)) return true;
    error = a.value("error", std::string("failed"));
    return false;
}

engine::NullRenderer* GameHarness::Null() const { return host_ ? host_->Null() : nullptr; }

std::string GameHarness::Fatal() const { return engine::World::Instance().FatalError(); }

// ---------------------------------------------------------------------------------------------------------------

namespace {

std::string PlayerFile(const std::string& dataDir) { return dataDir + "/Databases/Player/player_data.db"; }

struct Db {
    sqlite3* db = nullptr;
    Db(const std::string& path, int flags) {
        // A null handle has no message to ask for, hence the fixed text.
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "no memory"));
    }
    ~Db() { sqlite3_close(db); }
    void Exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // Copied before the free, since SQLite owns the message buffer and the exception
            // outlives it.
            std::string m = message ? message : "error";
            sqlite3_free(message);
            throw std::runtime_error(m);
        }
    }
};

}  // namespace

std::map<std::string, std::string> ReadPlayerRows(const std::string& dataDir) {
    std::map<std::string, std::string> rows;
    // Opened read-only, so a missing file throws and is not created empty.
    Db d(PlayerFile(dataDir), SQLITE_OPEN_READONLY);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(d.db, "SELECT DKEY, DVALUE FROM PDATA", -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(d.db));
    while (sqlite3_step(st) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    // Finalized before `d` goes out of scope, because sqlite3_close refuses a connection with open
    // statements.
    sqlite3_finalize(st);
    return rows;
}

// Usable before Boot: it creates the folders, the file and the table when they are absent and
// leaves other rows alone. Each row is its own transaction, so rows written before a failure stay.
void WritePlayerRows(const std::string& dataDir, const std::map<std::string, std::string>& rows) {
    const std::string path = PlayerFile(dataDir);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Db d(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    d.Exec(
        "CREATE TABLE IF NOT EXISTS PDATA (DKEY VARCHAR (25) NOT NULL UNIQUE ON CONFLICT IGNORE, "
        "DVALUE VARCHAR (25) NOT NULL)");
    for (const auto& [key, value] : rows) {
        sqlite3_stmt* st = nullptr;
        // OR REPLACE overrides the table's own ON CONFLICT IGNORE, under which a plain insert
        // would keep the old value. Writing "4" over a stored "1" therefore leaves "4".
        sqlite3_prepare_v2(d.db, "INSERT OR REPLACE INTO PDATA (DKEY, DVALUE) VALUES (?1, ?2)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        // Finalized before the check so that the throw leaves no open statement behind.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw std::runtime_error("cannot write the row " + key);
    }
}

std::vector<std::string> GameHarness::InputHolders() {
    std::vector<std::string> out;
    Json s = State();
    if (s.contains("input") && s["input"].contains("holders"))
        for (const auto& h : s["input"]["holders"]) out.push_back(h.get<std::string>());
    return out;
}

// A game that never booted or stopped on a fatal error is not stepped. The check is an EXPECT, so
// the base class still tears down after a failure.
void GameTest::TearDown() {
    if (game.Booted() && game.Fatal().empty()) {
        // What is still moving when the test ends (a panel, a flight, a cascade) is let finish first.
        game.StepUntil([this] { return game.InputHolders().empty(); }, 15);
        std::string left;
        for (const auto& h : game.InputHolders()) left += " \"" + h + "\"";
        EXPECT_TRUE(left.empty()) << "input is still held off by" << left;
    }
    TempStorage::TearDown();
}

void GameTest::BootGame(const BootOptions& options) {
    std::string error;
    // ASSERT_TRUE needs a function returning void, so the reason goes into the failure message.
    ASSERT_TRUE(game.Boot(dataDir, configDir, options, error)) << error;
}

}  // namespace testsupport
