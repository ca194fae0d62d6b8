// The holder of the round screen: registers the screen and gives it the common life of a screen (safe area,
// the start pose of its slide, hidden until a round starts). The round itself lives on the board.
#pragma once

#include "game/shell/ObrazovkaGO.h"

namespace game {

class Match3GO : public ObrazovkaGO<Match3GO> {
protected:
    void NastavAnimZaciatok() override;
};

}  // namespace game
