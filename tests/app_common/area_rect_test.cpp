// Area rectangles over a video view: cells and minimum sizes in view pixels,
// scaling from the reference picture, and dragging edges, corners and the
// whole area on and off a grid.
#include "app/common/area_rect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Width goes in the low 16 bits and height in the high 16, so each must lie in 0 to 65535. A
// negative or wider w would spill into the height half.
constexpr uint32_t Pack(int w, int h) {
    return static_cast<uint32_t>(w) | static_cast<uint32_t>(h) << 16;
}

// All four sides are compared as stored, with no normalising. Some expected results have left
// greater than right, such as {70, 10, 40, 40}, and must not pass as their mirror image.
bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

TEST(AreaRect, CellsAndMinimumSizesInViewPixels) {
    // The origin is off zero so that a result taken from right or bottom, instead of from the
    // width and height, would show.
    const RECT view{10, 20, 362, 308}; // 352 x 288
    // The view is half the 704 x 576 picture each way, so a 32 x 32 cell becomes 16 x 16 and a 64
    // x 48 minimum becomes 32 x 24. Whole cells are counted from the minimum, not from zero: a
    // height of 25 grows to 24 + 16 = 40, where plain multiples of 16 would give 32.
    struct Case {
        const char* what;
        area_grid grid;
        int width, height;       // in
        int cellW, cellH;        // cells out
        int outWidth, outHeight; // after the minimum
    } cases[] = {
        {"grid of 16 x 16 in a 704 x 576 picture",
         {Pack(704, 576), {}, Pack(64, 48), Pack(32, 32)},
         10,
         10,
         16,
         16,
         32,
         24},
        {"rounded up to whole cells past the minimum",
         {Pack(704, 576), {}, Pack(64, 48), Pack(32, 32)},
         33,
         25,
         16,
         16,
         48,
         40},
        {"a cell of 1 is no grid",
         {Pack(704, 576), {}, Pack(64, 48), Pack(1, 1)},
         33,
         25,
         1,
         1,
         33,
         25},
        {"zeroed record: no cells, no minimum", {}, 5, 7, 1, 1, 5, 7},
    };
    for (const Case& c : cases) {
        // Zero is never an expected cell size, since even a gridless record reports 1, so an
        // output left unwritten fails the checks below.
        int cw = 0, ch = 0;
        area_cell_size_in_view(&cw, &ch, c.grid, view);
        EXPECT_EQ(cw, c.cellW) << c.what;
        EXPECT_EQ(ch, c.cellH) << c.what;
        // The sizes are changed in place, so each row works on copies and its inputs stay as
        // written.
        int w = c.width, h = c.height;
        enforce_area_min_size(&w, &h, c.grid, view);
        EXPECT_EQ(w, c.outWidth) << c.what;
        EXPECT_EQ(h, c.outHeight) << c.what;
    }
    area_cell_size_in_view(nullptr, nullptr, cases[0].grid, view); // skipped, no crash
}

TEST(AreaRect, ScalesFromTheReferencePicture) {
    // On entry x and y are the view's origin and w and h its size; on return the same four hold
    // the area's origin and size.
    int x = 100, y = 50, w = 352, h = 288;
    // The view is half the reference picture. The start 176, 144 scales to 88, 72 and is added to
    // the origin, giving 188, 122. The end 88, 432 scales to 44, 216, so the height is 216 - 72 =
    // 144.
    scale_area_rect_to_view(&x, &y, Pack(704, 576), Pack(176, 144), Pack(88, 432), &w, &h);
    EXPECT_EQ(x, 188);
    EXPECT_EQ(y, 122);
    EXPECT_EQ(w, 44); // |44 - 88|: the end may lie before the start
    EXPECT_EQ(h, 144);
    // A reference width of 0 leaves nothing to scale by, even though the height is valid.
    int x0 = 1, y0 = 2, w0 = 3, h0 = 4;
    scale_area_rect_to_view(&x0, &y0, Pack(0, 576), Pack(1, 1), Pack(2, 2), &w0, &h0);
    EXPECT_EQ(x0 + y0 + w0 + h0, 10); // unchanged
}

struct DragCase {
    const char* what;
    int handle;
    RECT before;
    int px, py;
    int cell;    // both directions
    // The closest two opposite edges may come is this value less one cell. With cell 16 and
    // minimum 32 the gap is 16, so a right edge at 48 holds the left at 32.
    int minimum; // both directions, including one cell
    // 1 does not promise a changed rectangle: a left edge already at its minimum gap still answers
    // 1 when pulled further inward.
    int answer;
    RECT after;
};

// 100 is not a multiple of 16. The last whole cell ends at 96 and leaves a strip of 4 pixels,
// which the cases at the bound rely on.
constexpr RECT kBounds{0, 0, 100, 100};
constexpr area_grab kNoGrab{};

// The rectangle is edited in place, so a copy is dragged and both the answer and the copy are
// checked. Only moves pass a grab of their own; edges and corners use the zero one.
void Drag(const DragCase& c, RECT bounds = kBounds, area_grab grab = kNoGrab) {
    RECT r = c.before;
    EXPECT_EQ(drag_area_rect(c.handle, &r, c.px, c.py, c.cell, c.cell, c.minimum, c.minimum, bounds,
                             grab),
              c.answer)
        << c.what;
    EXPECT_TRUE(Same(r, c.after)) << c.what << ": " << Text(r);
}

TEST(AreaRect, EdgesStepByWholeCellsAndStayInside) {
    // An edge steps once the pointer is half a cell away: from 64, 71 is 7 pixels out and does
    // nothing, while 72 gives 80. From 80, one step reaches 96, and the 4 pixels left are less
    // than a cell, so the edge goes on to 100.
    const DragCase cases[] = {
        {"7 pixels out is not enough",
         AREA_HANDLE_RIGHT,
         {0, 0, 64, 32},
         71,
         10,
         16,
         32,
         0,
         {0, 0, 64, 32}},
        {"8 pixels out moves one cell",
         AREA_HANDLE_RIGHT,
         {0, 0, 64, 32},
         72,
         10,
         16,
         32,
         1,
         {0, 0, 80, 32}},
        {"the partial cell at the bound is taken in",
         AREA_HANDLE_RIGHT,
         {0, 0, 80, 32},
         95,
         10,
         16,
         32,
         1,
         {0, 0, 100, 32}},
        {"a step past the bound is cut back",
         AREA_HANDLE_RIGHT,
         {0, 0, 96, 32},
         110,
         10,
         16,
         32,
         1,
         {0, 0, 100, 32}},
        {"the left edge towards the right",
         AREA_HANDLE_LEFT,
         {16, 0, 48, 32},
         40,
         10,
         16,
         32,
         1,
         {32, 0, 48, 32}},
        {"and no closer than the minimum",
         AREA_HANDLE_LEFT,
         {32, 0, 48, 32},
         47,
         10,
         16,
         32,
         1,
         {32, 0, 48, 32}},
        {"within half a cell of the left edge",
         AREA_HANDLE_LEFT,
         {16, 0, 64, 32},
         20,
         10,
         16,
         32,
         0,
         {16, 0, 64, 32}},
        {"the top edge up one cell",
         AREA_HANDLE_TOP,
         {0, 32, 32, 64},
         10,
         20,
         16,
         32,
         1,
         {0, 16, 32, 64}},
        {"the bottom edge beyond the bound",
         AREA_HANDLE_BOTTOM,
         {0, 32, 32, 96},
         10,
         120,
         16,
         32,
         1,
         {0, 32, 32, 100}},
        {"without a grid the left edge follows, past the right when the gap holds",
         AREA_HANDLE_LEFT,
         {10, 10, 40, 40},
         70,
         20,
         1,
         11,
         1,
         {70, 10, 40, 40}},
        {"without a grid the left edge is held at the minimum",
         AREA_HANDLE_LEFT,
         {10, 10, 40, 40},
         35,
         20,
         1,
         11,
         1,
         {30, 10, 40, 40}},
    };
    for (const DragCase& c : cases)
        Drag(c);
}

TEST(AreaRect, CornersMoveBothEdges) {
    // Each corner applies the edge rules to both of its sides. For the top-right corner, the top
    // steps from 24 to 8, less than a cell from the bound, and so lands on 0, while the right
    // steps from 48 to 64.
    const DragCase cases[] = {
        {"bottom-right out by a cell each way",
         AREA_HANDLE_RIGHT_BOTTOM,
         {16, 16, 48, 48},
         60,
         60,
         16,
         32,
         1,
         {16, 16, 64, 64}},
        {"bottom-right near both edges",
         AREA_HANDLE_RIGHT_BOTTOM,
         {16, 16, 48, 48},
         50,
         50,
         16,
         32,
         0,
         {16, 16, 48, 48}},
        {"top-left out to the bounds",
         AREA_HANDLE_LEFT_TOP,
         {16, 16, 48, 48},
         0,
         0,
         16,
         32,
         1,
         {0, 0, 48, 48}},
        {"top-right: a top within a cell of the bound snaps to it",
         AREA_HANDLE_RIGHT_TOP,
         {16, 24, 48, 56},
         70,
         10,
         16,
         32,
         1,
         {16, 0, 64, 56}},
        {"left-bottom: a left within a cell of the bound snaps to it",
         AREA_HANDLE_LEFT_BOTTOM,
         {24, 16, 56, 48},
         10,
         70,
         16,
         32,
         1,
         {0, 16, 56, 64}},
        {"other handles only normalise", 0, {-5, 10, 2, 200}, 0, 0, 16, 32, 1, {0, 10, 11, 100}},
    };
    for (const DragCase& c : cases)
        Drag(c);
}

TEST(AreaRect, MovesKeepTheSizeAgainstTheBounds) {
    // Without a grid the area follows the pointer by the grab; pushed past
    // the right bound it touches it with its size unchanged.
    const DragCase free[] = {
        {"follows the pointer",
         AREA_HANDLE_MOVE,
         {10, 10, 40, 30},
         30,
         25,
         1,
         5,
         1,
         {25, 15, 55, 35}},
        {"stops at the right bound",
         AREA_HANDLE_MOVE,
         {10, 10, 40, 30},
         95,
         25,
         1,
         5,
         1,
         {70, 15, 100, 35}},
    };
    // The grab holds the distances from the pointer to the left, top, right and bottom sides.
    // Pointer 30, 25 gives left 30 - 5 = 25 and right 30 + 25 = 55. At 95 the right side would be
    // 120, so the whole area shifts back by 20 to 70..100.
    for (const DragCase& c : free)
        Drag(c, kBounds, area_grab{5, 10, 25, 10});
    // With a grid the area moves a cell at a time.
    const DragCase grid[] = {
        {"one cell right", AREA_HANDLE_MOVE, {16, 16, 48, 48}, 40, 24, 16, 32, 1, {32, 16, 64, 48}},
        {"not far enough", AREA_HANDLE_MOVE, {16, 16, 48, 48}, 28, 28, 16, 32, 0, {16, 16, 48, 48}},
    };
    // The grab places the left side at 40 - 8 = 32, one full cell from 16. At 28 it would be 20,
    // only 4 pixels away and under half a cell, so nothing moves.
    for (const DragCase& c : grid)
        Drag(c, kBounds, area_grab{8, 8, 24, 24});
}

} // namespace
