// Start-up of the game process: command line, backend choice, the start-up scene and the loop.
#pragma once

namespace game {

// The whole run; returns the process exit code (0 done, 1 failed, 2 bad command line).
int RunApp(int argc, char** argv);

}  // namespace game
