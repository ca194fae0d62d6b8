// Game time. Everything that moves reads this; nothing in the game reads the wall clock.
#pragma once

namespace engine {

struct Time {
    static inline double time = 0;            // scaled game time since start, seconds
    static inline double unscaledTime = 0;    // unscaled time since start
    static inline float deltaTime = 0;        // scaled length of this frame (the fixed step inside FixedUpdate)
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;
    static inline double fixedTime = 0;       // scaled time of the last fixed step
    static inline long long frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset() {
        time = unscaledTime = fixedTime = 0;
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace engine
