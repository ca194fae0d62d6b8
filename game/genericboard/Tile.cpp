// Cells: their press goes to the board; breakable ones count down their hits.
#include "game/genericboard/Tile.h"

#include "engine/core/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/SpriteRenderer.h"
#include "game/genericboard/Board.h"

namespace game {

// Connects a cell to its board and runs its breaking. Awake caches the renderer that the break
// routine later draws through, Init stores the board that receives presses, and BreakTile starts
// one routine per hit.
void Tile::Awake() { m_spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>(); }

void Tile::Init(int x, int y, Board* board) {
    xIndex = x;
    yIndex = y;
    m_board = board;
    if (auto* collider = Owner().GetComponent<engine::Collider>())
        collider->AddOnPress([this] {
            if (m_board) m_board->ClickTile(this);
        });
}

void Tile::BreakTile() {
    if (tileType != TileType::Breakable) return;
    StartRoutine(BreakTileRoutine());
}

engine::Routine Tile::BreakTileRoutine() {
    if (breakableValue > 0) --breakableValue;
    // The copy fixes this hit's result before the wait, so a second hit within 0.25 s can lower
    // breakableValue without changing which picture this routine sets.
    const int left = breakableValue;
    co_await engine::Wait(0.25f);
    if (left >= 0 && static_cast<size_t>(left) < breakableSprites.size() && breakableSprites[left].Valid() &&
        m_spriteRenderer)
        m_spriteRenderer->SetSprite(breakableSprites[left]);
    if (left == 0) {
        tileType = TileType::Normal;
        if (m_spriteRenderer) m_spriteRenderer->color = normalColor;
    }
}

}  // namespace game
