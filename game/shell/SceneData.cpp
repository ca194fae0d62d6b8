// The window names' holder, created at first use (a function-local static: its creation is guarded).
#include "game/shell/SceneData.h"

namespace game {

SceneData& SceneData::Instance() {
    static SceneData data;
    return data;
}

}  // namespace game
