// Aspect fit of one picture into one frame.
#include "game/shell/FitImageToRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FitImageToRect::Awake() {
    if (imgToFit) rectTrans = imgToFit->Owner().GetComponent<engine::RectTransform>();
}

void FitImageToRect::Start() {
    started_ = true;
    FitImage();
}

void FitImageToRect::OnEnable() {
    // The first showing is covered by Start, which comes after the scene has set the fields.
    if (started_) FitImage();
}

void FitImageToRect::FitImage() {
    if (!rectToFitInto || !imgToFit) {
        engine::Log::Error("picture fitter on \"" + Owner().Path() + "\" lacks its frame or picture");
        return;
    }
    if (!rectTrans) rectTrans = imgToFit->Owner().GetComponent<engine::RectTransform>();
    if (!rectTrans) return;
    const engine::Vec2 source = imgToFit->GetSprite().PixelSize();
    // No picture (or one whose size could not be read) has no proportions: keep the size it has.
    if (source.x <= 0 || source.y <= 0) return;
    const engine::Vec2 frame = rectToFitInto->Size();
    const float r = source.y / source.x;
    const float h = r * frame.x;
    if (h <= frame.y)
        rectTrans->SetSizeDelta({frame.x, h});
    else
        rectTrans->SetSizeDelta({frame.y / r, frame.y});
}

}  // namespace game
