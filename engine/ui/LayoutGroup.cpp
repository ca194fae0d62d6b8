/*
 * Decides when a layout must place its children again and gathers the child rectangles it places.
 * ApplyIfChanged compares settings, size and change stamps with those kept from the last run, and
 * calls the derived class's Apply on a difference. LaidOutChildren fills a list owned by the UI
 * system and clears it first, so a result holds only until the next call.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/BitCast.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool LayoutGroup::Same(float a, float b) { return FloatBits(a) == FloatBits(b); }

LayoutGroup::~LayoutGroup() {
    if (ui_) ui_->RemoveLayout(this);
}

bool LayoutGroup::ApplyIfChanged() {
    // Asked before the other conditions are tested, because the call also takes the new copy of
    // the settings and a short circuit would skip it.
    const bool settings = SettingsChanged();
    RectTransform* self = UiPartsOf(Owner()).firstRect;
    const Vec2 size = self ? self->Size() : Vec2{};
    const Transform& t = Owner().GetTransform();
    bool changed =
        !placed_ || settings || !Same(size, placedSize_) || t.ChildList() > placedAt_ || t.Changed() > placedAt_;
    // The children's Transforms are looked at here, before the frame's poll: a child moved directly goes back.
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        Transform& c = Owner().Child(i)->GetTransform();
        c.PollDirectWrites();
        changed = changed || c.Changed() > placedAt_;
    }
    if (!changed) return false;
    Apply();
    // What it wrote itself is no reason to run again.
    placed_ = true;
    placedAt_ = Transform::TakeStamp();
    placedSize_ = size;
    return true;
}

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
