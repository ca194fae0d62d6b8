// The browser version's loop: the page owns the frames (one per animation frame of the browser), so the game
// runs a frame each time the page calls it and returns at once. Only built for the browser.
#pragma once

#include <memory>

namespace game {

class Host;

// Hands the loop to the page and never returns to the caller's stack: the host lives as long as the page.
// Exit code for a start that failed before the loop began.
int RunPageLoop(std::unique_ptr<Host> host);

// Marks a moment of the start-up for the page's own measurements (performance.mark with this name).
void MarkPageMoment(const char* name);

}  // namespace game
