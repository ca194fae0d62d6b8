// The shell's sections of the automation protocol's `state` answer: "windows" (the open windows in the order
// they were entered), "modal" (whether one of them is modal) and "language" (the name of the language the
// player reads, or null while none is chosen).
#pragma once

namespace game {

// Idempotent; the screen registry calls it when it wakes.
void ZaregistrujStavShellu();

}  // namespace game
