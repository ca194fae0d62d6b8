// Grids and rows place their children each frame; a grid switched off leaves them where they were put, so
// they can be animated, and switched on again puts them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/GridLayout.h"
#include "engine/ui/RowLayout.h"
#include "tests/engine/ui/UiScreen.h"

using namespace engine;
using namespace engine::testing;

namespace {

class LayoutGroupTest : public UiScreen {
protected:
    // A 1000 × 600 box whose top-left corner is at canvas (40, 100) from the top-left of the screen.
    GameObject& Box(const char* name) {
        GameObject& box = Add(name);
        Place(box, {0, 1}, {0, 1}, {0, 1}, {40, -100}, {1000, 600});
        return box;
    }
    std::vector<GameObject*> Children(GameObject& parent, int n) {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i) out.push_back(&Add(parent, "Cell" + std::to_string(i)));
        return out;
    }
    static Rect ScreenOf(const GameObject* o) { return o->GetComponent<RectTransform>()->ScreenRect(); }
};

TEST_F(LayoutGroupTest, GridWithFixedRowsFillsAcrossFromTheTopLeft) {
    GameObject& box = Box("Grid");
    auto& grid = box.AddComponent<GridLayout>();
    grid.constraint = GridLayout::Constraint::FixedRowCount;
    grid.constraintCount = 2;
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    grid.padding = {20, 0, 30, 0};
    auto cells = Children(box, 5);
    Frame();
    // Two rows, so three columns for five children: 0 1 2 / 3 4.
    const int col[] = {0, 1, 2, 0, 1}, row[] = {0, 0, 0, 1, 1};
    for (int i = 0; i < 5; ++i)
        ExpectRectNear(ScreenOf(cells[i]), {40 + 20 + col[i] * 110.0f, 100 + 30 + row[i] * 55.0f, 100, 50}, 0.01f,
                       "cell " + std::to_string(i));
    int cols = 0, rows = 0;
    grid.GridSize(5, cols, rows);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(rows, 2);
}

TEST_F(LayoutGroupTest, GridStartingBottomRightAndCentredBlock) {
    GameObject& box = Box("Grid");
    auto& grid = box.AddComponent<GridLayout>();
    grid.constraint = GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.cellSize = {100, 100};
    grid.startCorner = GridLayout::Corner::LowerRight;
    grid.childAlignment = TextAlign::Center;
    auto cells = Children(box, 4);
    Frame();
    // A 200 × 200 block in the middle of the box; the first child in its bottom-right cell.
    const float left = 40 + 400, top = 100 + 200;
    ExpectRectNear(ScreenOf(cells[0]), {left + 100, top + 100, 100, 100}, 0.01f, "first");
    ExpectRectNear(ScreenOf(cells[3]), {left, top, 100, 100}, 0.01f, "last");
}

TEST_F(LayoutGroupTest, GridSwitchedOffKeepsPositionsAndSwitchedOnRestoresThem) {
    GameObject& box = Box("Grid");
    auto& grid = box.AddComponent<GridLayout>();
    grid.constraint = GridLayout::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    grid.cellSize = {100, 100};
    auto cells = Children(box, 3);
    Frame();
    const Rect placed = ScreenOf(cells[1]);

    grid.SetEnabled(false);
    auto* moved = cells[1]->GetComponent<RectTransform>();
    moved->SetAnchoredPosition(moved->AnchoredPosition() + Vec2{0, -300});  // falls, as a cleared cube does
    cells[0]->SetActive(false);  // one fewer child would shift the rest if the grid still ran
    GameObject& late = Add(box, "Late");
    PlaceCentred(late, {0, 0}, {80, 80});
    Frame(3);
    ExpectRectNear(ScreenOf(cells[1]), {placed.x, placed.y + 300, 100, 100}, 0.01f, "moved child stays moved");
    ExpectRectNear(ScreenOf(cells[2]), {40 + 200, 100, 100, 100}, 0.01f, "other children stay");
    ExpectRectNear(ScreenOf(&late), {40 + 500 - 40, 100 + 300 - 40, 80, 80}, 0.01f, "a new child is not placed");

    grid.SetEnabled(true);
    Frame();
    ExpectRectNear(ScreenOf(cells[1]), {40, 100, 100, 100}, 0.01f, "back in the grid, first of the active ones");
    ExpectRectNear(ScreenOf(&late), {40 + 200, 100, 100, 100}, 0.01f, "the new child gets its cell");
}

TEST_F(LayoutGroupTest, RowKeepsChildSizesAndCentresTheRun) {
    GameObject& box = Box("Row");
    auto& row = box.AddComponent<RowLayout>();
    row.spacing = 20;
    row.childAlignment = TextAlign::Center;
    auto cells = Children(box, 3);
    const float widths[] = {100, 200, 300};
    for (int i = 0; i < 3; ++i) PlaceCentred(*cells[i], {0, 0}, {widths[i], 80});
    Frame();
    // 640 wide in a 1000-wide box: starts 180 in; 80 high in 600: 260 down.
    float x = 40 + 180;
    for (int i = 0; i < 3; ++i) {
        ExpectRectNear(ScreenOf(cells[i]), {x, 100 + 260, widths[i], 80}, 0.01f, "child " + std::to_string(i));
        x += widths[i] + 20;
    }
    row.direction = RowLayout::Direction::Vertical;
    row.stretchCross = true;
    row.childAlignment = TextAlign::TopLeft;
    Frame();
    ExpectRectNear(ScreenOf(cells[0]), {40, 100, 1000, 80}, 0.01f, "stretched across, from the top");
    ExpectRectNear(ScreenOf(cells[2]), {40, 100 + 200, 1000, 80}, 0.01f, "third below two rows and spacing");
}

}  // namespace
