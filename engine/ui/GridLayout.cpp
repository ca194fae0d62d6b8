// Grid placement of the active children; the UI system runs it every frame while the grid is enabled.
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Works out how many columns and rows the children need, then gives each child a cell by its index
// and sets its anchors, size and position. Enabling registers the grid for the layout pass and
// places the children at once, without waiting for that pass. Disabling only takes it off the list
// and moves nothing.
void GridLayout::OnEnable() {
    UiSystem::Instance().AddLayout(this);
    Apply();
}

void GridLayout::OnDisable() { UiSystem::Instance().RemoveLayout(this); }

bool GridLayout::SettingsChanged() {
    const Settings n = Now();
    if (n.constraint == seen_.constraint && n.constraintCount == seen_.constraintCount &&
        Same(n.cellSize, seen_.cellSize) && Same(n.spacing, seen_.spacing) && SamePadding(n.padding, seen_.padding) &&
        n.startCorner == seen_.startCorner && n.startAxis == seen_.startAxis &&
        n.childAlignment == seen_.childAlignment)
        return false;
    // Taking the copy here makes each change report true once.
    seen_ = n;
    return true;
}

void GridLayout::GridSize(int n, int& columns, int& rows) const {
    // A count of zero or less acts as 1, which keeps the divisions below valid.
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        // Rounded up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
        rows = n > 0 ? (n + columns - 1) / columns : 0;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = n > 0 ? (n + rows - 1) / rows : 0;
    } else {
        Vec2 size{};
        if (auto* rt = UiPartsOf(Owner()).firstRect) size = rt->Size();
        float inner = size.x - padding.left - padding.right;
        // One spacing is added because n cells have only n - 1 gaps: an inner width of 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a
        // column that just fits.
        columns = std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = n > 0 ? (n + columns - 1) / columns : 0;
    }
    if (n > 0 && startAxis == Axis::Vertical && constraint != Constraint::FixedColumnCount) {
        // Filling down the columns first: the rows are what is fixed (or what fits).
        if (constraint == Constraint::Flexible) {
            Vec2 size{};
            if (auto* rt = UiPartsOf(Owner()).firstRect) size = rt->Size();
            float inner = size.y - padding.top - padding.bottom;
            rows = std::max(1, static_cast<int>(std::floor((inner + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
            columns = (n + rows - 1) / rows;
        }
    }
}

void GridLayout::Apply() {
    RectTransform* self = nullptr;
    std::vector<RectTransform*>& kids = LaidOutChildren(self);
    if (!self) return;
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int cols = 0, rows = 0;
    GridSize(n, cols, rows);
    Vec2 size = self->Size();
    // The block counts empty cells too: two children in four fixed columns are aligned as a block
    // four cells wide.
    float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float ax = float(int(childAlignment) % 3) * 0.5f, ay = float(int(childAlignment) / 3) * 0.5f;
    // A block wider than the room makes the second term negative, so when centred it sticks out
    // equally on both sides.
    float startX = padding.left + (size.x - padding.left - padding.right - blockW) * ax;
    float startY = padding.top + (size.y - padding.top - padding.bottom - blockH) * ay;  // from the top
    for (int i = 0; i < n; ++i) {
        int cx, cy;
        if (startAxis == Axis::Horizontal) {
            cx = i % cols;
            cy = i / cols;
        } else {
            cy = i % rows;
            cx = i / rows;
        }
        // Mirrors the cell within the grid: of 3 columns, column 0 becomes 2.
        if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight) cx = cols - 1 - cx;
        if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) cy = rows - 1 - cy;
        float x = startX + cx * (cellSize.x + spacing.x);
        float y = startY + cy * (cellSize.y + spacing.y);
        RectTransform* rt = kids[i];
        Vec2 pivot = rt->Pivot();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetSizeDelta(cellSize);
        // Measured from the parent's top left corner with y up, hence the minus. The pivot is what
        // gets placed: a cell of 100 × 100 at x = 110, y = 0 with a centred pivot goes to (160,
        // -50).
        rt->SetAnchoredPosition({x + pivot.x * cellSize.x, -(y + (1 - pivot.y) * cellSize.y)});
    }
}

}  // namespace engine
