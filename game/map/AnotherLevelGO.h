// A level link: the lower one stands at the level's left end, the upper one at its right end, each with a
// signpost shown while the link can be used. The player's marker waits at the upper link once the level is done.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/shell/Callback.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class AnotherLevelGO : public engine::Component {
public:
    // Scene parts, set by the level builder.
    engine::GameObject* zobacik = nullptr;
    engine::GameObject* zobacikAvatar = nullptr;
    engine::GameObject* drievko = nullptr;
    bool vyssiLevel = false;
    bool nizsiLevel = false;

    engine::SpriteRenderer* zobacikAvatarRenderer = nullptr;
    engine::Transform* zobacikTransform = nullptr;
    engine::Vec3 zobacikPovodnyScale{1, 1, 1};
    bool isEnabled = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Runs once every object of the level has been shown.
    void Start() override;

    void UpdateVizual();
    void NacitajAvataraZobaciku();
    void RefreshniZobacik();
    void NaanimujZobacik(Callback onStart, Callback onEnd);

    // The player pressed and released on the link: a usable one starts the switch to its neighbouring level.
    void Tap();
};

}  // namespace game
