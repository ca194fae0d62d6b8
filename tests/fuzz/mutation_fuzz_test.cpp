// Seeded mutation loops over what comes from outside: protocol lines, the sound bank (every clip it accepts is
// also rendered), screen layouts and the content tables. Each input is a shipped or valid one with a few
// values swapped for hostile ones or its bytes damaged; the reader must answer with its own error or accept
// it, never crash, hang or let another exception out. The suite runs them briefly, also under the sanitizers;
// BINFALL_FUZZ_ROUNDS makes them run longer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LoadLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameContent.h"
#include "tests/support/TempStorage.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

int Rounds(int normal) {
    const char* env = std::getenv("BINFALL_FUZZ_ROUNDS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : normal;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Asset(const std::string& relative) { return std::string(BINFALL_ASSET_DIR) + "/" + relative; }

// What a JSON text is made of, for byte mutations that keep close to its shape.
constexpr char kPunctuation[] = "{}[]\",:0-e.\\";

class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    // A copy of `doc` with one to three values (or whole containers) replaced by hostile ones.
    json Values(const json& doc) {
        json out = doc;
        const json flat = doc.flatten();
        std::vector<std::string> keys;
        for (auto it = flat.begin(); it != flat.end(); ++it) keys.push_back(it.key());
        if (keys.empty()) return out;
        const int n = 1 + static_cast<int>(rng_() % 3);
        for (int i = 0; i < n; ++i) {
            json::json_pointer p(keys[rng_() % keys.size()]);
            for (int up = static_cast<int>(rng_() % 3); up > 0 && !p.empty(); --up) p = p.parent_pointer();
            if (p.empty()) continue;
            try {
                out[p] = Hostile();
            } catch (const json::exception&) {
                // the path no longer exists after an earlier replacement
            }
        }
        return out;
    }

    // The text with bytes flipped, cut, doubled or inserted.
    std::string Bytes(std::string text) {
        const int n = 1 + static_cast<int>(rng_() % 4);
        for (int i = 0; i < n && !text.empty(); ++i) {
            const size_t at = rng_() % text.size();
            switch (rng_() % 4) {
                case 0:
                    text[at] = static_cast<char>(rng_());
                    break;
                case 1:
                    text.erase(at, 1 + rng_() % 16);
                    break;
                case 2:
                    text.insert(at, text.substr(at, 1 + rng_() % 64));
                    break;
                default:
                    text.insert(at, 1, kPunctuation[rng_() % (sizeof kPunctuation - 1)]);
                    break;
            }
        }
        return text;
    }

    json Hostile() {
        switch (rng_() % 16) {
            case 0:
                return 1e308;
            case 1:
                return -1e308;
            case 2:
                return 2147483648.0;
            case 3:
                return -2147483649.0;
            case 4:
                return 1e-300;
            case 5:
                return -1;
            case 6:
                return 0;
            case 7:
                return 4294967296ull;
            case 8:
                return "";
            case 9:
                return std::string(5000, 'x');
            case 10:
                return "NaN";
            case 11:
                return nullptr;
            case 12:
                return json::array();
            case 13:
                return json::object();
            case 14: {
                json deep = 1;
                for (int i = 0; i < 200; ++i) deep = json::array({deep});
                return deep;
            }
            default:
                return true;
        }
    }

    std::mt19937& Rng() { return rng_; }

private:
    std::mt19937 rng_;
};

TEST(MutationFuzz, ProtocolLines) {
    engine::Input::Instance().SetWindowSize(540, 960);
    engine::Automation automation;
    const std::vector<json> corpus = {
        json::parse(R"({"cmd":"step","frames":2,"id":7})"),
        json::parse(R"({"cmd":"tap","x":100,"y":200})"),
        json::parse(R"({"cmd":"tap","name":"Play"})"),
        json::parse(R"({"cmd":"swipe","x":10,"y":10,"dir":"left","distance":80})"),
        json::parse(R"({"cmd":"key","key":"back"})"),
        json::parse(R"({"cmd":"text","text":"Ada"})"),
        json::parse(R"({"cmd":"find","name":"Canvas"})"),
        json::parse(R"({"cmd":"state","id":{"run":[1,2]}})"),
        json::parse(R"({"cmd":"step","seconds":0.05})"),
    };
    Mutator m(1);
    const int rounds = Rounds(1500);
    for (int i = 0; i < rounds; ++i) {
        const json& base = corpus[m.Rng()() % corpus.size()];
        const std::string line = i % 3 == 0 ? m.Bytes(base.dump()) : m.Values(base).dump();
        const std::string answer = automation.HandleLine(line);
        if (answer.empty()) continue;  // a blank or comment line
        const json a = json::parse(answer, nullptr, false);
        ASSERT_FALSE(a.is_discarded()) << line.substr(0, 300);
        ASSERT_TRUE(a.contains("ok")) << answer.substr(0, 300);
        // Planned input is delivered a frame at a time; do not let it pile up.
        automation.StepFrames(static_cast<int>(automation.PendingInputFrames()));
    }
}

TEST(MutationFuzz, SoundBankAndTheSynthesizer) {
    // A small bank of each kind of clip: tones with envelopes, filters, modulation and FM, groups with repeats,
    // scatters and sequences, and a song of tracks.
    const json bank = json::parse(R"({
      "buses": {"sfx": 1, "music": 0.8},
      "instruments": {"pluck": {"osc": "triangle", "env": [0.002, 0.2, 0, 0.05]}},
      "clips": {
        "tone": {"parts": [{"osc": "square", "freq": "C5", "to": 880, "sweep": 0.1, "dur": 0.1,
                            "env": [0.01, 0.05, 0.5, 0.05], "filter": {"type": "lowpass", "freq": 2000, "to": 400},
                            "lfo": [{"to": "pitch", "rate": 6, "depth": 0.5}, {"to": "gain", "rate": 3, "depth": 0.3}],
                            "fm": {"ratio": 2, "index": 3, "to": 0}}]},
        "group": {"parts": [{"parts": [{"freq": 440, "dur": 0.05}, {"freq": 660, "at": 0.02, "dur": 0.05}],
                             "repeat": {"count": 3, "every": 0.05, "pitch": 2},
                             "seq": {"notes": ["C4", "E4", "G4"], "step": 0.05}}]},
        "rain": {"length": 0.3, "loop": true, "parts": [{"osc": "pink", "bed": true, "gain": 0.2},
                 {"freq": 1200, "dur": 0.01, "scatter": {"count": 8, "pitch": 3, "gain": 0.5}}]},
        "tune": {"bus": "music", "loop": true, "song": {"tempo": 240, "bars": 1},
                 "tracks": [{"instrument": "pluck", "notes": "C4 E4 - G4", "step": 1},
                            {"sound": {"osc": "sine", "freq": 110}, "chords": "C Am", "arp": "up", "step": 2}]}
      },
      "events": {"play_tone": {"play": "tone", "fade": 0.1}, "music": {"music": "start"}}
    })");
    Mutator m(2);
    const int rounds = Rounds(250);
    int accepted = 0;
    for (int i = 0; i < rounds; ++i) {
        const std::string text = i % 4 == 0 ? m.Bytes(bank.dump()) : m.Values(bank).dump();
        engine::SoundBank parsed;
        std::string error;
        std::vector<std::string> problems;
        try {
            if (!engine::SoundBank::Parse(text, parsed, error, problems)) continue;
            parsed.Validate();
            // Every clip the loader let through must render: at a low rate, so that the loop stays brief.
            for (const auto& [name, clip] : parsed.clips) {
                ASSERT_TRUE(engine::synth::RenderClip(clip, 2000)) << name;
                ++accepted;
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "an exception escaped the sound bank: " << e.what() << "\n" << text.substr(0, 400);
        }
    }
    EXPECT_GT(accepted, 0);
}

TEST(MutationFuzz, ScreenLayouts) {
    engine::Input::Instance().SetWindowSize(540, 960);
    engine::Scene& scene = engine::World::Instance().CreateScene("fuzz");
    engine::GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    std::vector<json> corpus;
    for (const char* f : {"layouts/menu.json", "layouts/match3.json", "layouts/match3_sumar.json"})
        corpus.push_back(json::parse(Slurp(Asset(f))));
    Mutator m(3);
    const int rounds = Rounds(300);
    for (int i = 0; i < rounds; ++i) {
        const json& base = corpus[m.Rng()() % corpus.size()];
        const std::string text = i % 4 == 0 ? m.Bytes(base.dump()) : m.Values(base).dump();
        try {
            engine::GameObject& o = engine::LoadLayoutText(text, "fuzz.json", &canvas, nullptr);
            engine::World::Instance().Step(1.0f / 60.0f);  // laid out once
            engine::GameObject::Destroy(&o);
            engine::World::Instance().Step(1.0f / 60.0f);
        } catch (const engine::LayoutError&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a layout error: " << e.what();
        }
    }
}

class ContentFuzz : public testsupport::TempStorage {};

TEST_F(ContentFuzz, ContentTables) {
    const std::vector<std::string> files = {"fields.json", "projects.json", "materials.json", "avatars.json",
                                            "ui.json"};
    Mutator m(4);
    const int rounds = Rounds(150);
    const std::string config = root + "/config-copy";
    for (int i = 0; i < rounds; ++i) {
        fs::remove_all(config);
        fs::copy(Asset("config"), config, fs::copy_options::recursive);
        const std::string& file = files[m.Rng()() % files.size()];
        const std::string original = Slurp(Asset("config/" + file));
        const std::string text = i % 4 == 0 ? m.Bytes(original) : m.Values(json::parse(original)).dump();
        std::ofstream(config + "/" + file, std::ios::binary | std::ios::trunc) << text;
        try {
            game::LoadGameContent(config, Asset("svg"));
        } catch (const game::ContentError&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << file << ": not a content error: " << e.what();
        }
    }
}

}  // namespace
