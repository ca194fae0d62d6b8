// A level file (assets/levels/<n>_level.json) read and checked as a whole before its scene is built: the
// background, the two limit markers, the 16 fields with their round settings, the two level links, the
// projects and the decorations. The format is described in docs/content.md.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/GV.h"
#include "game/core/TypMaterialuEnum.h"
#include "game/core/Match3Materialy.h"

namespace game {

// Names the file, the object's path in it and the field: `level file assets/levels/2_level.json, object
// fields[3] "20", field "settings.vyhernyMaterial": unknown material "papir"`.
class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LevelObrazok {
    std::string name;
    std::string picture;  // relative to assets/svg/
    float x = 0, y = 0, w = 0, h = 0;
    int order = 0;
};

struct LevelLimit {
    std::string name;
    bool lavyLimit = false;
    bool pravyLimit = false;
    float x = 0;
};

struct LevelPole {
    std::string name;
    std::int32_t cislo = 0;
    float x = 0, y = 0;
    int sirkaDosky = 6;
    int vyskaDosky = 6;
    TypMaterialuEnum vyhernyMaterial = TypMaterialuEnum::NEZNAMY;
    std::vector<Match3Materialy> herneMaterialy;
};

struct LevelPrechod {
    std::string name;
    bool nizsiLevel = false;
    bool vyssiLevel = false;
    float x = 0, y = 0;
};

struct LevelProjekt {
    std::string name;  // "<id>_<fields needed>"
    std::int32_t id = 0;
    std::int32_t potrebnePolia = 0;
    float x = 0, y = 0, w = 0, h = 0;
    std::string pred, po;  // before and after pictures
    float tabulaX = 0, tabulaY = 0;
};

struct LevelData {
    std::string subor;  // as shown in errors
    std::int32_t level = 0;
    std::vector<LevelObrazok> pozadie;
    std::vector<LevelLimit> limity;
    std::vector<LevelPole> polia;
    std::vector<LevelPrechod> prechody;
    std::vector<LevelProjekt> projekty;
    std::vector<LevelObrazok> dekoracie;
};

inline constexpr std::int32_t kPolicokVLeveliSuboru = GV::kPocetPolicokVLeveli;
// Board sizes a field may ask for.
inline constexpr int kMinStranaDosky = 4, kMaxStranaDosky = 9;
// Materials on a field's board: the round has five bins.
inline constexpr int kMinMaterialovPola = 3, kMaxMaterialovPola = 5;

// Reads and checks the file at `fullPath` for level `level` (from its name); `subor` is how errors name it,
// `svgDir` the folder picture paths start in. Throws LevelError.
LevelData NacitajLevelSubor(const std::string& fullPath, const std::string& subor, std::int32_t level,
                            const std::string& svgDir);

}  // namespace game
