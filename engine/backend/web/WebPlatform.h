// What the browser version adds to the SDL backend.
#pragma once

namespace engine {

// Vibration through the browser's vibration call.
void InstallWebHaptics();

}  // namespace engine
