// The player's marker on the map (on a field, or on the link to the next level): it grows in from nothing on
// the place the player goes to and shrinks away from the place left behind. Without a marker the callbacks run
// at once; the end callback runs however the animation ends.
#pragma once

#include "engine/core/Math.h"
#include "game/shell/Callback.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

inline constexpr float kTrvanieZobacika = 0.15f;

// Grows the marker from nothing to `scale` (its authored size).
void NaanimujZobacik(engine::GameObject* zobacik, engine::Transform* transform, const engine::Vec3& scale,
                     Callback onStart, Callback onEnd);
// Shrinks the marker to nothing.
void OdanimujZobacik(engine::GameObject* zobacik, Callback onStart, Callback onEnd);

}  // namespace game
