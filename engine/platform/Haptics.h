// Device vibration. The game asks for a short vibration; a sink installed by the backend makes it happen (a game
// controller's rumble on desktop, the phone's motor elsewhere). Without a sink nothing happens.
#pragma once

#include <memory>

namespace engine {

class HapticsSink {
public:
    virtual ~HapticsSink() = default;
    virtual void Vibrate(float seconds, float strength) = 0;
};

class Haptics {
public:
    // The platform's usual short buzz.
    static constexpr float kShortSeconds = 0.15f;
    static constexpr float kDefaultStrength = 0.6f;

    static void SetSink(std::unique_ptr<HapticsSink> sink);
    static HapticsSink* Sink();
    static void Vibrate(float seconds = kShortSeconds, float strength = kDefaultStrength);
};

}  // namespace engine
