// The real program from the outside: a script run headless, the automation protocol on standard input, and a
// screenshot of the main menu, each as a separate process with its own data and configuration folders.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempStorage.h"
#include "tests/support/Png.h"

// Starts the built program as a child process and judges it from outside, by its exit code, its
// two output streams and the files it leaves. The fixture supplies private folders, a fixed seed,
// clock and language, writes scripts of one JSON command per line and parses the answers, which
// come back in the same order. Code 0 means a good run, 1 a run that failed and 2 a command line
// that was refused. Processes that must be signalled while they run are spawned here directly with
// this environment, and the test must then reap them itself.
extern char** environ;

namespace {

using nlohmann::json;
using testsupport::Lines;
using testsupport::RunChild;

class BinaryTest : public testsupport::TempStorage {
protected:
    testsupport::ChildResult Run(std::vector<std::string> args, const std::string& input = "") {
        // A player who has signed up, so the menu is free; the first run's welcome has tests of its own.
        if (!std::filesystem::exists(configDir + "/prefs.json"))
            WriteFile(configDir + "/prefs.json", "{\"mozemUkazatTutorialUvodnaObrazovka\": 0}\n");
        args.insert(args.end(), {"--data-dir", dataDir, "--config-dir", configDir, "--seed", "7", "--utc-now",
                                 "2026-12-22T10:00:00Z", "--lang", "English"});
        return RunChild(BINFALL_BINARY, args, input, root);
    }
    std::string WriteScript(const std::string& text) {
        const std::string path = root + "/script.jsonl";
        std::ofstream(path) << text;
        return path;
    }
    // A virtual X display without a window manager, its size given; stopped by StopXvfb. Also points the
    // children at it (DISPLAY, no sound card, no leak report for the desktop's own libraries).
    std::string StartXvfb(const std::string& size) {
        const std::string display = ":" + std::to_string(90 + getpid() % 400);
        std::vector<std::string> args = {"/usr/bin/Xvfb", display, "-screen", "0", size + "x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        EXPECT_EQ(posix_spawn(&xvfb_, argv[0], &fa, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&fa);
        // The display is up once its socket exists.
        const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) usleep(50000);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The desktop's own libraries (the session bus, the X server's GL) keep memory to the end of a window
        // run; under the sanitizers that is not ours to report. Our code's leaks are checked by the headless runs.
        const char* asan = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", ((asan && *asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0").c_str(),
               1);
        return display;
    }
    void StopXvfb() {
        if (xvfb_ <= 0) return;
        kill(xvfb_, SIGTERM);
        waitpid(xvfb_, nullptr, 0);
        xvfb_ = -1;
    }
    void TearDown() override {
        StopXvfb();
        TempStorage::TearDown();
    }
    pid_t xvfb_ = -1;

    static std::vector<json> Answers(const std::string& out) {
        std::vector<json> answers;
        for (const auto& line : Lines(out)) {
            json j = json::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << "not a JSON line on standard output: " << line;
            answers.push_back(j);
        }
        return answers;
    }
};

// The comment line of the script gets no answer, so the answers are step, find, tap, step, state
// and quit, at 0 to 5. The last step must stay unanswered because quit comes before it.
TEST_F(BinaryTest, HeadlessScriptReachesTheMainMenuAndPlaysATapThroughIt) {
    const std::string script = WriteScript(
        "# the menu comes in, then the quick-game button (locked for a new player) is tapped\n"
        "{\"cmd\":\"step\",\"seconds\":1}\n"
        "{\"cmd\":\"find\",\"name\":\"RychlaHraButton\"}\n"
        "{\"cmd\":\"tap\",\"name\":\"RychlaHraButton\",\"id\":7}\n"
        "{\"cmd\":\"step\",\"seconds\":1}\n"
        "{\"cmd\":\"state\"}\n"
        "{\"cmd\":\"quit\"}\n"
        "{\"cmd\":\"step\",\"seconds\":1}\n");
    auto r = Run({"--headless", "--script", script});
    // The answers are indexed below, so a failed run stops here and shows the child's own
    // messages.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto a = Answers(r.out);
    ASSERT_EQ(a.size(), 6u) << r.out;  // nothing after quit
    for (const auto& j : a) EXPECT_TRUE(j["ok"].get<bool>()) << j.dump();
    EXPECT_EQ(a[1]["objects"][0]["path"], "Canvas/Menu/RychlaHraButton");
    // The id sent with a command comes back in its answer, which lets a caller pair the two.
    EXPECT_EQ(a[2]["id"], 7);
    EXPECT_EQ(a[4]["scenes"], json::array({"main", "1_level"}));
    // The tap itself succeeds, but the locked button must open nothing: the menu is still the one
    // window and no round is shown.
    EXPECT_EQ(a[4]["windows"], json::array({"menu"}));
    EXPECT_FALSE(a[4]["round"]["shown"].get<bool>());
    // The log goes to standard error and the data folder, never between the answers.
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/binfall.log"));
}

TEST_F(BinaryTest, SceneOptionOpensTheGenericBoardAndRefusesAnUnknownScene) {
    const std::string script = WriteScript("{\"cmd\":\"step\",\"seconds\":2}\n{\"cmd\":\"state\"}\n");
    auto r = Run({"--headless", "--scene", "generic_board", "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto a = Answers(r.out);
    ASSERT_EQ(a.size(), 2u) << r.out;
    EXPECT_EQ(a[1]["scenes"], json::array({"generic_board"}));
    EXPECT_EQ(a[1]["genericBoard"]["width"], 8);
    EXPECT_TRUE(a[1]["genericBoard"]["input"].get<bool>());

    auto bad = Run({"--headless", "--scene", "nosuch", "--script", script});
    // The parser takes any scene name, so an unknown one fails the run with 1 and does not give
    // the usage code 2.
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("no scene named 'nosuch'"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("generic_board"), std::string::npos) << "the message lists the scenes there are";
}

// Both commands are answered although the first one fails; the failure is remembered and shows in
// the exit code at the end.
TEST_F(BinaryTest, ScriptWithAFailingCommandFailsTheRunButGoesOn) {
    const std::string script = WriteScript(
        "{\"cmd\":\"tap\",\"name\":\"NoSuchButton\"}\n"
        "{\"cmd\":\"step\",\"frames\":2}\n");
    auto r = Run({"--headless", "--script", script});
    EXPECT_EQ(r.exitCode, 1);
    auto a = Answers(r.out);
    ASSERT_EQ(a.size(), 2u) << r.out;
    EXPECT_FALSE(a[0]["ok"].get<bool>());
    EXPECT_TRUE(a[1]["ok"].get<bool>());
}

TEST_F(BinaryTest, AutomationOnStandardInputAnswersEveryLineAndSurvivesGarbage) {
    auto r = Run({"--headless", "--automation"},
                 "{\"cmd\":\"step\",\"seconds\":1}\n"
                 "this is not json\n"
                 "{\"cmd\":\"fly\"}\n"
                 "{\"cmd\":\"sounds\"}\n"
                 "{\"cmd\":\"state\"}\n");
    // Unlike a script, an automation session with refused lines still ends with 0: the caller has
    // already seen each refusal in its answer.
    ASSERT_EQ(r.exitCode, 0) << r.err;  // the end of input ends the run
    auto a = Answers(r.out);
    ASSERT_EQ(a.size(), 5u) << r.out;
    EXPECT_TRUE(a[0]["ok"].get<bool>());
    // Garbage and an unknown command each get an answer of their own, so five lines in still give
    // five answers out.
    EXPECT_FALSE(a[1]["ok"].get<bool>());
    EXPECT_FALSE(a[2]["ok"].get<bool>());
    // The menu's music started with the menu.
    EXPECT_TRUE(a[3]["sounds"].is_array());
    EXPECT_FALSE(a[3]["sounds"].empty()) << a[3].dump();
    EXPECT_EQ(a[4]["windows"], json::array({"menu"}));
}

TEST_F(BinaryTest, ScreenshotOfTheMainMenuIsAPortraitPictureOfTheMenu) {
    const std::string png = root + "/menu.png";
    auto r = Run({"--headless", "--screenshot", png, "--after", "1.5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(std::filesystem::exists(png));
    ASSERT_GT(std::filesystem::file_size(png), 10000u);

    SDL_Surface* s = testsupport::NacitajPng(png);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    auto pixel = [s](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Sky above, grass below, and a picture rich in colours (the menu, not a blank frame).
    auto sky = pixel(270, 5);
    EXPECT_GT(sky[2], sky[0]) << "top of the menu is not sky";
    auto grass = pixel(270, 950);
    EXPECT_GT(grass[1], grass[2]) << "bottom of the menu is not grass";
    std::set<int> colours;
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) {
            auto c = pixel(x, y);
            colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
        }
    EXPECT_GT(colours.size(), 200u);
    SDL_FreeSurface(s);
}

// Without --headless the game opens a portrait window (here on a virtual X display, when the machine has one).
TEST_F(BinaryTest, WindowRunOpensAPortraitWindow) {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no Xvfb on this machine";
    StartXvfb("1280x1024");
    const std::string script = WriteScript("{\"cmd\":\"step\",\"seconds\":1}\n{\"cmd\":\"state\"}\n");
    auto r = Run({"--script", script});
    StopXvfb();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto a = Answers(r.out);
    ASSERT_EQ(a.size(), 2u) << r.out;
    EXPECT_EQ(a[1]["window"], json::array({540, 960}));
    EXPECT_EQ(a[1]["windows"], json::array({"menu"}));
    // Xvfb has no GPU: whatever GL it offers draws on the processor, so SDL's own software renderer presents.
    EXPECT_NE(r.err.find("renderer software ("), std::string::npos) << r.err;
    // The start-up's two marks for a script that times it, each once: the window's first picture, then the first
    // one with the main menu in it.
    const std::string menuMark = "info: main menu first presented (monotonic clock ";
    const size_t first = r.err.find("info: first frame presented (monotonic clock ");
    const size_t menu = r.err.find(menuMark);
    ASSERT_NE(first, std::string::npos) << r.err;
    ASSERT_NE(menu, std::string::npos) << r.err;
    EXPECT_LT(first, menu);
    EXPECT_EQ(r.err.find("main menu first presented", menu + menuMark.size()), std::string::npos) << r.err;
}

// The program with its standard input and output as pipes: one automation line goes out, its answer comes back
// (within 30 s), so the test can look at the X display between two lines.
class LiveChild {
public:
    LiveChild(const std::vector<std::string>& args, const std::string& errFile) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        std::vector<std::string> a = args;
        std::vector<char*> argv;
        for (auto& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addclose(&fa, in[1]);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~LiveChild() { Finish(); }
    json Ask(const json& line) {
        const std::string text = line.dump() + "\n";
        if (pid_ <= 0 || write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return nullptr;
        std::string answer;
        char c = 0;
        while (true) {
            pollfd p{fromChild_, POLLIN, 0};
            if (poll(&p, 1, 30000) <= 0 || read(fromChild_, &c, 1) != 1) return nullptr;
            if (c == '\n') break;
            answer.push_back(c);
        }
        return json::parse(answer, nullptr, false);
    }
    int Finish() {
        if (pid_ <= 0) return exit_;
        Ask({{"cmd", "quit"}});
        close(toChild_);
        close(fromChild_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exit_;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1, exit_ = -1;
};

// The game's window as the X server has it: "WxH+X+Y", or empty when there is none.
std::string XWindowGeometry() {
    FILE* f = popen("xwininfo -root -tree 2>/dev/null", "r");
    if (!f) return {};
    std::string all;
    char buf[512];
    while (fgets(buf, sizeof buf, f)) all += buf;
    pclose(f);
    const size_t at = all.find("\"Binfall\": (");
    if (at == std::string::npos) return {};
    const size_t start = all.find_first_not_of(' ', all.find(')', at) + 1);
    if (start == std::string::npos) return {};
    return all.substr(start, all.find_first_of(" \n", start) - start);
}

// F11 with no window manager on the display: the window really covers the screen and the game lays out for
// that size; F11 again gives the window its portrait size and place back, and the layout follows.
TEST_F(BinaryTest, FullscreenWithoutAWindowManagerSizesTheWindowItselfBothWays) {
    if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/xwininfo"))
        GTEST_SKIP() << "no Xvfb or xwininfo on this machine";
    StartXvfb("1280x720");
    WriteFile(configDir + "/prefs.json", "{\"mozemUkazatTutorialUvodnaObrazovka\": 0}\n");
    LiveChild game({BINFALL_BINARY, "--automation", "--data-dir", dataDir, "--config-dir", configDir, "--seed", "7",
                    "--utc-now", "2026-12-22T10:00:00Z", "--lang", "English"},
                   root + "/window.err");
    auto step = [&] { return game.Ask({{"cmd", "step"}, {"seconds", 0.5}}); };
    auto layout = [&] { return game.Ask({{"cmd", "state"}})["window"]; };
    auto mapButtonCentre = [&] {
        json r = game.Ask({{"cmd", "find"}, {"name", "MapaButton"}})["objects"][0]["rect"];
        return std::pair<double, double>{r[0].get<double>() + r[2].get<double>() / 2,
                                         r[1].get<double>() + r[3].get<double>() / 2};
    };
    ASSERT_FALSE(step().is_null()) << ReadFile(root + "/window.err");
    EXPECT_EQ(layout(), json::array({540, 960}));
    const std::string portrait = XWindowGeometry();
    EXPECT_EQ(portrait.substr(0, portrait.find('+')), "540x960");

    ASSERT_TRUE(game.Ask({{"cmd", "key"}, {"key", "fullscreen"}})["ok"].get<bool>());
    step();
    EXPECT_EQ(layout(), json::array({1280, 720}));
    EXPECT_EQ(XWindowGeometry(), "1280x720+0+0");
    // Laid out for the landscape window: the map button is in its middle, not where the portrait one had it.
    auto [x, y] = mapButtonCentre();
    EXPECT_NEAR(x, 640, 2);
    EXPECT_LT(y, 720);

    ASSERT_TRUE(game.Ask({{"cmd", "key"}, {"key", "fullscreen"}})["ok"].get<bool>());
    step();
    EXPECT_EQ(layout(), json::array({540, 960}));
    EXPECT_EQ(XWindowGeometry(), portrait);
    EXPECT_EQ(game.Finish(), 0) << ReadFile(root + "/window.err");
    EXPECT_NE(ReadFile(root + "/window.err").find("no window manager: the window was sized to 1280x720 by hand"),
              std::string::npos);
}

TEST_F(BinaryTest, DebugLinesReachTheConsoleOnlyWithVerboseButTheLogAlways) {
    const std::string line = "debug: progress is kept in " + dataDir;
    auto quiet = Run({"--headless", "--screenshot", root + "/a.png", "--after", "0.5"});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find(line), std::string::npos) << quiet.err;
    auto verbose = Run({"--headless", "--screenshot", root + "/b.png", "--after", "0.5", "--verbose"});
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
    EXPECT_NE(verbose.err.find(line), std::string::npos) << verbose.err;
    EXPECT_NE(ReadFile(dataDir + "/binfall.log").find(line), std::string::npos);
}

TEST_F(BinaryTest, TheLanguageOnTheCommandLineWinsOverTheStoredOne) {
    const std::string script = WriteScript("{\"cmd\":\"step\",\"seconds\":1}\n{\"cmd\":\"state\"}\n");
    // Calls RunChild directly because Run would add a --lang of its own. The three calls share one
    // configuration folder, so each later one meets whatever the earlier ones stored. A wrong
    // number of answers gives an empty string, which equals no expected language.
    auto language = [&](const std::string& lang) {
        auto r = RunChild(
            BINFALL_BINARY,
            {"--headless", "--script", script, "--data-dir", dataDir, "--config-dir", configDir, "--lang", lang}, "",
            root);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        auto a = Answers(r.out);
        return a.size() == 2 ? a[1]["language"].get<std::string>() : std::string();
    };
    EXPECT_EQ(language("Slovak"), "Slovak");
    EXPECT_EQ(language("English"), "English");
    // A locale code is accepted as well as a name. It comes after the English run, so a leftover
    // Slovak setting cannot explain the result.
    EXPECT_EQ(language("sk_SK"), "Slovak");
}

// Runs without the common options, so the refused combination is the whole command line. Standard
// output stays empty because it is kept for answers.
TEST_F(BinaryTest, BadCommandLineExitsWithUsageCode) {
    auto r = RunChild(BINFALL_BINARY, {"--after", "3"}, "", root);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--after needs --screenshot"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST_F(BinaryTest, HostileProtocolLinesAreRefusedOneByOneAndTheGameGoesOn) {
    // Brackets nested 140000 deep can exhaust the stack of code that handles JSON by recursion, so
    // the line has to be refused for its depth.
    const std::string deepId = "{\"cmd\":\"state\",\"id\":" + std::string(140000, '[') + std::string(140000, ']') + "}";
    // 3 << 20 is 3145728 characters, meant to go over the limit on the length of one line.
    const std::string longLine = "{\"cmd\":\"find\",\"name\":\"" + std::string(3 << 20, 'x') + "\"}";
    auto r = Run({"--headless", "--automation"},
                 deepId + "\n" +
                     "{\"cmd\":\"tap\",\"x\":1e308,\"y\":5}\n"
                     "{\"cmd\":\"tap\",\"x\":-20,\"y\":5}\n"
                     "{\"cmd\":\"swipe\",\"x\":100,\"y\":100,\"dir\":\"up\",\"distance\":1e308}\n" +
                     longLine + "\n" +
                     "{\"cmd\":\"screenshot\",\"file\":\"/dev/full\"}\n"
                     "{\"cmd\":\"step\",\"frames\":2,\"id\":[1,[2]]}\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto a = Answers(r.out);
    ASSERT_EQ(a.size(), 7u) << r.out.substr(0, 2000);
    // One fragment for each of the first six lines, in the order sent. On Linux /dev/full can be
    // opened but writes to it fail as if the disk were full, which tests the failure of the write
    // itself.
    const char* said[] = {"nested deeper", "pixels", "off the screen", "distance", "line too long", "/dev/full"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(a[i]["ok"].get<bool>());
        EXPECT_NE(a[i]["error"].get<std::string>().find(said[i]), std::string::npos) << a[i]["error"];
    }
    // The last command is valid and must still work after six refusals. Its small nested id is
    // echoed whole, so it is depth that is refused, not nesting.
    EXPECT_TRUE(a[6]["ok"].get<bool>());
    EXPECT_EQ(a[6]["id"], json::parse("[1,[2]]"));
}

TEST_F(BinaryTest, ImpossibleRunsAreRefusedAndAFailedScreenshotFailsTheRun) {
    std::filesystem::create_directories(root + "/scripts");
    struct Case {
        std::vector<std::string> args;
        int code;
        // The first two rows are refused before the game plays and give 2. The third starts
        // properly and fails when the picture is written, which gives 1.
        const char* said;
    } cases[] = {
        {{"--headless", "--screenshot", root + "/x.png", "--after", "1e308"}, 2, "--after"},
        {{"--headless", "--script", root + "/scripts"}, 2, "is a folder"},
        {{"--headless", "--screenshot", "/dev/full"}, 1, "/dev/full"},
    };
    for (const Case& c : cases) {
        // In each row the argument at index 2 is the file, which makes it a fitting label for a
        // failure.
        SCOPED_TRACE(c.args[2]);
        auto r = Run(c.args);
        EXPECT_EQ(r.exitCode, c.code) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

// A run that would go on for ever (a script of endless input, an hour of game time to step through) ends soon
// after SIGTERM, with its memory bounded all the while.
TEST_F(BinaryTest, EndlessRunsEndOnSigterm) {
    // /dev/zero never ends and never contains a line break, so a reader that collects a whole line
    // before judging it would grow without limit. The second run has 3600 seconds of game time to
    // step through.
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--script", "/dev/zero"},
        {"--headless", "--screenshot", root + "/late.png", "--after", "3600"},
    };
    for (const auto& extra : runs) {
        SCOPED_TRACE(extra[2]);
        // Spawned by hand because the test needs the process id while the program is still
        // running.
        std::vector<std::string> args = {BINFALL_BINARY};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"--data-dir", dataDir, "--config-dir", configDir});
        std::vector<char*> argv;
        for (auto& x : args) argv.push_back(x.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        ::usleep(1500 * 1000);
        // Linux reports the memory in use as a line such as "VmRSS:   51200 kB". Dropping the six
        // characters of the label leaves a number that stol reads past the blanks and up to the
        // unit.
        long residentKb = 0;
        {
            std::ifstream status("/proc/" + std::to_string(pid) + "/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("VmRSS:", 0) == 0) residentKb = std::stol(line.substr(6));
        }
        // The limit is 614400 kB, which is 600 MB.
        EXPECT_LT(residentKb, 600 * 1024) << "the run holds " << residentKb << " kB";
        ::kill(pid, SIGTERM);
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 50 && !ended; ++i) {
            // With WNOHANG waitpid gives 0 while the child runs and its id once it has ended. The
            // loop stops at that point, so the status of the one successful wait is kept. Fifty
            // tries of 100 ms make the 5 seconds.
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) ::usleep(100 * 1000);
        }
        // A child that ignores the request is killed and reaped, so it does not outlive the test.
        // It then counts as ended by a signal, and the last check fails too.
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        EXPECT_TRUE(ended) << "still running 5 s after SIGTERM";
        EXPECT_TRUE(WIFEXITED(status)) << "ended by its own handler, not by the signal";
    }
}

// A copy of the program with its assets beside it runs from wherever it lies, and BINFALL_ASSETS moves every
// kind of asset at once (the sound bank too, which it once left behind): the copy's broken bank is the one read.
TEST_F(BinaryTest, AMovedBuildFindsItsAssetsAndOneVariableRedirectsThemAll) {
    namespace fs = std::filesystem;
    const fs::path moved = fs::path(root) / "moved";
    fs::create_directories(moved);
    fs::copy_file(BINFALL_BINARY, moved / "binfall");
    fs::permissions(moved / "binfall", fs::perms::owner_all);
    fs::copy(BINFALL_ASSET_DIR, moved / "assets", fs::copy_options::recursive);
    // Broken on purpose: the complaint about it carries the file's full path, and the script's log
    // command brings that to standard output, where the test looks for it.
    std::ofstream(moved / "assets" / "sound" / "bank.json") << "{ not a bank";
    const std::string script = WriteScript("{\"cmd\":\"step\",\"seconds\":2}\n{\"cmd\":\"log\"}\n");
    const std::vector<std::string> args = {"--headless",   "--script", script,   "--data-dir", dataDir,
                                           "--config-dir", configDir,  "--lang", "English"};
    // The first pass runs the copied program with no variable set, the second the program in its
    // usual place with the variable pointing to the copied assets. Both must read the same broken
    // bank.
    for (bool byVariable : {false, true}) {
        SCOPED_TRACE(byVariable ? "BINFALL_ASSETS" : "beside the program");
        if (byVariable) ::setenv("BINFALL_ASSETS", (moved / "assets").c_str(), 1);
        auto r = RunChild(byVariable ? BINFALL_BINARY : (moved / "binfall").string(), args, "", root);
        ::unsetenv("BINFALL_ASSETS");
        // A sound bank that cannot be read does not end the game.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find((moved / "assets" / "sound" / "bank.json").string()), std::string::npos)
            << "the copy's sound bank is the one read";
    }
}

}  // namespace
