// The game's shipped scenes: one place that registers every scene builder with the engine's registry.
#pragma once

namespace game {

// Registers "startup", "main" and "generic_board" (the level scenes come with the map). Safe to call more than once.
void RegisterScenes();

}  // namespace game
