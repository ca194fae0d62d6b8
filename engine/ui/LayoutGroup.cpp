#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::vector<RectTransform*>& LayoutGroup::LaidOutChildren(RectTransform*& self) const {
    std::vector<RectTransform*>& kids = UiSystem::Instance().ScratchRects();
    kids.clear();
    self = UiPartsOf(Owner()).firstRect;
    if (!self) return kids;
    for (auto& c : Owner().Children())
        if (c->ActiveSelf() && !c->IsDestroying())
            if (auto* rt = UiPartsOf(*c).firstRect) kids.push_back(rt);
    return kids;
}

}  // namespace engine
