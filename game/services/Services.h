// Start-up of the outside services: reads their configuration and sets up the analytics sinks.
#pragma once

namespace game {

// Reads assets/config/services.json, points the HTTP client at its certificate authority, connects analytics to a
// JSON-lines file in the data folder and, when configured, an https endpoint, and serves the automation feed
// "analytics". Never fails: without a usable configuration it logs why and analytics go to the file only.
// Call it once the data folder exists (after engine::Paths::Init) and before the first scene loads.
void InitServices();

}  // namespace game
