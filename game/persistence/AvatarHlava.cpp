// The current avatar's round head.
#include "game/persistence/AvatarHlava.h"

#include "game/core/Match3Obrazky.h"
#include "game/persistence/SettingsManager.h"

namespace game {

engine::Sprite AvatarHlavaKruh() { return ObrazokZCesty(SettingsManager::Instance().Avatar().hlavaKruh); }

}  // namespace game
