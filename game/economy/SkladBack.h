// The warehouse's way home: its back button and, while the screen is shown, the back key. The screen is a
// window ("sklad") for as long as it is shown.
#pragma once

#include "game/shell/Skript.h"

namespace game {

class SkladBack : public SkriptSlot<SkladBack> {
public:
    void OnEnable() override;
    void OnDisable() override;

    void Click();
    // Back to the main menu, unless a modal notice is showing.
    void NavratDoMenu();
};

}  // namespace game
