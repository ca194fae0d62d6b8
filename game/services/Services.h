// Start-up of the outside services: reads their configuration and sets up the analytics sinks.
#pragma once

namespace game {

// Reads assets/config/services.json, points the HTTP client at its extra certificate authority, and connects
// analytics to a JSON-lines file in the data folder and, when configured, an HTTP endpoint.
void InitServices();

}  // namespace game
