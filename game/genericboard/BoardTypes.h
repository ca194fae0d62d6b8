// The generic board's shared vocabulary: piece colours, cell, bomb and curve kinds, the templates pieces and
// cells are made from, and the movement curves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace game {

enum class MatchValue {
    Yellow = 0,
    Blue = 1,
    Magenta = 2,
    Indigo = 3,
    Green = 4,
    Teal = 5,
    Red = 6,
    Cyan = 7,
    Purple = 8,
    Orange = 9,
    Wild = 10,
    None = 11,
};
enum class TileType { Normal = 0, Obstacle = 1, Breakable = 2 };
enum class BombType { None = 0, Column = 1, Row = 2, Adjacent = 3, Color = 4 };
enum class InterpType { Linear = 0, EaseOut = 1, EaseIn = 2, SmoothStep = 3, SmootherStep = 4 };
// Which component a piece template makes.
enum class PieceKind { Normal, Bomb, Collectible };

// The value of a curve at linear progress t (clamped to [0, 1]).
float Interpolate(InterpType curve, float t);

// Names as content and the automation answers write them ("red", "row", "breakable", "smootherStep").
const char* MatchValueName(MatchValue v);
const char* TileTypeName(TileType t);
const char* BombTypeName(BombType b);
bool MatchValueFromName(const std::string& name, MatchValue& out);
bool TileTypeFromName(const std::string& name, TileType& out);
bool BombTypeFromName(const std::string& name, BombType& out);
bool InterpTypeFromName(const std::string& name, InterpType& out);

// What a piece is made from: its picture and the fields its component starts with.
struct GamePieceTemplate {
    std::string name;
    engine::Sprite sprite;
    engine::Vec2 size{0.9f, 0.9f};  // world units
    PieceKind kind = PieceKind::Normal;
    MatchValue matchValue = MatchValue::None;
    int scoreValue = 20;
    InterpType interpolation = InterpType::SmootherStep;
    BombType bombType = BombType::None;  // bombs
    bool clearedByBomb = false;          // collectibles
    bool clearedAtBottom = false;
};

struct TileTemplate {
    std::string name;
    engine::Sprite sprite;
    TileType tileType = TileType::Normal;
    int breakableValue = 0;
    std::vector<engine::Sprite> breakableSprites;  // by hits left
    engine::Color normalColor = engine::Color::White();
};

using PieceTemplateRef = std::shared_ptr<const GamePieceTemplate>;
using TileTemplateRef = std::shared_ptr<const TileTemplate>;

// A cell or piece the content places before the fill.
template <class T>
struct StartingObject {
    std::shared_ptr<const T> objectTemplate;
    int x = 0, y = 0, z = 0;
};

}  // namespace game
