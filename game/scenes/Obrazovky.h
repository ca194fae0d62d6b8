// The builders of the main menu, the round screen and the round summary. Each loads its layout file under the
// given canvas and attaches the game's components to the parts it finds by name, so that the scene "main" (and
// tests and tools that want one screen alone) only call these. One file a screen: MenuObrazovka.cpp,
// Match3Obrazovka.cpp (with the board alone), SumarObrazovka.cpp; each starts with ZakladObrazovky.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class HernaDoskaGO;

// The screens' layout files, under the asset folder.
inline constexpr const char* kObrazovkaMenu = "layouts/menu.json";
inline constexpr const char* kObrazovkaMatch3 = "layouts/match3.json";
inline constexpr const char* kObrazovkaMatch3Sumar = "layouts/match3_sumar.json";

// A board alone (tests, tools, benchmarks): the grid of cubes the round screen's board has, on its own.
inline constexpr const char* kHernaDoskaSama = "layouts/test/herna_doska.json";

// Each returns the screen's root object (a new child of the canvas). A layout that is missing, unreadable or
// lacks a part the components need throws std::runtime_error naming the file and the part; nothing of that
// screen is left under the canvas then.

// The main menu with its buttons, the quick game's authored settings (every material a candidate, a 7 × 8
// board, timed) and its fade animator.
engine::GameObject& VytvorObrazovkuMenu(engine::GameObject& platno);
// The round screen: the board with its pool of cubes, the five bins, the target and clock panels, the round
// rules, the back button and the screen's slide animator.
engine::GameObject& VytvorObrazovkuMatch3(engine::GameObject& platno);
// The round summary with its continue button and its animator.
engine::GameObject& VytvorSumar(engine::GameObject& platno);

// A board loaded from its own layout file (a grid "HernaDoska" of cubes "HernaKocka", each with an "Ikona")
// under the parent, with the board and cube components attached. Throws as the screen builders do.
HernaDoskaGO& VytvorHernuDosku(engine::GameObject& rodic, const char* subor = kHernaDoskaSama);

}  // namespace game
