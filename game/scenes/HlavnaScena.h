// The scene "main": the long-lived holders of the managers, the camera, and the canvas with every screen of
// the game (each built by its own part of the game from its layout file). Lives for the whole run.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// Builds "main". Content that cannot be read (the content tables, a screen layout) throws with one message that
// names the file and what is wrong; the scene loader turns it into the start-up error. A faulty language file
// is reported by the language holder when it wakes.
void PostavHlavnuScenu(engine::Scene& scena);

}  // namespace game
