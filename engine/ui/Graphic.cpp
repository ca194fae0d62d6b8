// The shared part of images and labels: the colour, and the look's change marks.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return UiPartsOf(Owner()).firstRect; }

void Graphic::MarkLook() { Owner().GetTransform().MarkChanged(); }

void Graphic::SetColor(Color c) {
    if (SameValue(c, color_)) return;
    color_ = c;
    MarkLook();
}

void Graphic::OnEnable() {
    // The copy starts from what it is now (enabling it marked the object already).
    seenTint_ = tint;
    MoreFieldsChanged();
    UiSystem::Instance().AddGraphic(this);
}

void Graphic::OnDisable() {
    if (ui_) ui_->RemoveGraphic(this);
}

void Graphic::OnDestroy() {
    if (ui_) ui_->RemoveGraphic(this);
}

// Also when its object is freed without being destroyed first (a screen dropped half-built).
Graphic::~Graphic() {
    if (ui_) ui_->RemoveGraphic(this);
}

}  // namespace engine
