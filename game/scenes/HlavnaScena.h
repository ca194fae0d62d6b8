// The scene "main": the long-lived holders of the managers, the camera, and the canvas with every screen of
// the game, each loaded from its layout file and given its components. Lives for the whole run.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The layouts of the screens in "main", under the asset folder, in drawing order (later on top).
inline constexpr const char* kLayoutMenu = "layouts/menu.json";
inline constexpr const char* kLayoutMatch3 = "layouts/match3.json";
inline constexpr const char* kLayoutMatch3Sumar = "layouts/match3_sumar.json";

// Builds "main". Content that cannot be read (the content tables, a language file, a screen layout) throws with
// one message that names the file and what is wrong; the scene loader turns it into the start-up error.
void PostavHlavnuScenu(engine::Scene& scena);

// The components of each screen, attached to a screen's root object as loaded from its layout (the parts are
// found by name). Exposed for tests and tools that build a screen on its own.
void PripojMenu(engine::GameObject& obrazovka);
void PripojMatch3(engine::GameObject& obrazovka);
void PripojMatch3Sumar(engine::GameObject& obrazovka);

}  // namespace game
