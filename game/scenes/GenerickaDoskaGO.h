// The host scene "generic_board": the generic match-3 board on a backdrop, filled in from
// assets/genericboard/board.json and set up when the scene starts. Nothing else in the game opens it; it is
// reached with `binfall --scene generic_board`, so that the board can be played, photographed and tested.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Board;

inline constexpr const char* kGenerickaDoskaScena = "generic_board";

class GenerickaDoskaGO : public engine::Component {
public:
    Board* doska = nullptr;
    engine::SpriteRenderer* pozadie = nullptr;  // covers the camera's view
    engine::SpriteRenderer* ram = nullptr;      // the wooden frame around the cells

    void Start() override;
};

// Builds the scene: camera, backdrop, frame, and the board with its dead-board test and shuffler.
void PostavGenerickuDoskuScenu(engine::Scene& scene);

}  // namespace game
