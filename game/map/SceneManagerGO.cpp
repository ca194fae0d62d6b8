// The holder of the scene manager's routines.
#include "game/map/SceneManagerGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"

namespace game {

namespace {
engine::Weak<SceneManagerGO>& Registrovany() {
    static engine::Weak<SceneManagerGO> r;
    return r;
}
}  // namespace

SceneManagerGO* SceneManagerGO::Instance() {
    if (auto* s = Registrovany().Get()) return s;
    return engine::World::Instance().FindFirst<SceneManagerGO>(true);
}

void SceneManagerGO::Awake() {
    if (SceneManagerGO* other = Registrovany().Get(); other && other != this) {
        engine::Log::Warning("second scene manager holder on \"" + Owner().Path() + "\" removes itself");
        engine::GameObject::Destroy(&Owner());
        return;
    }
    Registrovany() = this;
    registered_ = true;
    Manager();
}

void SceneManagerGO::OnDestroy() {
    if (registered_ && Registrovany().Get() == this) Registrovany().Reset();
}

}  // namespace game
