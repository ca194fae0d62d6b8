// The player's marker animation, shared by the fields and the level links.
#include "game/map/Zobacik.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

// With no marker both callbacks still run, start before end, so a camera flight waiting on them
// goes on. Otherwise the marker is hidden while its scale drops to zero, then grows to `scale`.
void NaanimujZobacik(engine::GameObject* zobacik, engine::Transform* transform, const engine::Vec3& scale,
                     Callback onStart, Callback onEnd) {
    if (!zobacik || !transform) {
        Zavolaj(onStart);
        Zavolaj(onEnd);
        return;
    }
    zobacik->SetActive(false);
    transform->localScale = {0, 0, 0};
    zobacik->SetActive(true);
    engine::tween::Scale(*zobacik, scale, kTrvanieZobacika).OnStart(std::move(onStart)).OnEnd(std::move(onEnd));
}

// The marker stays active at zero scale afterwards; the next entrance resets it.
void OdanimujZobacik(engine::GameObject* zobacik, Callback onStart, Callback onEnd) {
    if (!zobacik) {
        Zavolaj(onStart);
        Zavolaj(onEnd);
        return;
    }
    engine::tween::Scale(*zobacik, {0, 0, 0}, kTrvanieZobacika).OnStart(std::move(onStart)).OnEnd(std::move(onEnd));
}

}  // namespace game
