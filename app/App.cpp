// The program: reads the command line, brings up the platform services and the backend, loads the start-up
// scene and runs the loop. With a window the backend paces the frames; in automation time moves only when a
// command says so; a screenshot run steps frames of 1/60 s until the requested game time and saves the picture.
#include "app/App.h"

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Boot.h"
#include "app/Host.h"
#include "engine/automation/Automation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Memory.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RenderSystem.h"
#include "game/persistence/DatabaseManager.h"
#include "game/shell/AppManagerGO.h"
#ifdef __EMSCRIPTEN__
#include "app/web/PageLoop.h"
#endif

namespace game {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

bool StopRequested() { return stopSignal != 0; }

// SIGTERM and SIGINT end every loop of the program at its next frame or line (without SA_RESTART, so that a
// read waiting for input returns too). A write beyond a file-size limit fails as a full disk does instead of
// killing the game with SIGXFSZ: the stores keep the values and say so.
void InstallSignals() {
    struct sigaction stop {};
    stop.sa_handler = OnStopSignal;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = 0;
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGINT, &stop, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "binfall: %s\n", message.c_str());
    return 1;
}

// Ends the run when content or start-up reported an error that the game cannot play past.
bool Fatal(int& code) {
    const std::string& fatal = engine::World::Instance().FatalError();
    if (fatal.empty()) return false;
    code = Fail(fatal);
    return true;
}

int RunAutomation(const AppOptions& o, Host& host) {
    engine::Automation automation;
    automation.SetFrameFunction([&host](float dt) {
        host.Pump();
        engine::World::Instance().Step(dt);
    });
    if (host.HasPixels())
        automation.SetScreenshotFunction(
            [&host](const std::string& path, std::string& error) { return host.Screenshot(path, error); });
    automation.SetStopCheck(StopRequested);
    int failed = 0;
    if (!o.script.empty()) {
        std::ifstream script(o.script);
        if (!script) return Fail("cannot read the script " + o.script);
        failed += automation.Run(script, std::cout);
    }
    if (o.automation && !automation.QuitRequested()) automation.Run(std::cin, std::cout);
    int code = 0;
    if (Fatal(code)) return code;
    if (StopRequested()) return 128 + stopSignal;
    // A script is a check: any command that failed fails the run. Interactive use reports each answer only.
    return !o.script.empty() && failed > 0 ? 1 : 0;
}

int RunScreenshot(const AppOptions& o, Host& host) {
    auto& world = engine::World::Instance();
    const double t0 = engine::Time::unscaledTime;
    do {
        if (StopRequested()) return 128 + stopSignal;
        host.Pump();
        world.Step(1.0f / 60.0f);
        int code = 0;
        if (Fatal(code)) return code;
    } while (engine::Time::unscaledTime - t0 + 1e-9 < o.after);
    std::string error;
    if (!host.Screenshot(o.screenshot, error)) return Fail(error);
    return 0;
}

#ifndef __EMSCRIPTEN__
int RunLoop(Host& host) {
    auto& world = engine::World::Instance();
    while (!StopRequested()) {
        // A scene opened by name is shown once it has loaded.
        if (host.StartingUp() && !world.IsBusyLoading() && world.LoadedScenes().size() > 0 &&
            !world.IsSceneLoaded("startup"))
            host.StartUpShown();
        if (!host.Frame()) break;
        int code = 0;
        if (Fatal(code)) {
            // A player who started the game from a desktop sees no terminal: the reason is shown in the window.
            host.ShowError("Binfall cannot start", world.FatalError());
            return code;
        }
    }
    return 0;
}

#endif

}  // namespace

int RunApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = ParseAppOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "binfall: %s\nTry 'binfall --help'.\n", parsed.error.c_str());
        return kExitUsage;
    }
    const AppOptions& o = parsed.options;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("%s %s\n", engine::AppInfo::ProductName().c_str(), engine::AppInfo::Version().c_str());
        return 0;
    }

    if (!o.script.empty()) {
        struct stat st {};
        if (::stat(o.script.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            std::fprintf(stderr, "binfall: --script: %s is a folder, not a file of commands\n", o.script.c_str());
            return kExitUsage;
        }
    }
    InstallSignals();
    std::string error;
    if (!ConfigurePlatform(o, error)) return Fail(error);
#ifndef __EMSCRIPTEN__
    // Pictures rasterised once are read back on later starts instead of being drawn again. (A page's files are
    // in its memory: a copy there would only double what the textures hold.)
    engine::RasterCache::Instance().SetFolder(engine::RasterCache::DefaultFolder());
#endif

    auto hostOwned = std::make_unique<Host>();
    Host& host = *hostOwned;
    host.SetRenderer(o.renderer);
    const HostKind kind = !o.headless ? HostKind::Window : o.noPixels ? HostKind::Null : HostKind::Offscreen;
    if (!host.Open(kind, o.fullscreen, error)) return Fail(error);
    // F11 is the window backend's own key (a second listener here would switch twice, back to where it was).
    // The app holder asks for the screen to stay on, and hears of minimising and restoring as pause and resume.
    AppManagerGO::NastavPlatformu(
        [&host](const PolitikaZobrazenia& p) { host.KeepScreenOn(p.obrazovkaNikdyNezhasne); });
    host.SetPauseHook([](bool pause) { AppManagerGO::OznamPauzu(pause); });
    if (!o.screenshot.empty() && !host.HasPixels()) return Fail("no pixels to save: offscreen rendering failed");

    if (!StartGame(error, o.scene)) return Fail(error);
    if (o.scene.empty()) {
        // An offscreen run drawing every frame stands in for a window (the frame benchmarks): it starts as one.
        const bool window = kind == HostKind::Window ||
                            (kind == HostKind::Offscreen && !engine::RenderSystem::Instance().DrawsOnlyForScreenshots());
        // The start-up's pictures reuse one another's passing buffers until the menu is up.
        if (window) engine::KeepFreedMemoryForReuse(true);
        ReportMenuFirstPresented([&host, window] {
            host.StartUpShown();
            if (window) engine::KeepFreedMemoryForReuse(false);
#ifdef __EMSCRIPTEN__
            MarkPageMoment("binfall-menu-first-presented");
#endif
        });
        if (window) HoldFramesUntilMenu();
    }

    int code = 0;
    if (o.automation || !o.script.empty()) {
        code = RunAutomation(o, host);
    } else if (!o.screenshot.empty()) {
        code = RunScreenshot(o, host);
    } else {
#ifdef __EMSCRIPTEN__
        // The page's loop goes on after this returns; a page is never quit.
        return RunPageLoop(std::move(hostOwned));
#else
        code = RunLoop(host);
#endif
    }
    // Progress still waiting for its file gets a last try (a store another program holds is waited for).
    DatabaseManager::Instance().PriUkonceni();
    return code;
}

}  // namespace game
