// The bus instance: created at first use (a function-local static, so a first use from two threads still
// yields one bus) and never destroyed before the process ends.
#include "game/core/EventManager.h"

#include "engine/core/Singleton.h"

namespace game {

EventManager& EventManager::Instance() { return engine::Singleton<EventManager>::Get(); }

}  // namespace game
