// Piece movement: game time since the move began, through the piece's curve, until it lands on its cell.
#include "game/genericboard/GamePiece.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/world/SpriteRenderer.h"
#include "game/genericboard/Board.h"

namespace game {

void GamePiece::Move(int destX, int destY, float timeToMove) {
    if (m_isMoving) return;
    m_isMoving = true;
    moveStart_ = GetTransform().localPosition;
    destX_ = destX;
    destY_ = destY;
    moveTime_ = timeToMove;
    // Time already includes this frame, so a move begun before this frame's Update starts from zero there.
    moveStartedAt_ = engine::Time::time;
}

void GamePiece::Update() {
    if (!m_isMoving) return;
    const float elapsed = static_cast<float>(engine::Time::time - moveStartedAt_);
    const float t = moveTime_ > 0 ? Interpolate(interpolation, elapsed / moveTime_) : 1.0f;
    const engine::Vec3 dest{static_cast<float>(destX_), static_cast<float>(destY_), 0};
    auto& tr = GetTransform();
    tr.localPosition = moveStart_ + (dest - moveStart_) * t;
    const engine::Vec3 d = dest - tr.localPosition;
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 0.01f) {
        m_isMoving = false;
        if (m_board) {
            m_board->PlaceGamePiece(this, destX_, destY_);
        } else {
            tr.localPosition = dest;
            tr.localRotation = 0;
            SetCoord(destX_, destY_);
        }
    }
}

void GamePiece::ChangeColor(const GamePiece& pieceToMatch) {
    matchValue = pieceToMatch.matchValue;
    auto* mine = Owner().GetComponent<engine::SpriteRenderer>();
    auto* theirs = pieceToMatch.Owner().GetComponent<engine::SpriteRenderer>();
    if (mine && theirs) mine->color = theirs->color;
}

void GamePiece::ScorePoints(int multiplier, int bonus) {
    if (m_board && m_board->onScorePoints) m_board->onScorePoints(*this, scoreValue * multiplier + bonus);
}

}  // namespace game
