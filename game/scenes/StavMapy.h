// The map's section of the automation protocol's `state` answer ("map"): enough for an outside program to find
// and tap field N, a level link or a project.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// Idempotent; the scene "main" calls it when it is built.
void ZaregistrujStavMapy();

// Null while no level is loaded. Otherwise "level" (the loaded level), "viewX" (the view's centre, world
// units), "limits" ([left, right] for the view's centre), "fields" (each loaded field: "number", "state"
// current | completed | locked, "rect" [x, y, w, h] in window pixels or null), "links" ("name", "direction"
// down | up, "usable", "rect"), "projects" ("name", "id", "needed", "enabled", "completed", "rect") and
// "marker" (the number of the field whose marker is shown, or null).
nlohmann::json StavMapy();

}  // namespace game
