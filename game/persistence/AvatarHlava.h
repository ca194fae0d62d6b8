// The current avatar's round head, as the bins, the menu and the summary show it.
#pragma once

#include "engine/render/Sprite.h"

namespace game {

// None while no avatar is known.
engine::Sprite AvatarHlavaKruh();

}  // namespace game
