// The sound check: renders every clip of a sound bank to a WAV file and prints what to look at: length, peak and
// RMS level, loudness (EBU R128: the loudest 400 ms of an effect, the integrated loudness of a loop) and how loud
// it is heard through its bus, the jump across a loop's seam against the largest jump within 20 ms of it, and
// the render time; CLIPS, SILENT and CLICK mark what needs fixing. Loops are written twice over, so a click at the seam
// shows in the middle of the file (look at it with `sox FILE.wav -n spectrogram -o FILE.png`). Each piece of music is
// also written as the mix of its layers, and a layered piece once for every state of its layer group.
//   soundcheck BANK.json OUT_DIR [CLIP...]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "tools/soundcheck/Loudness.h"

namespace {

constexpr int kRate = 44100;

void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(data);
    f.write(reinterpret_cast<const char*>(samples.data()), data);
}

struct Stats {
    double peak = 0, rms = 0, seam = 0, nearSeam = 0;
};

double At(const engine::AudioClip& c, long long frame, int channel) {
    const long long n = static_cast<long long>(c.Frames());
    frame = ((frame % n) + n) % n;
    return c.samples[static_cast<size_t>(frame * c.channels + channel)] / 32768.0;
}

Stats Measure(const engine::AudioClip& c) {
    Stats s;
    double sum = 0;
    for (int16_t v : c.samples) {
        double x = v / 32768.0;
        s.peak = std::max(s.peak, std::fabs(x));
        sum += x * x;
    }
    s.rms = c.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(c.samples.size()));
    if (c.loop && c.Frames() > 1) {
        const long long around = c.sampleRate / 50;
        for (int k = 0; k < c.channels; ++k) {
            s.seam = std::max(s.seam, std::fabs(At(c, 0, k) - At(c, -1, k)));
            for (long long i = -around; i < around; ++i)
                if (i != 0) s.nearSeam = std::max(s.nearSeam, std::fabs(At(c, i, k) - At(c, i - 1, k)));
        }
    }
    return s;
}

std::vector<int16_t> Twice(const engine::AudioClip& c) {
    std::vector<int16_t> v(c.samples);
    v.insert(v.end(), c.samples.begin(), c.samples.end());
    return v;
}

double Db(double v) { return v > 0 ? 20 * std::log10(v) : -120; }

std::vector<float> Floats(const std::vector<int16_t>& pcm) {
    std::vector<float> f(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) f[i] = pcm[i] / 32768.0f;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: soundcheck BANK.json OUT_DIR [CLIP...]\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream ss;
    ss << in.rdbuf();
    engine::SoundBank bank;
    std::string error;
    std::vector<std::string> problems;
    if (!engine::SoundBank::Parse(ss.str(), bank, error, problems)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (auto& p : bank.Validate()) problems.push_back(p);
    for (auto& p : problems) std::printf("PROBLEM %s\n", p.c_str());
    std::vector<std::string> only(argv + 3, argv + argc);
    const std::string out = argv[2];
    std::map<std::string, engine::ClipPtr> rendered;
    double totalMs = 0;
    std::printf("%-22s %-9s %7s %8s %8s %8s %8s %8s %8s %8s %8s\n", "clip", "bus", "seconds", "peak dB", "rms dB",
                "M max", "I LUFS", "heard", "seam", "nearby", "ms");
    auto busDb = [&](const std::string& bus) {
        auto it = bank.buses.find(bus);
        return Db(it == bank.buses.end() ? 1.0 : it->second);
    };
    int faults = 0;
    for (auto& name : bank.clipOrder) {
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
        auto t0 = std::chrono::steady_clock::now();
        engine::synth::ClipRenderer r(bank.clips.at(name), kRate);
        r.Step(r.TotalWork() + 1);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        totalMs += ms;
        engine::ClipPtr c = r.Result();
        rendered[name] = c;
        Stats s = Measure(*c);
        bool clips = s.peak >= 0.99, silent = s.rms < 0.01, click = c->loop && s.seam > 1.5 * s.nearSeam + 0.002;
        faults += clips + silent + click;
        const std::string& bus = bank.clips.at(name).bus;
        const loudness::Levels lv = loudness::Measure(Floats(c->samples), c->channels, c->sampleRate, c->loop);
        // An effect is heard as its loudest moment, a loop as its integrated loudness, each through its bus.
        auto bg = bank.buses.find(bus);
        const double heard = loudness::Heard(Floats(c->samples), c->channels, c->sampleRate, c->loop,
                                             bg == bank.buses.end() ? 1.0 : bg->second);
        std::printf("%-22s %-9s %7.2f %8.1f %8.1f %8.1f %8.1f %8.1f %8.4f %8.4f %8.1f%s%s%s\n", name.c_str(),
                    bus.c_str(), c->Seconds(), Db(s.peak), Db(s.rms), lv.momentaryMax, lv.integrated, heard, s.seam,
                    s.nearSeam, ms, clips ? "  CLIPS" : "", silent ? "  SILENT" : "", click ? "  CLICK" : "");
        WriteWav(out + "/" + name + ".wav", c->loop ? Twice(*c) : c->samples, c->channels, c->sampleRate);
    }
    std::printf("total render %.1f ms\n", totalMs);
    // The pieces of music as heard: all layers together, and a layered piece at each state of its group.
    for (auto& [state, layers] : bank.music.pieces) {
        std::vector<engine::ClipPtr> clips;
        for (auto& l : layers)
            if (rendered.count(l.clip)) clips.push_back(rendered[l.clip]);
        if (clips.size() != layers.size() || clips.empty()) continue;
        std::string group;
        for (auto& l : layers)
            if (!l.group.empty()) group = l.group;
        std::vector<std::string> states{""};
        if (!group.empty() && bank.stateGroups.count(group)) states = bank.stateGroups.at(group).states;
        for (auto& st : states) {
            engine::Mixer mixer(kRate, 2);
            std::vector<float> gains;
            for (auto& l : layers) gains.push_back(l.group.empty() ? l.gain : l.GainFor(st));
            mixer.PlayTogether(clips, gains, "music");
            size_t frames = clips.front()->Frames() * 2;
            std::vector<float> mix(frames * 2);
            mixer.Render(mix.data(), static_cast<int>(frames));
            std::vector<int16_t> pcm(mix.size());
            double peak = 0;
            for (size_t i = 0; i < mix.size(); ++i) {
                peak = std::max(peak, static_cast<double>(std::fabs(mix[i])));
                pcm[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0f, 1.0f) * 32767));
            }
            std::string file = "piece_" + state + (st.empty() ? "" : "_" + st);
            faults += peak >= 0.99;
            const loudness::Levels lv = loudness::Measure(mix, 2, kRate, false);
            std::printf("%-22s mix peak %.1f dB, %.1f LUFS integrated, heard at %.1f LUFS%s\n", file.c_str(), Db(peak),
                        lv.integrated, lv.integrated + busDb(bank.music.bus), peak >= 0.99 ? "  CLIPS" : "");
            WriteWav(out + "/" + file + ".wav", pcm, 2, kRate);
        }
    }
    return problems.empty() && faults == 0 ? 0 : 1;
}
