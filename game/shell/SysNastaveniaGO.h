// One on/off toggle of the settings screen: music, sound, vibration or the map's inverted drag. A press
// switches each flag that is set, in that order, and the picture follows.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

class SysNastaveniaGO : public engine::Component {
public:
    bool hudba = false;
    bool zvuk = false;
    bool vibracie = false;
    bool invertovanyPosun = false;    // the map's drag moves the other way
    bool napovedy = false;            // a board left alone shows a swap
    engine::Image* toggle = nullptr;  // set by the scene builder; this object's own image when not

    void Awake() override;
    void OnEnable() override;

    void Click();
    void NastavHodnoty();
    // Whether the toggle shows "on".
    bool JeZapnuty() const;
};

}  // namespace game
