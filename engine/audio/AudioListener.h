// The audio listener: while it is enabled and its object is active the game is heard; disabling it silences all
// output without touching any setting.
#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    void OnEnable() override { AudioEngine::Instance().SetListenerEnabled(true); }
    void OnDisable() override { AudioEngine::Instance().SetListenerEnabled(false); }
};

}  // namespace engine
