// A piece on the generic board: its cell, its colour, and its movement along a curve to a cell, where it
// puts itself on the board's grid when it arrives.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/genericboard/BoardTypes.h"

namespace game {

class Board;

class GamePiece : public engine::Component {
public:
    int xIndex = 0;
    int yIndex = 0;
    Board* m_board = nullptr;
    bool m_isMoving = false;
    InterpType interpolation = InterpType::SmootherStep;
    MatchValue matchValue = MatchValue::None;
    int scoreValue = 20;

    void Init(Board* board) { m_board = board; }
    void SetCoord(int x, int y) {
        xIndex = x;
        yIndex = y;
    }
    // Glides to the cell over timeToMove seconds; ignored while the piece is already on its way.
    void Move(int destX, int destY, float timeToMove);
    // Takes the other piece's value and tint (a bomb made from a run takes the colour of the piece it replaces).
    void ChangeColor(const GamePiece& pieceToMatch);
    // The scoring hook: the board calls it for every cleared piece; it awards nothing unless the host
    // set Board::onScorePoints.
    void ScorePoints(int multiplier = 1, int bonus = 0);

    void Update() override;

private:
    engine::Vec3 moveStart_{};
    int destX_ = 0, destY_ = 0;
    float moveTime_ = 0;
    double moveStartedAt_ = 0;
};

}  // namespace game
