// Start-up of the game process: command line, backend choice, the start-up scene and the loop.
#pragma once

namespace binfall {

int RunApp(int argc, char** argv);

}  // namespace binfall
