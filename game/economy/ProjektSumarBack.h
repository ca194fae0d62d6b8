// The way out of a project's summary: its back button and, while it is shown, the back key. The summary is a
// window ("projektSumar") for as long as it is shown. The first time, the quick-game tutorial comes first.
#pragma once

#include "game/shell/Skript.h"

namespace game {

class ProjektSumarBack : public SkriptSlot<ProjektSumarBack> {
public:
    void OnEnable() override;
    void OnDisable() override;

    void Click();
};

}  // namespace game
