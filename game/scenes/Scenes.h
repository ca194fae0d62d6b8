// The game's shipped scenes: one place that registers every scene builder with the engine's registry.
#pragma once

namespace game {

// Registers "startup" and, as their issues add them, "main" and the level scenes. Safe to call more than once.
void RegisterScenes();

}  // namespace game
