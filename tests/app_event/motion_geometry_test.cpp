// The arithmetic of the motion page's region editors: what an ability means
// (with defaults and usable sizes), the grid's cells and drags, the zone
// buttons' areas, the handles an area offers, and areas to the view and back.
#include "app/event/motion_geometry.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/common/area_rect.h"

namespace {

// The page's view on a main output: 264 x 200.
constexpr RECT kView{452, 20, 716, 220};

// Rows come first, columns second, so Grid(18, 22) is 22 columns wide. In grid mode the two shared
// fields hold these counts; with areas the same fields hold the origin of the area space, which is
// why they must be read together with the mode.
motion_ability Grid(int rows, int columns) {
    motion_ability a{};
    a.mode = MOTION_MODE_GRID;
    a.rows_or_xmin = static_cast<uint16_t>(rows);
    a.columns_or_ymin = static_cast<uint16_t>(columns);
    return a;
}

// One value serves both directions: cell 0 means no snapping and min 0 no least size. The shared
// rows/columns fields stay 0, so the area space runs from (0, 0) to (704, 576) unless a test sets
// them.
motion_ability Areas(int cell, int min = 0) {
    motion_ability a{};
    a.mode = 2;
    a.max_areas = 4;
    a.ref_width = 704;
    a.ref_height = 576;
    a.xmax = 704;
    a.ymax = 576;
    a.cell_width = a.cell_height = static_cast<uint16_t>(cell);
    a.min_width = a.min_height = static_cast<uint16_t>(min);
    return a;
}

// Each case checks every field of the resulting space, so a default that leaks into the wrong mode
// shows up. A grid with either size 0 loses its other size too: 0 rows by 16 columns becomes 18 by
// 22, not 18 by 16.
TEST(MotionGeometry, AbilitiesTakeDefaultsAndUsableSizes) {
    struct Case {
        const char* name;
        motion_ability ability;
        bool ntsc;
        bool grid;
        int columns, rows, refW, refH, cellX, cellY, areas;
        bool snapping;
    };
    // Unlike the grid sizes, cell sizes fall back one by one: width 8 with height 0 gives steps of
    // 8 and 1, and one nonzero size is enough to turn snapping on.
    motion_ability oneCell = Areas(0);
    oneCell.cell_width = 8; // the other cell size 0
    motion_ability many = Areas(8);
    many.max_areas = 9;
    const Case cases[] = {
        {"the model: nothing offered", motion_ability{}, false, false, 22, 18, 704, 576, 1, 1, 0,
         false},
        {"NTSC defaults", motion_ability{}, true, false, 22, 15, 704, 480, 1, 1, 0, false},
        {"a grid of its own", Grid(12, 16), false, true, 16, 12, 704, 576, 1, 1, 0, false},
        {"a grid past one word and 64 rows", Grid(100, 40), false, true, 32, 64, 704, 576, 1, 1, 0,
         false},
        {"a grid with one size 0: the default grid", Grid(0, 16), false, true, 22, 18, 704, 576, 1,
         1, 0, false},
        {"snapping with one cell size 0", oneCell, false, false, 22, 18, 704, 576, 8, 1, 4, true},
        {"at most four areas", many, false, false, 22, 18, 704, 576, 8, 8, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const motion_space s = motion_space_of(c.ability, c.ntsc);
        EXPECT_EQ(s.grid, c.grid);
        EXPECT_EQ(s.columns, c.columns);
        EXPECT_EQ(s.rows, c.rows);
        EXPECT_EQ(s.ref_w, c.refW);
        EXPECT_EQ(s.ref_h, c.refH);
        EXPECT_EQ(s.cell_x, c.cellX);
        EXPECT_EQ(s.cell_y, c.cellY);
        EXPECT_EQ(s.areas, c.areas);
        EXPECT_EQ(s.snapping, c.snapping);
    }
}

// 22 x 18 cells over 264 x 200: 12 x 11 each, the last column 10 wide (its
// width made even) and the last row 12 high.
TEST(MotionGeometry, GridCellsAndTheirLastColumnAndRow) {
    // Cells start at multiples of 12 and 11: column 21 at 452 + 21 * 12 = 704, row 17 at 20 + 17 *
    // 11 = 207. The last ones end at 714 and 219, short of the view's edges at 716 and 220.
    const motion_space s = motion_space_of(Grid(18, 22), false);
    struct Case {
        int column, row;
        RECT cell;
    } const cases[] = {
        {0, 0, {452, 20, 464, 31}},
        {21, 0, {704, 20, 714, 31}},
        {0, 17, {452, 207, 464, 219}},
        {21, 17, {704, 207, 714, 219}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << ", " << c.row);
        const RECT r = motion_grid_cell(s, kView, c.column, c.row);
        // The edges are compared as vectors so that a failure prints all four numbers at once.
        EXPECT_EQ(std::vector<long>({r.left, r.top, r.right, r.bottom}),
                  std::vector<long>({c.cell.left, c.cell.top, c.cell.right, c.cell.bottom}));
    }
}

// Ends are exclusive, so a click without movement still covers one cell, {0, 1, 0, 1}. For the
// second drag, x 470 and 490 fall in columns 1 and 3, giving 1 to 4; y 220 would be row 18, and
// the end is held at 18. A drag to the left and up must give the same ordered range.
TEST(MotionGeometry, DragsCoverTheirCellsAndNoneBeyondTheGrid) {
    const motion_space s = motion_space_of(Grid(18, 22), false);
    struct Case {
        const char* name;
        POINT origin;
        POINT to;
        motion_cells cells;
    } const cases[] = {
        {"one cell, clicked", {458, 25}, {458, 25}, {0, 1, 0, 1}},
        {"down to below the last row", {470, 45}, {490, 220}, {1, 4, 2, 18}},
        {"backwards", {490, 60}, {470, 30}, {1, 4, 0, 4}},
        {"from the last column's edge", {714, 30}, {716, 35}, {21, 22, 0, 2}},
    };
    // The drag passes through both functions as the first one's rectangle feeds the second, so a
    // fault in either one fails the case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT drag = motion_grid_drag_rect(s, kView, c.origin, c.to.x, c.to.y);
        const motion_cells cells = motion_grid_cells(s, kView, drag);
        EXPECT_EQ(std::vector<int>(
                      {cells.first_column, cells.end_column, cells.first_row, cells.end_row}),
                  std::vector<int>({c.cells.first_column, c.cells.end_column, c.cells.first_row,
                                    c.cells.end_row}));
    }
}

TEST(MotionGeometry, CellsAreSetClearedAndHit) {
    const motion_space s = motion_space_of(Grid(18, 22), false);
    motion_area area{};
    // Column n is bit n of the row's word, so columns 1 to 3 make 0xE. The end row 5 is exclusive
    // and stays empty. The last argument chooses between setting (false) and clearing (true).
    motion_grid_apply(area, {1, 4, 2, 5}, false);
    EXPECT_EQ(area.grid[2][0], 0xEu);
    EXPECT_EQ(area.grid[4][0], 0xEu);
    EXPECT_EQ(area.grid[5][0], 0u);
    EXPECT_TRUE(motion_grid_hit(s, kView, area, 464, 42));  // column 1, row 2: its start
    EXPECT_FALSE(motion_grid_hit(s, kView, area, 463, 42)); // column 0
    EXPECT_FALSE(motion_grid_hit(s, kView, area, 500, 42)); // column 4: its start, open end
    // Clearing column 2 takes bit 2 out of 0xE and leaves 0xA; the neighbouring columns must
    // survive.
    motion_grid_apply(area, {2, 3, 0, 18}, true);
    EXPECT_EQ(area.grid[3][0], 0xAu);
    motion_grid_select_all(area, s);
    // 22 columns fill the low 22 bits, 0x3FFFFF, and row 18 lies past the grid's 18 rows.
    EXPECT_EQ(area.grid[17][0], 0x3FFFFFu);
    EXPECT_EQ(area.grid[18][0], 0u);
    area.grid[30][0] = 1;
    motion_grid_clear_all(area, s);
    EXPECT_EQ(area.grid[17][0], 0u);
    EXPECT_EQ(area.grid[30][0], 1u); // past the grid's rows and the least 18
}

// Cells 8 x 8 on a 704 x 576 reference without a least size.
TEST(MotionGeometry, ZoneButtonsAddGrowingAreas) {
    // Each zone doubles the one before it, from an eighth of the reference (704 / 8 = 88, 576 / 8
    // = 72) up to the whole of it in zone 4.
    const motion_space s = motion_space_of(Areas(8), false);
    struct Case {
        int zone;
        int x2, y2;
    } const cases[] = {{1, 88, 72}, {2, 176, 144}, {3, 352, 288}, {4, 704, 576}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        const motion_area_rect a = motion_zone_area(s, c.zone);
        EXPECT_EQ(std::vector<int>({a.x1, a.y1, a.x2, a.y2}), std::vector<int>({0, 0, c.x2, c.y2}));
    }
    // With a least size the zones grow from it by cells.
    const motion_space least = motion_space_of(Areas(8, 40), false);
    // Zone 2 is 40 + 8 = 48 wide and zone 3 is 40 + 2 * 8 = 56 high: growth is by one cell per
    // zone here, not by doubling.
    EXPECT_EQ(motion_zone_area(least, 2).x2, 48);
    EXPECT_EQ(motion_zone_area(least, 3).y2, 56);
}

// The bands of an area at (100, 50)-(200, 150) with tolerance 6.
TEST(MotionGeometry, AreasOfferTheirHandlesByBand) {
    // The bands reach to both sides of an edge, and a point in two bands takes the corner. The
    // outer limit is open: 94 is exactly 6 left of 100 and 44 exactly 6 above 50, and neither gets
    // a handle. The result for no handle is -1.
    const RECT a{100, 50, 200, 150};
    struct Case {
        const char* name;
        int x, y;
        bool snapping;
        int handle;
    } const cases[] = {
        {"left edge", 102, 100, false, AREA_HANDLE_LEFT},
        {"top-left corner", 98, 52, false, AREA_HANDLE_LEFT_TOP},
        {"bottom-left corner", 103, 148, false, AREA_HANDLE_LEFT_BOTTOM},
        {"right edge", 199, 100, false, AREA_HANDLE_RIGHT},
        {"top-right corner", 201, 50, false, AREA_HANDLE_RIGHT_TOP},
        {"bottom-right corner", 197, 150, false, AREA_HANDLE_RIGHT_BOTTOM},
        {"top edge", 150, 47, false, AREA_HANDLE_TOP},
        {"bottom edge", 150, 153, false, AREA_HANDLE_BOTTOM},
        {"left of the left band", 94, 100, false, -1},
        {"inside, no snapping", 150, 100, false, -1},
        {"inside, snapping", 150, 100, true, AREA_HANDLE_MOVE},
        {"above the corner band", 102, 44, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(motion_area_handle(a, c.x, c.y, 6, c.snapping), c.handle);
    }
    EXPECT_EQ(motion_handle_cursor(AREA_HANDLE_MOVE), 4);
    EXPECT_EQ(motion_handle_cursor(AREA_HANDLE_LEFT), 7);
    EXPECT_EQ(motion_handle_cursor(AREA_HANDLE_BOTTOM), 8);
    EXPECT_EQ(motion_handle_cursor(AREA_HANDLE_RIGHT_BOTTOM), 5);
    EXPECT_EQ(motion_handle_cursor(AREA_HANDLE_LEFT_BOTTOM), 6);
}

// An area that was not touched goes back exactly, even where the view's
// scale would change its values; also in an area space that does not start
// at 0.
TEST(MotionGeometry, UntouchedAreasGoBackExactly) {
    struct Case {
        const char* name;
        motion_ability ability;
        motion_area_rect area;
        bool aligned;
    };
    // Here the shared fields are the least x and y of the area space, so positions have to be
    // taken relative to (64, 32) in both directions.
    motion_ability offset = Areas(0);
    offset.rows_or_xmin = 64;
    offset.columns_or_ymin = 32;
    const Case cases[] = {
        {"no cells", Areas(0), {7, 9, 333, 401, {}}, true},
        {"cells", Areas(8), {16, 8, 336, 400, {}}, false},
        {"an area space from (64, 32)", offset, {70, 40, 300, 300, {}}, true},
        {"reaching the space's far corner", Areas(0), {7, 9, 704, 576, {}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One view pixel spans about 2.67 reference units across, so x 7 cannot be recovered from
        // the view alone: pixel 2 gives 5.33 and pixel 3 gives 8. The original area is passed back
        // in so that untouched values can be kept.
        const motion_space s = motion_space_of(c.ability, false);
        RECT shown{};
        // A fatal check, because the rectangle used in the next step is only meaningful when the
        // area was shown.
        ASSERT_TRUE(motion_area_in_view(s, kView, c.area, 2, &shown));
        bool aligned = false;
        const motion_area_rect back = motion_area_from_view(s, kView, shown, c.area, &aligned);
        EXPECT_EQ(std::vector<int>({back.x1, back.y1, back.x2, back.y2}),
                  std::vector<int>({c.area.x1, c.area.y1, c.area.x2, c.area.y2}));
        // The flag comes back true without cells and false with them. It starts false here, so the
        // test of moved areas starts it true to prove that false is written as well.
        EXPECT_EQ(aligned, c.aligned);
    }
    // An area of no width is none.
    RECT shown{};
    EXPECT_FALSE(
        motion_area_in_view(motion_space_of(Areas(0), false), kView, {5, 5, 5, 90, {}}, 2, &shown));
}

TEST(MotionGeometry, MovedAreasTakeReferenceUnitsOnCells) {
    // The previous area is empty, so the result must come from the view rectangle and not from
    // kept values.
    const motion_space s = motion_space_of(Areas(8), false);
    bool aligned = true;
    // Moved to view (500, 60)-(560, 100) of the 264 x 200 view: 128, 115,
    // 288 and 230 of the 704 x 576 reference, each to the nearest 8-unit cell.
    const motion_area_rect a =
        motion_area_from_view(s, kView, RECT{500, 60, 560, 100}, motion_area_rect{}, &aligned);
    EXPECT_FALSE(aligned);
    // Rounding goes both ways: 115 is 14.4 cells and drops to 14 * 8 = 112, while 230 is 28.75
    // cells and rises to 29 * 8 = 232.
    EXPECT_EQ(std::vector<int>({a.x1, a.y1, a.x2, a.y2}), std::vector<int>({128, 112, 288, 232}));
}

} // namespace
