// The round's section of the automation protocol's `state` answer ("round": what an outside program needs to
// play a round) and the "sounds" feed. The shell registers "windows", "modal" and "language", the session and
// settings holders "session" and "settings", the services start-up the "analytics" feed.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// Idempotent; the scene "main" calls it when it is built.
void ZaregistrujStavHry();

// The round section: null while the scene has no round screen. Otherwise "shown" (the round screen is
// active), "game" ("quick" or "map"), "kind" ("timed" or "amount"), "materials" in bin order, "board" (rows
// of material names from the top, "" for an empty cell), "cells" (the screen centre [x, y] of every cell, in
// window pixels, rows from the top), "busy" (a swap, cascade or re-deal is running), "bins" (material, count,
// kg), "timeLeft" (seconds, timed rounds), "percent" (amount rounds), "target" (material and kg of an amount
// round), "input" (all input on) and "over" (the round has ended and waits for its summary to close).
nlohmann::json StavKola();

// The generic board's section ("genericBoard"): null while no generic board is set up. Otherwise "width",
// "height", "grid" (one list per column x from the left, each from the bottom row y = 0 up: per cell its
// "tile" kind, "hits" left of a breakable cell, "piece" (null, or its "value", "kind" and "bomb"), and "at",
// the cell's screen centre in window pixels), "input" (swaps are accepted), "refilling" (a clear-and-refill
// is running) and "collectibles" (on the board). Documented in docs/automation.md.
nlohmann::json StavGenerickejDosky();
// Idempotent; the host scene "generic_board" calls it when it is built.
void ZaregistrujStavGenerickejDosky();

}  // namespace game
