// One avatar button (settings screen and sign-up notice): its object's name is the avatar's id; the chosen one
// shows in full colour, the others whitened.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/NastaveniaSO.h"

namespace engine {
class Image;
}

namespace game {

class AvatarGO : public engine::Component {
public:
    engine::Image* ikona = nullptr;  // the "Ikona" child (handed over by the builder), or this object's own image
    GameAvatar avatar;               // empty when the name matches no avatar
    engine::Color priehladnaFarba{1, 1, 1, 150.0f / 255.0f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Click();
    void ZmenaAvatara();
};

}  // namespace game
