// The window names' holder, created at first use (a function-local static: its creation is guarded).
#include "game/shell/SceneData.h"

#include "engine/core/Singleton.h"

namespace game {

SceneData& SceneData::Instance() { return engine::Singleton<SceneData>::Get(); }

}  // namespace game
