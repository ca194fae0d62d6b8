// Places the active children in a grid of equal cells: a fixed number of rows or of columns (or as many
// columns as fit), a cell size, spacing, padding, a start corner and axis, and the block aligned in the
// rectangle. Switched off (SetEnabled(false)), it leaves the children where they are, so they can be
// animated freely; switched on, it puts them back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};
inline bool SamePadding(const Padding& a, const Padding& b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

class GridLayout : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };

    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Padding padding;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAlign childAlignment = TextAlign::TopLeft;

    void OnEnable() override;
    void OnDisable() override;
    // Places the children now (the layout pass does it every frame while enabled).
    void Apply() override;

    // Columns and rows for n children under the current settings and rectangle.
    void GridSize(int n, int& columns, int& rows) const;

protected:
    bool SettingsChanged() override;

private:
    struct Settings {
        Constraint constraint;
        int constraintCount;
        Vec2 cellSize, spacing;
        Padding padding;
        Corner startCorner;
        Axis startAxis;
        TextAlign childAlignment;
    };
    Settings Now() const {
        return {constraint, constraintCount, cellSize, spacing, padding, startCorner, startAxis, childAlignment};
    }
    Settings seen_ = Now();
};

}  // namespace engine
