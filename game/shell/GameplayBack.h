// Back from the map to the main menu: the map's back button and the back key on the bare map. Sits on the map's
// back button, so it listens to the back key while the button is shown.
#pragma once

#include "game/shell/Skript.h"

namespace game {

class GameplayBack : public SkriptSlot<GameplayBack> {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The on-screen button and the back key.
    void Click();
    // Back to the main menu, unless a window is open (the handler acts only on the bare map).
    void NavratDoMenu();
};

}  // namespace game
