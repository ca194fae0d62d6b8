// One numbered field on the map. Only the field after the completed ones can be tapped; completed fields keep
// their wooden sign, later ones have none. The number is drawn with digit pictures, and the current field
// carries the player's marker with the avatar's map picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/shell/Callback.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class HernaDoskaSettingsGO;
struct NastaveniePola;

class PoleGO : public engine::Component {
public:
    // Scene parts, set by the level builder.
    engine::GameObject* zobacik = nullptr;
    engine::GameObject* zobacikAvatar = nullptr;
    std::array<engine::Sprite, 10> cislice{};
    // Group k-1 shows a k-digit number with k child pictures, left to right.
    std::vector<engine::GameObject*> cifGO;
    engine::GameObject* drievko = nullptr;
    // The pennant beside a completed field's sign (optional).
    engine::GameObject* hotovo = nullptr;

    // Found at first activation.
    engine::SpriteRenderer* zobacikAvatarRenderer = nullptr;
    engine::Transform* zobacikTransform = nullptr;
    engine::Vec3 zobacikPovodnyScale{1, 1, 1};
    HernaDoskaSettingsGO* nastaveniaHry = nullptr;
    bool isEnabled = false;
    std::string nazov;
    std::int32_t cisloOtazky = 0;
    const NastaveniePola* nastaveniaPola = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Restart();
    void NastavZobacik();
    void ZmenaPoctuSpravnychOtazok();
    void NacitajAvataraZobaciku();
    void NaanimujZobacik(Callback onStart, Callback onEnd);
    void OdanimujZobacik(Callback onStart, Callback onEnd);

    // The player pressed and released on the field.
    void Tap();
    void ZacniMatch3Game();
    void HrajMatch3Hru();
    // The round itself, once the field's notice is confirmed.
    void SpustiHru();

private:
    int tapListener_ = 0;
};

}  // namespace game
