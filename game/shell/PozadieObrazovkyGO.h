// A screen's background picture that covers any window shape: it keeps its authored size on the portrait
// canvas it was drawn for and grows, keeping its proportions, whenever the window is wider or taller, so no
// strip of the screen is ever bare and no stretched copy is needed at the sides. Its pivot is the point of the
// picture that stays at the screen's centre (the layout sets it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class PozadieObrazovkyGO : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // The factor by which a picture of size `obraz`, held at its point `pivot`, must grow so that, centred on
    // that point, it covers a screen of size `obrazovka`; never below 1.
    static float Zvacsenie(engine::Vec2 obraz, engine::Vec2 pivot, engine::Vec2 obrazovka);
    void Prisposob();

private:
    engine::Vec2 autorska_{};
    engine::Vec2 poslednaObrazovka_{-1, -1};
};

}  // namespace game
