// The game's shipped scenes: one place that registers every scene builder with the engine's registry.
#pragma once

namespace game {

// Registers "startup", "main" and a scene for every level file found. Safe to call more than once.
void RegisterScenes();

}  // namespace game
