// One language flag of the settings screen: its selected picture when it is the display language, its
// unselected one whitened otherwise.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {
class Image;
}

namespace game {

class JazykGO : public engine::Component {
public:
    engine::SystemLanguage jazyk = engine::SystemLanguage::English;
    // The "Oznaceny" and "Neoznaceny" children, handed over by the screen's builder.
    engine::Image* oznacenyJazyk = nullptr;
    engine::Image* neoznacenyJazyk = nullptr;
    engine::Color priehladnaFarba{1, 1, 1, 150.0f / 255.0f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Click();
    void ZmenaJazyka();
};

}  // namespace game
