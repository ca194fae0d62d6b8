// What grid and row layouts share: while enabled they are registered with the UI system, whose layout pass
// runs them every frame, outer ones first, through ApplyIfChanged: a layout places its children again only when
// its settings, its own size, its list of children or one of the children (shown, hidden, resized, moved,
// another pivot, components) changed since it last placed them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class UiSystem;

class LayoutGroup : public Component {
public:
    // Places the children now.
    virtual void Apply() = 0;
    // Apply, when anything it places from changed since the last time; true when it ran.
    bool ApplyIfChanged();
    // Leaves the UI system's list also when its object is freed without being destroyed first.
    ~LayoutGroup() override;

protected:
    // Whether the public settings differ from the copy taken when it last placed (and takes a new copy).
    virtual bool SettingsChanged() = 0;
    // The rectangles of the children that take part (shown, not being destroyed), in order, in the UI system's
    // scratch list (no allocation per frame); empty when this object has no rectangle of its own.
    std::vector<RectTransform*>& LaidOutChildren(RectTransform*& self) const;
    static bool Same(float a, float b);
    static bool Same(Vec2 a, Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

private:
    friend class UiSystem;
    UiSystem* ui_ = nullptr;  // the UI system it is registered with, while enabled
    bool placed_ = false;
    uint64_t placedAt_ = 0;
    Vec2 placedSize_{};
};

}  // namespace engine
