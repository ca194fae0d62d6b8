// Costs of the sound at start-up and per frame. Budgets (release build): reading the shipped bank under 10 ms;
// the first sounds ready well before they are needed: the one-shots within the first frames, the whole bank in
// the background within a few seconds, each frame's slice of synthesis under 4 ms; mixing 10 ms of the
// busiest scene (music layers, an ambience and a burst of one-shots) well under 1 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/backend/null/NullAudio.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;

std::string BankText() {
    std::ifstream in(AudioEngine::DefaultBankPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

SoundBank ParsedBank() {
    SoundBank bank;
    std::string error;
    std::vector<std::string> problems;
    SoundBank::Parse(BankText(), bank, error, problems);
    return bank;
}

// Reading the bank as the game does at start-up: parse and check every reference.
void BM_ReadBank(benchmark::State& state) {
    const std::string text = BankText();
    for (auto _ : state) {
        SoundBank bank;
        std::string error;
        std::vector<std::string> problems;
        benchmark::DoNotOptimize(SoundBank::Parse(text, bank, error, problems));
        benchmark::DoNotOptimize(bank.Validate());
    }
}
BENCHMARK(BM_ReadBank)->Unit(benchmark::kMillisecond);

// Synthesising every clip at the device rate, in one go; the counters split one-shots from loops.
void BM_RenderWholeBank(benchmark::State& state) {
    const SoundBank bank = ParsedBank();
    double shots = 0, loops = 0, bytes = 0;
    for (auto _ : state) {
        shots = loops = bytes = 0;
        for (auto& name : bank.clipOrder) {
            const synth::ClipDef& def = bank.clips.at(name);
            ClipPtr c = synth::RenderClip(def, kRate);
            benchmark::DoNotOptimize(c);
            (def.loop ? loops : shots) += 1;
            bytes += static_cast<double>(c->samples.size() * sizeof(int16_t));
        }
    }
    state.counters["clips"] = shots + loops;
    state.counters["MB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_RenderWholeBank)->Unit(benchmark::kMillisecond)->Iterations(3);

// The one-shots alone: what must be ready before the first tap.
void BM_RenderOneShots(benchmark::State& state) {
    const SoundBank bank = ParsedBank();
    for (auto _ : state)
        for (auto& name : bank.clipOrder)
            if (!bank.clips.at(name).loop) benchmark::DoNotOptimize(synth::RenderClip(bank.clips.at(name), kRate));
}
BENCHMARK(BM_RenderOneShots)->Unit(benchmark::kMillisecond);

// One frame's slice of background synthesis with the engine's default budget, and how many frames the whole
// bank takes that way.
void BM_SynthesisSlicePerFrame(benchmark::State& state) {
    auto& audio = AudioEngine::Instance();
    audio.SetBackend(std::make_unique<NullAudioBackend>(kRate));
    // Reloading the bank forgets every rendered clip and queues them all again.
    audio.LoadBank(AudioEngine::DefaultBankPath());
    for (auto _ : state) {
        if (audio.AllRendered()) {
            state.PauseTiming();
            audio.LoadBank(AudioEngine::DefaultBankPath());
            state.ResumeTiming();
        }
        audio.Update(1.0f / 60);
    }
    audio.LoadBank(AudioEngine::DefaultBankPath());
    long long frames = 0;
    while (!audio.AllRendered()) {
        audio.Update(1.0f / 60);
        ++frames;
    }
    state.counters["framesUntilAllMusicIsReady"] = static_cast<double>(frames);
    audio.SetBackend(nullptr);
}
BENCHMARK(BM_SynthesisSlicePerFrame)->Unit(benchmark::kMillisecond);

// The mixer filling one 10 ms device buffer: the quick game at its busiest (five layers), a level ambience and
// six one-shots at once.
void BM_MixBusiestScene(benchmark::State& state) {
    const SoundBank bank = ParsedBank();
    Mixer mixer(kRate, 2);
    std::vector<ClipPtr> layers;
    for (auto& l : bank.music.pieces.at("game_2")) layers.push_back(synth::RenderClip(bank.clips.at(l.clip), kRate));
    mixer.PlayTogether(layers, std::vector<float>(layers.size(), 1.0f), "music");
    ClipPtr amb = synth::RenderClip(bank.clips.at("amb_city"), kRate);
    mixer.Play(amb, "ambience", 1, true);
    std::vector<ClipPtr> shots;
    for (const char* n : {"match_plastic", "match_metal", "match_glass", "match6", "coins_won", "swipe"})
        shots.push_back(synth::RenderClip(bank.clips.at(n), kRate));
    const int frames = kRate / 100;
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    for (auto _ : state) {
        if (mixer.VoiceCount() < layers.size() + 1 + shots.size())
            for (auto& s : shots) mixer.Play(s, "sfx", 1, false);
        mixer.Render(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBusiestScene)->Unit(benchmark::kMicrosecond);

}  // namespace
