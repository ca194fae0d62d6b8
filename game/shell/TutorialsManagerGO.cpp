// The tutorials' holder.
#include "game/shell/TutorialsManagerGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"

namespace game {

namespace {
engine::Weak<TutorialsManagerGO>& Registrovany() {
    static engine::Weak<TutorialsManagerGO> holder;
    return holder;
}
}  // namespace

TutorialsManagerGO* TutorialsManagerGO::Instance() {
    if (auto* t = Registrovany().Get()) return t;
    return engine::World::Instance().FindFirst<TutorialsManagerGO>();
}

void TutorialsManagerGO::Awake() {
    if (TutorialsManagerGO* other = Registrovany().Get(); other && other != this) {
        engine::Log::Warning("second tutorials holder on \"" + Owner().Path() + "\" removes itself");
        engine::GameObject::Destroy(&Owner());
        return;
    }
    Registrovany() = this;
    registered_ = true;
}

void TutorialsManagerGO::OnDestroy() {
    if (registered_ && Registrovany().Get() == this) Registrovany().Reset();
}

}  // namespace game
