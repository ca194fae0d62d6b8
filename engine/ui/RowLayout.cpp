// Row and column placement of the active children; run every frame while enabled.
#include "engine/ui/RowLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Lines the children up along one axis by writing their anchors, size and anchored position. Apply
// first adds up the sizes to find where the line starts, then places the children in order.
// Enabling registers the layout and applies it at once, and SettingsChanged compares the public
// fields with the last copy seen.
void RowLayout::OnEnable() {
    UiSystem::Instance().AddLayout(this);
    Apply();
}

void RowLayout::OnDisable() { UiSystem::Instance().RemoveLayout(this); }

// Stores the new values as it reports them, so one change gives true once.
bool RowLayout::SettingsChanged() {
    const Settings n = Now();
    if (n.direction == seen_.direction && Same(n.spacing, seen_.spacing) && SamePadding(n.padding, seen_.padding) &&
        n.childAlignment == seen_.childAlignment && n.stretchCross == seen_.stretchCross)
        return false;
    seen_ = n;
    return true;
}

void RowLayout::Apply() {
    RectTransform* self = nullptr;
    std::vector<RectTransform*>& kids = LaidOutChildren(self);
    if (!self) return;
    if (kids.empty()) return;
    Vec2 size = self->Size();
    float innerW = size.x - padding.left - padding.right;
    float innerH = size.y - padding.top - padding.bottom;
    bool horizontal = direction == Direction::Horizontal;
    // The alignment is read as a cell of a 3 × 3 table: value 5 gives ax 1, ay 0.5.
    float ax = float(int(childAlignment) % 3) * 0.5f, ay = float(int(childAlignment) / 3) * 0.5f;
    float total = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 s = kids[i]->Size();
        total += horizontal ? s.x : s.y;
    }
    total += spacing * float(kids.size() - 1);
    // For 500 inside and a total of 220, ax 0.5 starts the row 140 past the padding.
    float along = horizontal ? padding.left + (innerW - total) * ax : padding.top + (innerH - total) * ay;
    for (RectTransform* rt : kids) {
        // Read before the anchors change, since the size depends on them.
        Vec2 s = rt->Size();
        if (stretchCross) {
            if (horizontal)
                s.y = innerH;
            else
                s.x = innerW;
        }
        float x, y;  // top-left of the child, from the top-left of the rectangle (y down)
        if (horizontal) {
            x = along;
            y = padding.top + (innerH - s.y) * ay;
            along += s.x + spacing;
        } else {
            y = along;
            x = padding.left + (innerW - s.x) * ax;
            along += s.y + spacing;
        }
        Vec2 pivot = rt->Pivot();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetSizeDelta(s);
        // Turns the top-left corner into a pivot position with y up: corner (10, 20), size 100 ×
        // 40 and a centred pivot give (60, -40).
        rt->SetAnchoredPosition({x + pivot.x * s.x, -(y + (1 - pivot.y) * s.y)});
    }
}

}  // namespace engine
