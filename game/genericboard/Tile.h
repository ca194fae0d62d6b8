// One cell of the generic board: normal, an obstacle that never holds a piece, or breakable (it takes a hit
// for every piece cleared on it and turns normal when its hits run out). Its collider takes the player's press.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/genericboard/BoardTypes.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Board;

class Tile : public engine::Component {
public:
    int xIndex = 0;
    int yIndex = 0;
    Board* m_board = nullptr;
    TileType tileType = TileType::Normal;
    engine::SpriteRenderer* m_spriteRenderer = nullptr;
    int breakableValue = 0;
    std::vector<engine::Sprite> breakableSprites;  // the picture for each number of hits left
    engine::Color normalColor = engine::Color::White();

    void Init(int x, int y, Board* board);
    // One hit: hits left − 1 (not below 0); the picture follows after 0.25 s, and at 0 the cell is normal.
    void BreakTile();

    void Awake() override;

private:
    engine::Routine BreakTileRoutine();
};

}  // namespace game
