// The level scenes: one per level file found in the level folder (assets/levels/<n>_level.json), each built
// from its file when it loads: background, limit markers, fields, level links, projects and decorations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct LevelData;

// The folder the level files are read from; the asset folder's levels/ unless set (tests use small fixtures).
void NastavPriecinokLevelov(const std::string& dir);
std::string PriecinokLevelov();

// Level numbers of the files "<n>_level.json" in the level folder, ascending.
std::vector<std::int32_t> NajdiLevely();

// Registers a scene "<n>_level" for every level file found.
void ZaregistrujLevely();

// Reads and checks level n's file, then builds its objects into the scene; a faulty file throws LevelError
// before anything is built.
void PostavLevel(engine::Scene& scena, std::int32_t level);
void PostavLevel(engine::Scene& scena, const LevelData& data);

// The one place where a project object gets its behaviour (the economy's project component). The builder
// calls it for every project it creates, after the pictures, the sign and the collider are in place.
void PripojKomponentyProjektu(engine::GameObject& projekt);

// Where a field's parts stand, relative to the field's point (the foot of its sign), in world units.
namespace rozmery {
inline constexpr float kTabula = 1.6f;            // the wooden sign, square
inline constexpr float kVyskaCifry = 0.55f;       // a digit picture
inline constexpr float kStredCifier = 1.0f;       // the digits' centre above the foot
inline constexpr float kSirkaSpendlika = 1.4f;    // the marker pin
inline constexpr float kHrotSpendlika = 1.9f;     // the pin's tip above the foot
inline constexpr float kVyskaRazcestnika = 2.4f;  // a level link's signpost
inline constexpr float kSirkaBrany = 2.6f;        // a level link's ground piece
// Half the width of the view in the reference portrait window (540 × 960 at an orthographic size of 9.6).
inline constexpr float kPolSirkyReferencnehoPohladu = 5.4f;
}  // namespace rozmery

}  // namespace game
