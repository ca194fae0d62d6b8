// The way out of a project's summary: its back button and, while it is shown, the back key. The summary is a
// window ("projektSumar") for as long as it is shown. The first time, the quick-game tutorial comes first.
#pragma once

#include <functional>

#include "game/shell/Callback.h"
#include "game/shell/Skript.h"

namespace game {

class ProjektSumarBack : public SkriptSlot<ProjektSumarBack> {
public:
    // The quick-game tutorial, installed by the tutorials; runs onEnd at once when it is not due. Unset, the
    // summary simply closes.
    static inline std::function<void(Callback onEnd)> zobrazTutorialQuickGame;

    void OnEnable() override;
    void OnDisable() override;

    void Click();
};

}  // namespace game
