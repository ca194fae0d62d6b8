// Loudness as EBU R128 measures it (ITU-R BS.1770): the signal K-weighted (a high shelf of +4 dB above about
// 1.7 kHz and a high pass at about 38 Hz), its mean square over 400 ms blocks, in LUFS.
//   - Integrated loudness: blocks every 100 ms, gated at -70 LUFS and then at 10 LU below the mean of the rest.
//   - Maximum momentary loudness: the loudest 400 ms block, looked for every 10 ms in the clip padded with
//     silence, so that an effect shorter than a block is measured whole and where it lands does not matter.
// Used by the sound check tool and by the tests of the shipped bank; `ffmpeg -i F.wav -af ebur128 -f null -`
// prints the same figures for a rendered clip (within about 0.1 LU).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace loudness {

struct Levels {
    double integrated = -70;    // LUFS; -70 when every block is below the absolute gate
    double momentaryMax = -70;  // LUFS
    double peak = 0;            // largest sample, 1 = full scale
};

inline double Db(double v) { return v > 0 ? 20 * std::log10(v) : -120; }

namespace detail {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages for a sample rate, from their analogue prototypes by the bilinear transform.
inline Biquad Shelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(M_PI * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}
inline Biquad HighPass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(M_PI * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

inline double Lufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200; }

}  // namespace detail

// `samples` interleaved, -1..1; `loop` measures a loop as it plays (its end runs on into its start).
inline Levels Measure(const std::vector<float>& samples, int channels, int rate, bool loop = false) {
    Levels out;
    for (float v : samples) out.peak = std::max(out.peak, static_cast<double>(std::fabs(v)));
    const size_t frames = channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    if (frames == 0) return out;
    const size_t block = static_cast<size_t>(rate) * 4 / 10;
    // A loop is played twice over and measured on the second pass (the filters settled); a one-shot clip is
    // measured with a block of silence before and after it.
    const size_t pad = loop ? 0 : block;
    const size_t passes = loop ? 2 : 1;
    const size_t total = pad + frames * passes + pad;
    // Summed K-weighted power of all channels, frame by frame (all channels weigh 1 for mono and stereo).
    std::vector<double> power(total, 0.0);
    for (int ch = 0; ch < channels; ++ch) {
        detail::Biquad shelf = detail::Shelf(rate), hp = detail::HighPass(rate);
        for (size_t i = 0; i < total; ++i) {
            double x = 0;
            if (i >= pad && i < pad + frames * passes)
                x = samples[((i - pad) % frames) * static_cast<size_t>(channels) + static_cast<size_t>(ch)];
            const double y = hp.Run(shelf.Run(x));
            power[i] += y * y;
        }
    }
    // Running sums make every block's mean square one subtraction.
    std::vector<double> sum(total + 1, 0.0);
    for (size_t i = 0; i < total; ++i) sum[i + 1] = sum[i] + power[i];
    auto blockLoudness = [&](size_t start) { return (sum[start + block] - sum[start]) / static_cast<double>(block); };

    // The clip itself: a loop's second pass, a one-shot without its padding (as a meter reads the file).
    const size_t from = loop ? frames : pad, to = loop ? 2 * frames : pad + frames;
    const size_t fine = static_cast<size_t>(rate) / 100, hop = static_cast<size_t>(rate) / 10;
    double maxMs = 0;
    const size_t momentaryFrom = loop ? from : 0, momentaryTo = loop ? to : total;
    if (momentaryTo < momentaryFrom + block)
        maxMs = (sum[momentaryTo] - sum[momentaryFrom]) / static_cast<double>(block);
    for (size_t s = momentaryFrom; s + block <= momentaryTo; s += fine) maxMs = std::max(maxMs, blockLoudness(s));
    out.momentaryMax = std::max(-70.0, detail::Lufs(maxMs));

    std::vector<double> blocks;
    for (size_t s = from; s + block <= to; s += hop) blocks.push_back(blockLoudness(s));
    const double absoluteGate = std::pow(10.0, (-70.0 + 0.691) / 10.0);
    double mean = 0;
    int n = 0;
    for (double b : blocks)
        if (b > absoluteGate) mean += b, ++n;
    if (n == 0) return out;
    mean /= n;
    const double relativeGate = mean * std::pow(10.0, -10.0 / 10.0);
    double gated = 0;
    int m = 0;
    for (double b : blocks)
        if (b > absoluteGate && b > relativeGate) gated += b, ++m;
    out.integrated = m ? detail::Lufs(gated / m) : -70;
    return out;
}

// How loud a clip is heard: through the stereo mixer (a mono clip on both channels at full gain) and its bus;
// an effect by its loudest moment (maximum momentary loudness), a loop by its integrated loudness. LUFS.
inline double Heard(const std::vector<float>& samples, int channels, int rate, bool loop, double busGain) {
    std::vector<float> stereo;
    const std::vector<float>* s = &samples;
    if (channels == 1) {
        stereo.resize(samples.size() * 2);
        for (size_t i = 0; i < samples.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = samples[i];
        s = &stereo;
    }
    const Levels l = Measure(*s, channels == 1 ? 2 : channels, rate, loop);
    return (loop ? l.integrated : l.momentaryMax) + Db(busGain);
}

}  // namespace loudness
