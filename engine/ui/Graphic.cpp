// The shared part of images and labels: the colour, and the look's change marks.
#include "engine/ui/Graphic.h"

#include <bit>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return UiPartsOf(Owner()).firstRect; }

bool Graphic::SameValue(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

void Graphic::MarkLook() { Owner().GetTransform().MarkChanged(); }

void Graphic::SetColor(Color c) {
    if (SameValue(c, color_)) return;
    color_ = c;
    MarkLook();
}

void Graphic::OnEnable() {
    FieldsChanged();  // the copy starts from what it is now (enabling it marked the object already)
    UiSystem::Instance().AddGraphic(this);
}

void Graphic::OnDisable() { UiSystem::Instance().RemoveGraphic(this); }

void Graphic::OnDestroy() { UiSystem::Instance().RemoveGraphic(this); }

bool Graphic::FieldsChanged() {
    if (SameValue(tint, seenTint_)) return false;
    seenTint_ = tint;
    return true;
}

void Graphic::Poll() {
    if (FieldsChanged()) MarkLook();
}

}  // namespace engine
