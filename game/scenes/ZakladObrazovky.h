// What every screen builder gives its screen first: it fits the safe area and fades or slides as one group.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/RozostavanaObrazovka.h"
#include "game/shell/SafeAreaFitter.h"

namespace game {

inline void ZakladObrazovky(engine::GameObject& obrazovka) {
    Pridaj<engine::CanvasGroup>(obrazovka);
    Pridaj<SafeAreaFitter>(obrazovka);
}

}  // namespace game
