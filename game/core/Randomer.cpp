// Seeding and unbiased range reduction (rejection of the top partial range).
#include "game/core/Randomer.h"

#include <ctime>
#include <exception>

#include "engine/core/Singleton.h"

namespace game {
namespace {

std::optional<std::uint32_t> requestedSeed;
// Lets SetSeed reach an existing instance without creating one.
Randomer* created = nullptr;

std::uint32_t EntropySeed() {
    try {
        std::random_device device;
        return device();
    } catch (const std::exception&) {
        // No entropy source on this platform: the wall clock is good enough for a game.
        return static_cast<std::uint32_t>(std::time(nullptr));
    }
}

}  // namespace

Randomer& Randomer::Instance() { return engine::Singleton<Randomer>::Get(); }

// seed_ is declared before generator_, so it is already set when the generator is built from it.
Randomer::Randomer() : seed_(requestedSeed ? *requestedSeed : EntropySeed()), generator_(seed_) { created = this; }

Randomer::~Randomer() {
    if (created == this) created = nullptr;
}

// Reseeding restarts the sequence from its beginning.
void Randomer::SetSeed(std::uint32_t seed) {
    requestedSeed = seed;
    if (created) {
        created->seed_ = seed;
        created->generator_.seed(seed);
    }
}

std::uint32_t Randomer::Below(std::uint32_t range) {
    const std::uint64_t span = std::uint64_t(1) << 32;
    // Largest multiple of range within 2^32. For range 6 it is 4294967292, so the top four values
    // are redrawn; keeping them would favour 0 to 3. A range of 0 would divide by zero, so both
    // callers return early.
    const std::uint64_t accept = span - span % range;
    std::uint64_t r;
    do {
        r = generator_();
    } while (r >= accept);
    return static_cast<std::uint32_t>(r % range);
}

std::int32_t Randomer::Next(std::int32_t maxValue) {
    if (maxValue <= 0) return 0;
    return static_cast<std::int32_t>(Below(static_cast<std::uint32_t>(maxValue)));
}

std::int32_t Randomer::Next(std::int32_t minValue, std::int32_t maxValue) {
    // Widened because the difference can exceed 32 signed bits; it still fits the unsigned
    // argument. Next(-3, 4) has range 7 and yields -3 to 3.
    std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range <= 0) return minValue;
    return static_cast<std::int32_t>(minValue + static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(range))));
}

}  // namespace game
