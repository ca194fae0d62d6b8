// The safe-area fitter of the screens' root panels.
#include "game/shell/SafeAreaFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeAreaFitter::Awake() {
    panel = Owner().GetComponent<engine::RectTransform>();
    safeArea = engine::Screen::SafeArea();
}

void SafeAreaFitter::ApplySafeArea() {
    if (!panel) {
        engine::Log::Error("safe-area fitter on \"" + Owner().Path() + "\" has no rectangle");
        return;
    }
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    // A window of no size (minimised before the first frame) has no proportions to take: leave the anchors.
    if (w <= 0 || h <= 0) return;
    panel->SetAnchorMin({safeArea.x / w, safeArea.y / h});
    panel->SetAnchorMax({(safeArea.x + safeArea.w) / w, (safeArea.y + safeArea.h) / h});
    applied_ = true;
    appliedArea_ = engine::Screen::SafeArea();
    appliedWidth_ = engine::Screen::Width();
    appliedHeight_ = engine::Screen::Height();
}

void SafeAreaFitter::Follow() {
    if (!applied_) return;
    if (appliedArea_ == engine::Screen::SafeArea() && appliedWidth_ == engine::Screen::Width() &&
        appliedHeight_ == engine::Screen::Height())
        return;
    safeArea = engine::Screen::SafeArea();
    ApplySafeArea();
}

}  // namespace game
