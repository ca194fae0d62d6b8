// The shared part of images and labels.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return UiPartsOf(Owner()).firstRect; }

}  // namespace engine
