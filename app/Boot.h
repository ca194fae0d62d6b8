// Bringing the game up, shared by the program and the test harness: platform services from the options, the
// shipped scenes, and the start-up scene.
#pragma once

#include <functional>
#include <string>

#include "app/AppOptions.h"

namespace game {

// Folders, the log file, the calendar clock, the language and the random seed. False (with the reason in
// `error`) when the data folder cannot be made.
bool ConfigurePlatform(const AppOptions& options, std::string& error);

// Registers the scenes and asks for "startup" (or the named scene); it is loaded over the next frames. False
// (with the reason, naming the scenes there are) for a scene that does not exist.
bool StartGame(std::string& error, const std::string& scene = "");

// Logs once "main menu first presented (monotonic clock N ms)" after the first frame drawn and presented while
// the main menu shows (its screen on and not wholly faded out): what a player first sees of the game, on the
// clock a script that started the program can compare with its own.
// `shown` runs right after that line.
void ReportMenuFirstPresented(std::function<void()> shown = {});

// A window's frames after its first one are built (their pictures made) but not presented until the main menu
// shows: the map alone, in the frame before the menu's fade has begun, would cost a whole frame's drawing just
// before the one the player waits for. The first frame is presented as it comes (the window gets the game's
// background at once); a start-up that has not shown the menu after 60 frames presents whatever it has. The held
// frames wait for no picture being rasterised on the warming threads, and the hold lasts until a frame found
// every picture it asked for, so that a first start's rasterising is spread over the held frames.
void HoldFramesUntilMenu();

}  // namespace game
