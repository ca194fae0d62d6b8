// Movement curves and the text names of the board's kinds.
#include "game/genericboard/BoardTypes.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Converts the board's enums to and from text and shapes movement progress. Both name directions
// share one table per enum, indexed by the enum's numeric value, so table order and enum numbering
// must change together. Interpolate stands apart and keeps no state.
constexpr float kHalfPi = 1.57079632679f;

constexpr const char* kMatchValueNames[] = {"yellow", "blue", "magenta", "indigo", "green", "teal",
                                            "red",    "cyan", "purple",  "orange", "wild",  "none"};
constexpr const char* kTileTypeNames[] = {"normal", "obstacle", "breakable"};
constexpr const char* kBombTypeNames[] = {"none", "column", "row", "adjacent", "color"};
constexpr const char* kInterpTypeNames[] = {"linear", "easeOut", "easeIn", "smoothStep", "smootherStep"};

// The comparison is exact, including case. On failure out keeps its previous value, so a caller
// can preset a default.
template <class E, size_t N>
bool FromName(const char* const (&names)[N], const std::string& name, E& out) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

// The range check covers values cast from a bad number. The "?" it gives is in none of the tables,
// so it can't be converted back.
template <size_t N>
const char* NameOf(const char* const (&names)[N], int i) {
    return i >= 0 && static_cast<size_t>(i) < N ? names[i] : "?";
}

}  // namespace

float Interpolate(InterpType curve, float t) {
    // A frame that overshoots the move's duration gives t above 1; clamping makes it end exactly
    // on the destination.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case InterpType::Linear:
            return t;
        case InterpType::EaseOut:
            // Fast start, slow finish: t = 0.5 gives about 0.71, where EaseIn gives about 0.29.
            return std::sin(t * kHalfPi);
        case InterpType::EaseIn:
            return 1.0f - std::cos(t * kHalfPi);
        case InterpType::SmoothStep:
            return t * t * (3.0f - 2.0f * t);
        case InterpType::SmootherStep:
            // Flatter at both ends than SmoothStep: t = 0.25 gives about 0.104 against 0.156.
            return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    }
    return t;
}

const char* MatchValueName(MatchValue v) { return NameOf(kMatchValueNames, static_cast<int>(v)); }
const char* TileTypeName(TileType t) { return NameOf(kTileTypeNames, static_cast<int>(t)); }
const char* BombTypeName(BombType b) { return NameOf(kBombTypeNames, static_cast<int>(b)); }
bool MatchValueFromName(const std::string& name, MatchValue& out) { return FromName(kMatchValueNames, name, out); }
bool TileTypeFromName(const std::string& name, TileType& out) { return FromName(kTileTypeNames, name, out); }
bool BombTypeFromName(const std::string& name, BombType& out) { return FromName(kBombTypeNames, name, out); }
bool InterpTypeFromName(const std::string& name, InterpType& out) { return FromName(kInterpTypeNames, name, out); }

}  // namespace game
