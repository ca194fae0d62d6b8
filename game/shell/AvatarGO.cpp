// An avatar button.
#include "game/shell/AvatarGO.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/core/GVGameObj.h"
#include "game/core/Match3Obrazky.h"
#include "game/persistence/SettingsManager.h"
#include "game/services/SoundManager.h"

namespace game {

// Finds the avatar whose id is its object's name, shows its picture and, on a press, stores it as
// the chosen one. The tint comes from comparing the stored avatar's id with the button's own. It
// is worked out again on enabling, after the button's own press and on OnAvatarChange while
// enabled.
void AvatarGO::Awake() {
    priehladnaFarba = {1, 1, 1, 150.0f / 255.0f};
    if (!ikona) ikona = Owner().GetComponent<engine::Image>();
    if (auto* gv = GVGameObj::Instance())
        for (const auto& a : gv->avatars)
            if (std::to_string(a.id) == Owner().Name()) {
                avatar = a;
                break;
            }
    // Id 0 counts as no avatar: the image then keeps the sprite it has.
    if (ikona && avatar.id != 0) ikona->SetSprite(ObrazokZCesty(avatar.hlavaKruh));
    if (auto* b = Owner().GetComponent<engine::Button>()) b->AddOnClick([this] { Click(); });
}

void AvatarGO::OnEnable() {
    EventManager::Instance().OnAvatarChange.Subscribe(this, &AvatarGO::ZmenaAvatara);
    // A change made while the button was disabled did not reach it, so the tint catches up here.
    ZmenaAvatara();
}

void AvatarGO::OnDisable() { EventManager::Instance().OnAvatarChange.Unsubscribe(this, &AvatarGO::ZmenaAvatara); }

void AvatarGO::Click() {
    // Stored before the repaint, because ZmenaAvatara reads the choice back from the settings.
    SettingsManager::Instance().Avatar(avatar);
    SoundManager::Instance().DefaultUISound();
    ZmenaAvatara();
}

void AvatarGO::ZmenaAvatara() {
    if (!ikona) return;
    bool zvoleny = SettingsManager::Instance().Avatar().id == avatar.id;
    ikona->SetColor(zvoleny ? engine::Color::White() : priehladnaFarba);
}

}  // namespace game
