// The game's own numeric keypad for the age entry on a touch screen: a layout (layouts/klavesnica.json) of
// wooden keys "Klaves0" … "Klaves9", "KlavesZmaz" (takes the last digit back) and "KlavesOk" (as Enter). It
// shows while a finger has focused the entry and goes with it; a desktop's keyboard and mouse never bring it up.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TextInput;
}

namespace game {

class KlavesnicaGO : public engine::Component {
public:
    // Binds the keys to the entry and hands the keypad to it (hidden until a finger focuses the entry).
    void Pripoj(engine::TextInput& vstup);

    static constexpr const char* kRozlozenie = "layouts/klavesnica.json";
};

}  // namespace game
