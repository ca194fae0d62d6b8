// An offscreen run draws a frame only for a screenshot. The same seeded quick game is played twice through the
// real program, once drawing only for screenshots and once drawing every frame: every answer must be the same, and
// so must every pixel of the screenshots taken along the way. The second run reads the pictures the first one
// rasterised from the disk cache, so that they too must look the same.
#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/GameHarness.h"
#include "tests/support/RoundBot.h"
#include "tests/support/TempStorage.h"
#include "tests/support/Png.h"

extern char** environ;

namespace {

using nlohmann::ordered_json;
using testsupport::RoundBot;

// The game as a child on pipes, one command and one answer at a time.
class Interactive {
public:
    // Puts the program's stdin and stdout on two pipes and throws its stderr away. If a pipe
    // fails, the members keep their defaults and Ok() is false.
    Interactive(const std::vector<std::string>& args, std::vector<std::string> extraEnv) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 0x1 /* O_WRONLY */, 0);
        // The child drops the parent's ends. If it kept in[1], it would hold its own stdin open
        // and never see end of input when the parent closes to_.
        posix_spawn_file_actions_addclose(&fa, in[1]);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::vector<std::string> argStore = args;
        argStore.insert(argStore.begin(), BINFALL_BINARY);
        std::vector<char*> argv, envp;
        for (auto& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStore = std::move(extraEnv);
        // The two inherited variables are left out, so each run has only the values its caller
        // passes, whatever the shell had set.
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "BINFALL_HEADLESS_DRAW=", 22) != 0 && std::strncmp(*e, "XDG_CACHE_HOME=", 15) != 0)
                envStore.emplace_back(*e);
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, BINFALL_BINARY, &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        // With out[1] still open here, reading from_ would block instead of ending when the child
        // dies.
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    // The pipes close before the wait, so a child still reading commands gets end of input;
    // waitpid then blocks until it has ended.
    ~Interactive() {
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    bool Ok() const { return pid_ > 0 && to_ && from_; }
    // Writes one line, then blocks until a whole line has come back, so a command must hold no
    // newline. The flush is needed because stdio buffers writes to a pipe. The newline is dropped,
    // and end of file gives whatever came before it, perhaps an empty string.
    std::string Send(const std::string& line) {
        std::fputs(line.c_str(), to_);
        std::fputc('\n', to_);
        std::fflush(to_);
        std::string answer;
        for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) answer += static_cast<char>(c);
        return answer;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

class HeadlessDrawTest : public testsupport::TempStorage {
protected:
    struct Run {
        // answers[i] is the reply to commands[i]; shots holds bare picture names, without folder
        // or extension.
        std::vector<std::string> commands, answers, shots;
    };

    // Also writes the save and the preferences, so each run starts from equal data in its own
    // folder, with the same seed and clock.
    std::vector<std::string> Args(const std::string& name) {
        const std::string data = root + "/" + name + "/data", config = root + "/" + name + "/config";
        testsupport::WritePlayerRows(data, {{"pocetZodpovedanychPolicok", "4"}});
        // A returning player: the first-run welcome is done.
        std::filesystem::create_directories(config);
        std::ofstream(config + "/prefs.json") << "{\"mozemUkazatTutorialUvodnaObrazovka\": 0}\n";
        return {"--headless",    "--automation", "--data-dir", data,        "--config-dir", config,
                "--seed",        "11",           "--utc-now",  "2026-12-22T10:00:00Z", "--lang", "English"};
    }

    // Plays the quick game from the menu to the menu again, choosing each swap from what the round shows, with
    // screenshots of the menu, the round, a cascade in flight, the summary and the menu after it.
    Run Play(const std::string& name) {
        Run run;
        Interactive game(Args(name), {"XDG_CACHE_HOME=" + root + "/cache"});
        EXPECT_TRUE(game.Ok());
        // The state queries are recorded here too, so Replay sends the very same sequence. An
        // answer that is not JSON becomes a discarded value instead of throwing.
        auto send = [&](const ordered_json& c) {
            run.commands.push_back(c.dump());
            run.answers.push_back(game.Send(run.commands.back()));
            return ordered_json::parse(run.answers.back(), nullptr, false);
        };
        auto shot = [&](const std::string& what) {
            run.shots.push_back(what);
            send({{"cmd", "screenshot"}, {"file", root + "/" + name + "/" + what + ".png"}});
        };
        auto round = [&] { return send({{"cmd", "state"}})["round"]; };
        // A state without a round gives null, which is_object() turns away before the fields are
        // read.
        auto ready = [](const ordered_json& r) {
            return r.is_object() && r["shown"].get<bool>() && r["input"].get<bool>() && !r["busy"].get<bool>();
        };
        send({{"cmd", "step"}, {"seconds", 1.5}});
        shot("menu");
        send({{"cmd", "tap"}, {"name", "RychlaHraButton"}});
        for (int i = 0; i < 60 && !ready(round()); ++i) send({{"cmd", "step"}, {"seconds", 0.1}});
        shot("round");
        int moves = 0;
        // At most 400 turns of 0.7 s, about 280 s of game time, so a round that never ends cannot
        // hang the test.
        for (int guard = 0; guard < 400 && !round()["over"].get<bool>(); ++guard) {
            send({{"cmd", "step"}, {"seconds", 0.7}});
            ordered_json r = round();
            if (!ready(r)) continue;
            auto move = RoundBot::FindMatch(RoundBot::BoardOf(r));
            if (!move) continue;
            const auto& from = r["cells"][move->from.row][move->from.col];
            send({{"cmd", "swipe"}, {"x", from[0]}, {"y", from[1]}, {"dir", move->Direction()}});
            // The third swipe's picture is taken 0.55 s after it, before the loop's next 0.7 s
            // step.
            if (++moves == 3) {
                send({{"cmd", "step"}, {"seconds", 0.55}});
                shot("cascade");
            }
        }
        // Waits up to 5 s, in steps of 0.1 s, for the summary window.
        for (int i = 0; i < 50; ++i) {
            send({{"cmd", "step"}, {"seconds", 0.1}});
            auto windows = send({{"cmd", "state"}})["windows"];
            if (std::find(windows.begin(), windows.end(), "match3Sumar") != windows.end()) break;
        }
        send({{"cmd", "step"}, {"seconds", 1.0}});
        shot("summary");
        send({{"cmd", "tap"}, {"name", "Pokracovat"}});
        send({{"cmd", "step"}, {"seconds", 2.0}});
        shot("menu_again");
        send({{"cmd", "quit"}});
        EXPECT_GE(moves, 5) << "the bot should have played a real round";
        return run;
    }

    // Replays the commands of another run, with its screenshots in this run's folder.
    Run Replay(const Run& model, const std::string& modelName, const std::string& name,
               std::vector<std::string> env) {
        // The bot is not asked again: the commands go out in the recorded order whatever the
        // answers say, so a game that strays shows up as a different answer.
        Run run;
        env.push_back("XDG_CACHE_HOME=" + root + "/cache");
        Interactive game(Args(name), env);
        EXPECT_TRUE(game.Ok());
        for (std::string c : model.commands) {
            const std::string from = root + "/" + modelName + "/", to = root + "/" + name + "/";
            // Only a command naming the other run's folder changes: root/lazy/menu.png becomes
            // root/every/menu.png.
            if (size_t at = c.find(from); at != std::string::npos) c.replace(at, from.size(), to);
            run.commands.push_back(c);
            run.answers.push_back(game.Send(c));
        }
        run.shots = model.shots;
        return run;
    }

    // The width comes first, then the rows from the top, so a 2x3 and a 3x2 picture, both six
    // pixels, do not compare equal. A picture that cannot be loaded gives an empty vector.
    static std::vector<Uint32> Pixels(const std::string& path) {
        std::vector<Uint32> px;
        SDL_Surface* c = testsupport::NacitajPng(path, SDL_PIXELFORMAT_ARGB8888);
        if (!c) return px;
        px.push_back(Uint32(c->w));
        for (int y = 0; y < c->h; ++y) {
            // pitch counts bytes and may include padding after the w pixels, so rows are found by
            // pitch and only w pixels are taken.
            const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(c->pixels) + size_t(y) * c->pitch);
            px.insert(px.end(), row, row + c->w);
        }
        SDL_FreeSurface(c);
        return px;
    }
};

TEST_F(HeadlessDrawTest, AGameDrawnOnlyForScreenshotsAnswersAndLooksLikeOneDrawnEveryFrame) {
    const Run lazy = Play("lazy");
    // Checked before Replay, which shares the cache folder and could fill it itself.
    ASSERT_FALSE(std::filesystem::is_empty(root + "/cache/binfall/rasters")) << "the first run kept no raster";
    const Run every = Replay(lazy, "lazy", "every", {"BINFALL_HEADLESS_DRAW=every-frame"});
    ASSERT_EQ(lazy.answers.size(), every.answers.size());
    for (size_t i = 0; i < lazy.answers.size(); ++i) {
        std::string want = lazy.answers[i];
        // A screenshot's answer names its own file.
        if (size_t at = want.find(root + "/lazy/"); at != std::string::npos)
            want.replace(at, root.size() + 6, root + "/every/");
        ASSERT_EQ(every.answers[i], want) << "after " << lazy.commands[i];
    }
    for (const std::string& shot : lazy.shots) {
        const auto a = Pixels(root + "/lazy/" + shot + ".png"), b = Pixels(root + "/every/" + shot + ".png");
        // Size 0 means the picture did not load and 1 that it has no pixels, so two missing
        // pictures cannot pass as equal.
        ASSERT_GT(a.size(), 1u) << shot;
        EXPECT_TRUE(a == b) << "the " << shot << " screenshots differ";
    }
}

}  // namespace
