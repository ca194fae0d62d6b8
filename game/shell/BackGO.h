// The map's back button: a screen holder without behaviour of its own (its reaction is the map's back
// handler). It starts hidden above the top edge and slides down into view.
#pragma once

#include "game/shell/ObrazovkaGO.h"

namespace game {

class BackGO : public ObrazovkaGO<BackGO> {
protected:
    void NastavAnimZaciatok() override;
};

}  // namespace game
