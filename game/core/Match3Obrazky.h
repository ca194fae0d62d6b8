// Pictures of the game's content as the round screens draw them: content names pictures relative to the svg
// folder, the engine loads them relative to the asset folder.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "game/core/NastaveniaSO.h"

namespace game {

// None for an empty path.
inline engine::Sprite ObrazokZCesty(const SpritePath& cesta) {
    if (cesta.empty()) return {};
    return engine::Sprite::Load("svg/" + cesta);
}

}  // namespace game
