// The game's shipped scenes: one place that registers every scene builder with the engine's registry.
#pragma once

namespace game {

// Registers "startup", "main", a scene for every level file found and "generic_board". Safe to call more than
// once.
void RegisterScenes();

}  // namespace game
