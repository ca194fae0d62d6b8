// How long the frames take while a notice or the settings screen comes in, on SDL's software renderer at
// 540 × 960: the real program as a child (`binfall --headless --automation`), stepped one frame at a time, the
// wall clock of this process around each frame's answer. Reported is the worst single frame from the moment the
// screen starts to come in to the frame it takes input again (the first-run welcome, the sign-up with its
// instruction over it, the settings screen and the way back). Budget: no frame over 16 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/GameChild.h"

namespace {

using benchsupport::Child;
using benchsupport::FreshFolder;

double FrameMs(Child& c) {
    const auto t0 = std::chrono::steady_clock::now();
    c.Send(R"({"cmd":"step","frames":1})");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

bool InputOn(Child& c) {
    nlohmann::json s = c.Send(R"({"cmd":"state"})");
    if (s.is_discarded() || !s.value("ok", false)) return false;
    const auto& in = s["input"];
    return in["uiDispatch"].get<bool>() && in["uiInput"].get<bool>() && in["gestures"].get<bool>();
}

// Plans the tap, then steps until input is back (its transition has ended): the worst frame on the way.
double WorstAfter(Child& c, const std::string& tap, bool& ok) {
    ok = c.Send(tap).value("ok", false);
    double worst = 0;
    for (int i = 0; i < 300 && ok; ++i) {
        worst = std::max(worst, FrameMs(c));
        if (i > 3 && InputOn(c)) return worst;
    }
    ok = false;
    return worst;
}

constexpr const char* kWelcomeOk = R"({"cmd":"tap","path":"Canvas/GenericOznam/Panel/Pokracovat"})";

void BM_FirstRunNoticesWorstFrame(benchmark::State& state) {
    double welcome = 0, signUp = 0, instruction = 0;
    for (auto _ : state) {
        const std::string folder = FreshFolder(true);
        bool ok = false;
        {
            Child c(folder);
            // From the frame the welcome starts to slide in over the menu until it stands.
            bool shown = false;
            for (int i = 0; i < 600 && c.Ok(); ++i) {
                const double ms = FrameMs(c);
                nlohmann::json s = c.Send(R"({"cmd":"state"})");
                if (s.is_discarded()) break;
                if (!shown && s.contains("notices") && s["notices"]["generic"].value("shown", false)) shown = true;
                if (!shown) continue;
                welcome = std::max(welcome, ms);
                const auto& in = s["input"];
                if (in["uiDispatch"].get<bool>() && in["gestures"].get<bool>()) {
                    ok = true;
                    break;
                }
            }
            // Confirmed: it leaves, the sign-up slides in, its instruction comes over it; then the instruction goes.
            if (ok) signUp = std::max(signUp, WorstAfter(c, kWelcomeOk, ok));
            if (ok) instruction = std::max(instruction, WorstAfter(c, kWelcomeOk, ok));
        }
        std::filesystem::remove_all(folder);
        if (!ok) {
            state.SkipWithError("the first run's notices did not come");
            break;
        }
        state.SetIterationTime(std::max({welcome, signUp, instruction}) / 1000);
    }
    state.counters["welcome_ms"] = welcome;
    state.counters["signup_ms"] = signUp;
    state.counters["instruction_out_ms"] = instruction;
}
BENCHMARK(BM_FirstRunNoticesWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SettingsScreenWorstFrame(benchmark::State& state) {
    double open = 0, back = 0, again = 0;
    for (auto _ : state) {
        const std::string folder = FreshFolder();
        bool ok = false;
        {
            Child c(folder);
            ok = c.Ok() && c.StepToMenu(true);
            if (ok) open = std::max(open, WorstAfter(c, R"({"cmd":"tap","name":"NastaveniaButton"})", ok));
            if (ok) back = std::max(back, WorstAfter(c, R"({"cmd":"tap","name":"Spat"})", ok));
            if (ok) again = std::max(again, WorstAfter(c, R"({"cmd":"tap","name":"NastaveniaButton"})", ok));
        }
        std::filesystem::remove_all(folder);
        if (!ok) {
            state.SkipWithError("the settings screen did not open and close");
            break;
        }
        state.SetIterationTime(std::max(open, back) / 1000);
    }
    state.counters["open_ms"] = open;
    state.counters["back_ms"] = back;
    state.counters["again_ms"] = again;
}
BENCHMARK(BM_SettingsScreenWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
