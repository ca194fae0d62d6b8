// The builders of the economy's screens (warehouse, project summary, daily-gift notice) from their layout files,
// and the attachment of the economy's components to the map's objects (a project, the gift button).
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class DailyGiftGO;
class ProjektGO;

inline constexpr const char* kObrazovkaSklad = "layouts/sklad.json";
inline constexpr const char* kObrazovkaProjektSumar = "layouts/projekt_sumar.json";
inline constexpr const char* kObrazovkaDailyGiftOznam = "layouts/daily_gift_oznam.json";
// How many material rows the project summary has (the longest list of the content).
inline constexpr int kPocetRiadkovProjektu = 4;

// Each returns the screen's root object (a new child of the canvas). A layout that is missing, unreadable or lacks
// a part the components need throws std::runtime_error naming the file and the part; nothing of that screen is
// left under the canvas then.
engine::GameObject& VytvorSklad(engine::GameObject& platno);
engine::GameObject& VytvorProjektSumar(engine::GameObject& platno);
engine::GameObject& VytvorDailyGiftOznam(engine::GameObject& platno);

// The project component on a map object named "<id>_<fields needed>" with "Pred", "Po", "Tabula" and a collider.
ProjektGO& PripojProjekt(engine::GameObject& projekt);
// The gift component on the map's gift button (a button whose picture is the board, with the pictogram image
// "DarcekIkona").
DailyGiftGO& PripojDailyGift(engine::GameObject& tlacidlo);

}  // namespace game
