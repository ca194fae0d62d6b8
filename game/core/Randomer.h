// The one random source the whole game draws from. Seeded once: from --seed when the app sets one before the
// first draw (tests and replays), otherwise from the system's entropy. The numbers come from a Mersenne
// Twister and our own range reduction, so one seed gives the same game on every standard library.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "engine/core/Singleton.h"

namespace game {

class Randomer {
public:
    static Randomer& Instance();
    ~Randomer();
    friend class engine::Singleton<Randomer>;

    // Uniform in [0, maxValue); 0 when maxValue <= 0.
    std::int32_t Next(std::int32_t maxValue);
    // Uniform in [minValue, maxValue), the upper bound excluded; minValue when the range is empty.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);

    // The seed for the generator. Before the first use it decides the seed; later it reseeds at once.
    static void SetSeed(std::uint32_t seed);
    std::uint32_t Seed() const { return seed_; }

    Randomer(const Randomer&) = delete;
    Randomer& operator=(const Randomer&) = delete;

private:
    Randomer();
    std::uint32_t Below(std::uint32_t range);  // uniform in [0, range), range >= 1

    std::uint32_t seed_ = 0;
    std::mt19937 generator_;
};

}  // namespace game
