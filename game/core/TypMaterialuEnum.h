// The eight waste materials. Values are fixed: they index the per-material tables and appear in stored data.
#pragma once

#include <cstdint>

namespace game {

enum class TypMaterialuEnum : std::int32_t {
    NEZNAMY = -1,  // no material
    PLAST = 0,
    KOV = 1,
    PAPIER = 2,
    SKLO = 3,
    BIO = 4,
    ZMES = 5,
    EWASTE = 6,
    OBLECENIE = 7,  // textiles; labels, keys and fields call it "Textil"
};

constexpr int kPocetMaterialov = 8;

// True for PLAST..OBLECENIE; anything else (NEZNAMY, a stray integer) takes the callers' fallbacks.
constexpr bool JeZnamyMaterial(TypMaterialuEnum t) {
    return static_cast<std::int32_t>(t) >= 0 && static_cast<std::int32_t>(t) < kPocetMaterialov;
}

// The text names of the materials in enum order, as configuration records and storage keys spell them.
inline constexpr const char* kTextoveNazvyMaterialov[kPocetMaterialov] = {"plast", "kov",  "papier", "sklo",
                                                                          "bio",   "zmes", "ewaste", "textil"};

}  // namespace game
