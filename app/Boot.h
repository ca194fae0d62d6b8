// Bringing the game up, shared by the program and the test harness: platform services from the options, the
// shipped scenes, and the start-up scene.
#pragma once

#include <string>

#include "app/AppOptions.h"

namespace game {

// Folders, the log file, the calendar clock, the language and the random seed. False (with the reason in
// `error`) when the data folder cannot be made.
bool ConfigurePlatform(const AppOptions& options, std::string& error);

// Registers the scenes and asks for "startup"; it is loaded over the next frames.
bool StartGame(std::string& error);

}  // namespace game
