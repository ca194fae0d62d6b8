// Builds the board panel in code: its rectangle and grid layout, the board component and its pool of cube
// objects (a tinted background with an icon child each). The round screen's layout can author the same tree;
// until then the round screen and the tests build the board with this.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class HernaDoskaGO;

struct HernaDoskaStavba {
    // Pool size: enough for the largest round board (the default board is 7 × 8).
    int pocetKociek = 64;
    engine::Vec2 velkost{900, 1000};
    engine::Vec2 medzera{8, 8};
    const char* obrazokKocky = "svg/ui/cube.svg";
};

// Adds a child "HernaDoska" to the parent (a screen element) holding the board; returns the board component.
HernaDoskaGO& PostavHernuDosku(engine::GameObject& rodic, const HernaDoskaStavba& stavba = {});

}  // namespace game
