// A settings toggle.
#include "game/shell/SysNastaveniaGO.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GVGameObj.h"
#include "game/core/Match3Obrazky.h"
#include "game/persistence/SettingsManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/SceneManager.h"

namespace game {

// Ties a press to the settings and the picture: Awake hooks Click to the object's button, Click
// switches the settings behind the flags, and NastavHodnoty redraws from JeZapnuty. The toggle
// keeps no on/off state of its own, so enabling the object redraws it too and picks up changes
// made while it was disabled.
void SysNastaveniaGO::Awake() {
    if (!toggle) toggle = Owner().GetComponent<engine::Image>();
    if (auto* b = Owner().GetComponent<engine::Button>()) b->AddOnClick([this] { Click(); });
    NastavHodnoty();
}

void SysNastaveniaGO::OnEnable() { NastavHodnoty(); }

bool SysNastaveniaGO::JeZapnuty() const {
    auto& s = SettingsManager::Instance();
    // With several flags set, one enabled setting is enough: music off and sound on shows "on".
    return (hudba && s.MusicEnabled()) || (zvuk && s.SoundEnabled()) || (vibracie && s.VibrationEnabled()) ||
           (invertovanyPosun && s.InvertedScrolling()) || (napovedy && s.HintsEnabled());
}

void SysNastaveniaGO::Click() {
    auto& zvukovy = SoundManager::Instance();
    auto& s = SettingsManager::Instance();
    zvukovy.DefaultUISound();
    if (hudba) zvukovy.PrepniHudbu();
    if (zvuk) zvukovy.PrepniZvuk(SceneManager::Instance().AktualnyLevel());  // the level on the map now
    if (vibracie) s.VibrationEnabled(!s.VibrationEnabled());
    if (invertovanyPosun) s.InvertedScrolling(!s.InvertedScrolling());
    if (napovedy) s.HintsEnabled(!s.HintsEnabled());
    NastavHodnoty();
}

void SysNastaveniaGO::NastavHodnoty() {
    if (!toggle) return;
    auto* gv = GVGameObj::Instance();
    // Without GVGameObj there are no picture paths, so the image stays as it is.
    if (!gv) return;
    toggle->SetSprite(ObrazokZCesty(JeZapnuty() ? gv->toggleOn : gv->toggleOff));
}

}  // namespace game
