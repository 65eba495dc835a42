// The area editor of the tamper and privacy pages: where a point takes hold
// of a rectangle, which cells a grid drag covers, the rectangles' default
// sizes, and regions that go to the view and back keeping what still fits.
#include "app/camera/area_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/common/area_rect.h"
#include "ov/sysres.h"

namespace {

// Four zones, as the privacy page has them.
const area_editor_page kZones{
    .section = "privacyset",
    .max_rectangles = kAreaMaxRectangles,
    .union_offset = 0,
    .colours = {SYSPIXEL_YELLOW, SYSPIXEL_GREEN, 9, SYSPIXEL_LIGHT_GRAY},
    .fill_id = 1,
    .clear_id = 2,
    .area_id = 3,
    .zone_first_id = 4,
    .combo_id = 8,
    .needs_feature = false,
};

// The main output's view of a page: 232 x 192 at the page's origin, so
// that 22 columns are 10 pixels wide.
constexpr RECT kView{0, 0, 232, 192};

area_ability Grid(int rows, int cols) {
    area_ability a{};
    a.mode = SIM_AREA_MODE_GRID;
    a.rows_or_min_x = static_cast<uint16_t>(rows);
    a.cols_or_min_y = static_cast<uint16_t>(cols);
    return a;
}

area_ability Rectangles(int count, int cell = 0) {
    area_ability a{};
    a.area_count = static_cast<uint16_t>(count);
    a.ref_width = 704;
    a.ref_height = 576;
    a.max_x = 704;
    a.max_y = 576;
    a.cell_width = a.cell_height = static_cast<uint16_t>(cell);
    return a;
}

uint32_t RowWord(const std::vector<uint8_t>& u, int row) {
    uint32_t w;
    std::memcpy(&w, u.data() + row * 12, sizeof w);
    return w;
}

area_entry EntryOf(const std::vector<uint8_t>& u, int i) {
    area_entry e;
    std::memcpy(&e, u.data() + i * sizeof e, sizeof e);
    return e;
}

void SetEntry(std::vector<uint8_t>& u, int i, area_entry e) {
    std::memcpy(u.data() + i * sizeof e, &e, sizeof e);
}

TEST(AreaHitTest, EdgesCornersAndTheInside) {
    // 100 x 80 at (100, 100); a press tolerance of 8.
    const RECT r{100, 100, 200, 180};
    struct Case {
        const char* name;
        POINT p;
        bool press;
        bool snapping;
        int handle;
        int cursor;
    } const cases[] = {
        {"left edge", {100, 140}, true, false, AREA_HANDLE_LEFT, 7},
        {"bottom-left corner", {101, 178}, true, false, AREA_HANDLE_LEFT_BOTTOM, 6},
        {"top-left corner", {99, 102}, true, false, AREA_HANDLE_LEFT_TOP, 5},
        {"right edge", {200, 140}, true, false, AREA_HANDLE_RIGHT, 7},
        {"bottom-right corner", {199, 179}, true, false, AREA_HANDLE_RIGHT_BOTTOM, 5},
        {"top-right corner", {201, 101}, true, false, AREA_HANDLE_RIGHT_TOP, 6},
        {"top edge", {150, 98}, true, false, AREA_HANDLE_TOP, 8},
        {"bottom edge", {150, 182}, true, false, AREA_HANDLE_BOTTOM, 8},
        {"inside on a grid", {150, 140}, true, true, AREA_HANDLE_MOVE, 4},
        {"inside hovering on a grid", {150, 140}, false, true, AREA_HANDLE_MOVE, 4},
        {"inside without a grid", {150, 140}, true, false, 0, 0},
        // The left band is tried first: below the corner it is no hit,
        // although the point is in the bottom band too.
        {"left band below the corner", {100, 185}, true, false, 0, 0},
        {"outside", {50, 50}, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const area_hit hit = area_hit_test(r, c.p, 8, c.press, c.snapping);
        EXPECT_EQ(hit.handle, c.handle);
        EXPECT_EQ(hit.cursor, c.cursor);
    }
}

TEST(AreaHitTest, HoveringUsesItsSmallerTolerance) {
    // 5 pixels from the left edge: a press (tolerance 8) takes the edge,
    // hovering (tolerance 5) sees the inside.
    const RECT r{100, 100, 200, 180};
    EXPECT_EQ(area_hit_test(r, POINT{105, 140}, 8, true, true).handle, AREA_HANDLE_LEFT);
    EXPECT_EQ(area_hit_test(r, POINT{105, 140}, 5, false, true).handle, 0);
    EXPECT_EQ(area_hit_test(r, POINT{106, 140}, 5, false, true).handle, AREA_HANDLE_MOVE);
}

TEST(AreaHitTest, ANarrowRectangleTakesItsLeftCornersFromTheTopAndBottomBands) {
    // No wider than the tolerance: right of it, on the line x = left + e,
    // the top and bottom bands hold its left corners.
    const RECT r{100, 100, 100, 180};
    EXPECT_EQ(area_hit_test(r, POINT{108, 100}, 8, true, false).handle, AREA_HANDLE_LEFT_TOP);
    EXPECT_EQ(area_hit_test(r, POINT{108, 180}, 8, true, false).handle, AREA_HANDLE_LEFT_BOTTOM);
}

class AreaGrid : public ::testing::Test {
  protected:
    AreaGrid() : editor(kZones), record(kAreaUnionSize, 0) {
        editor.init_view(kView, false);
        editor.set_channel(Grid(0, 0), record.data()); // 22 x 18, the defaults
    }
    void Drag(POINT from, POINT to) {
        ASSERT_TRUE(editor.grid_press(from));
        editor.grid_move(to);
        editor.grid_release(record.data());
    }
    area_editor editor;
    std::vector<uint8_t> record;
};

TEST_F(AreaGrid, TheLastColumnAndRowTakeWhatIsLeftRoundedDownToEven) {
    EXPECT_EQ(editor.grid_cell(0, 0).right, 10);
    const RECT last = editor.grid_cell(17, 21);
    EXPECT_EQ(last.left, 210);
    EXPECT_EQ(last.right - last.left, 20); // 232 - 1 - 210 = 21
    EXPECT_EQ(last.top, 170);
    EXPECT_EQ(last.bottom - last.top, 20);
}

TEST_F(AreaGrid, ADragCoversTheCellsToTheCeilingOfItsEnd) {
    struct Case {
        const char* name;
        POINT from, to;
        area_cells cells;
    } const cases[] = {
        {"inside", {12, 12}, {31, 21}, {1, 3, 1, 4}},
        {"backwards", {31, 21}, {12, 12}, {1, 3, 1, 4}},
        // Right of the last full cell: to the view's edge, cells 22 and 23.
        {"past the last full cell", {5, 5}, {231, 15}, {0, 2, 0, 24}},
        // Starting right of every cell: the last column alone.
        {"start beyond the columns", {231, 5}, {232, 5}, {0, 1, 21, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(editor.grid_press(c.from));
        editor.grid_move(c.to);
        const area_cells k = editor.grid_drag_cells();
        EXPECT_EQ(k.r0, c.cells.r0);
        EXPECT_EQ(k.r1, c.cells.r1);
        EXPECT_EQ(k.c0, c.cells.c0);
        EXPECT_EQ(k.c1, c.cells.c1);
        editor.stop_drag();
    }
}

TEST_F(AreaGrid, ADragSetsCellsInBothGridsAndOneFromASetCellClearsThem) {
    Drag({12, 12}, {31, 21});
    EXPECT_EQ(RowWord(record, 1), 0xEu);
    EXPECT_EQ(RowWord(record, 2), 0xEu);
    EXPECT_TRUE(editor.grid_hit(15, 15));
    Drag({25, 15}, {25, 15}); // one set cell
    EXPECT_EQ(RowWord(record, 1), 0xAu);
    EXPECT_FALSE(editor.grid_hit(25, 15));
    Drag({5, 5}, {231, 15});
    EXPECT_EQ(RowWord(record, 0), 0xFFFFFFu); // bits 22 and 23 too
}

TEST_F(AreaGrid, ADevicesGridIsCutToWhatTheRecordStores) {
    editor.set_channel(Grid(100, 40), record.data());
    EXPECT_EQ(editor.rows(), kAreaGridMaxRows);
    EXPECT_EQ(editor.columns(), kAreaGridMaxColumns);
    // 7-pixel cells: a drag to the edge ends at column 34, clamped to 32.
    ASSERT_TRUE(editor.grid_press(POINT{0, 0}));
    editor.grid_move(POINT{232, 2});
    EXPECT_EQ(editor.grid_drag_cells().c1, kAreaGridMaxColumns);
    editor.grid_release(record.data());
    EXPECT_EQ(RowWord(record, 0), 0xFFFFFFFFu);
    editor.grid_fill(record.data());
    EXPECT_EQ(RowWord(record, 63), 0xFFFFFFFFu);
}

TEST_F(AreaGrid, FullScreenFillsExactlyTheColumnsAndClearTakesAtLeast18Rows) {
    editor.set_channel(Grid(10, 12), record.data());
    editor.grid_fill(record.data());
    EXPECT_EQ(RowWord(record, 9), 0xFFFu);
    EXPECT_EQ(RowWord(record, 10), 0u);
    const std::vector<uint8_t> row17{1, 0, 0, 0};
    std::memcpy(record.data() + 17 * 12, row17.data(), row17.size());
    editor.set_channel(Grid(10, 12), record.data());
    editor.grid_clear(record.data());
    EXPECT_EQ(RowWord(record, 17), 0u);
}

TEST(AreaGridView, AViewWithoutCellsTakesNoPress) {
    area_editor editor(kZones);
    std::vector<uint8_t> record(kAreaUnionSize, 0);
    editor.init_view(RECT{0, 0, 0, 0}, false);
    editor.set_channel(Grid(0, 0), record.data());
    EXPECT_FALSE(editor.grid_press(POINT{0, 0}));
    EXPECT_FALSE(editor.dragging());
}

TEST(AreaGridView, MovesRepaintOnlyAtEvenPositions) {
    area_editor editor(kZones);
    std::vector<uint8_t> record(kAreaUnionSize, 0);
    editor.init_view(kView, false);
    editor.set_channel(Grid(0, 0), record.data());
    ASSERT_TRUE(editor.grid_press(POINT{0, 0}));
    int repaints = 0;
    for (int i = 1; i <= 100; ++i)
        repaints += editor.grid_move(POINT{i, i}) ? 1 : 0;
    EXPECT_LE(repaints, 51);
    // The idle pass catches up once with the last position.
    EXPECT_TRUE(editor.take_pending());
    EXPECT_FALSE(editor.take_pending());
}

class AreaRectangles : public ::testing::Test {
  protected:
    AreaRectangles() : editor(kZones), record(kAreaUnionSize, 0) {
        // 264 x 200, the main output's video size, over a 704 x 576 picture.
        editor.init_view(RECT{0, 0, 264, 200}, false);
    }
    area_editor editor;
    std::vector<uint8_t> record;
};

TEST_F(AreaRectangles, TheAllZeroAbilityHandlesNoRectangle) {
    editor.set_channel(area_ability{}, record.data());
    EXPECT_FALSE(editor.grid_mode());
    EXPECT_EQ(editor.rectangles(), 0);
    EXPECT_FALSE(editor.snapping());
}

TEST_F(AreaRectangles, AStoredCoordinateThatStillProjectsIsKept) {
    SetEntry(record, 0, area_entry{100, 50, 300, 250, 7});
    editor.set_channel(Rectangles(1), record.data());
    editor.project(record.data(), 0);
    ASSERT_TRUE(editor.shown(0).drawn);
    EXPECT_EQ(editor.shown(0).rect.left, 37); // 100 x 264 / 704 = 37.5
    EXPECT_EQ(editor.shown(0).rect.bottom, 86);
    editor.collect(record.data(), 1);
    area_entry e = EntryOf(record, 0);
    // Scaled back, 37 would give 98: the stored 100 still projects onto it.
    EXPECT_EQ(e.left, 100);
    EXPECT_EQ(e.top, 50);
    EXPECT_EQ(e.right, 300);
    EXPECT_EQ(e.bottom, 250);
    EXPECT_EQ(e.reserved, 7u); // left alone while the entry is set
}

TEST_F(AreaRectangles, ARectangleDrawnAndResizedIsStoredInReferenceUnits) {
    editor.set_channel(Rectangles(2), record.data());
    editor.project(record.data(), 0);
    int cursor = 0;
    ASSERT_TRUE(editor.rect_press(POINT{66, 50}, 8));
    editor.rect_move(POINT{132, 100}, 5, &cursor);
    editor.rect_release();
    ASSERT_TRUE(editor.shown(0).drawn);
    editor.collect(record.data(), 1);
    area_entry e = EntryOf(record, 0);
    EXPECT_EQ(e.left, 176); // 66 x 704 / 264
    EXPECT_EQ(e.top, 144);  // 50 x 576 / 200
    EXPECT_EQ(e.right, 352);
    EXPECT_EQ(e.bottom, 288);
    // Its right edge dragged to 200: only the right changes.
    ASSERT_TRUE(editor.rect_press(POINT{132, 75}, 8));
    EXPECT_EQ(editor.handle(), AREA_HANDLE_RIGHT);
    editor.rect_move(POINT{200, 75}, 5, &cursor);
    editor.rect_release();
    editor.collect(record.data(), 1);
    e = EntryOf(record, 0);
    EXPECT_EQ(e.left, 176);
    EXPECT_EQ(e.right, 533); // 200 x 704 / 264
    // The second rectangle, never drawn, is stored empty.
    EXPECT_EQ(EntryOf(record, 1).right, 0);
}

TEST_F(AreaRectangles, AClickWithoutADragClearsItsTarget) {
    SetEntry(record, 0, area_entry{100, 50, 300, 250, 7});
    editor.set_channel(Rectangles(1), record.data());
    editor.project(record.data(), 0);
    ASSERT_TRUE(editor.shown(0).drawn);
    // Inside the rectangle without a grid: a new one starts, which finds no
    // free entry.
    ASSERT_TRUE(editor.rect_press(POINT{66, 50}, 8));
    editor.rect_release();
    EXPECT_TRUE(editor.shown(0).drawn);
    // Its corner taken and let go: the drag rectangle is its own, kept.
    ASSERT_TRUE(editor.rect_press(POINT{37, 17}, 8));
    EXPECT_EQ(editor.handle(), AREA_HANDLE_LEFT_TOP);
    editor.rect_release();
    EXPECT_TRUE(editor.shown(0).drawn);
    // A click outside it once it is gone: a drag of no size, nothing drawn.
    editor.clear_rects(record.data());
    ASSERT_TRUE(editor.rect_press(POINT{200, 150}, 8));
    editor.rect_release();
    EXPECT_FALSE(editor.shown(0).drawn);
    EXPECT_EQ(EntryOf(record, 0).reserved, 0u); // cleared whole
}

TEST_F(AreaRectangles, AddButtonsGiveEachZoneItsDefaultSize) {
    struct Case {
        const char* name;
        int cell_w, cell_h, min_w;
        int zone;
        area_entry want;
    } const cases[] = {
        {"zone 1 in 16-unit cells", 16, 16, 0, 1, {0, 0, 80, 64, 0}},
        {"zone 2 in 16-unit cells", 16, 16, 0, 2, {0, 0, 176, 144, 0}},
        {"zone 3 in 16-unit cells", 16, 16, 0, 3, {0, 0, 352, 288, 0}},
        {"zone 4 is the whole picture", 16, 16, 0, 4, {0, 0, 704, 576, 0}},
        {"zone 2 from a minimum width", 16, 16, 64, 2, {0, 0, 80, 144, 0}},
        // No cell height: an eighth of the picture's height.
        {"zone 1 without a cell height", 16, 0, 0, 1, {0, 0, 80, 72, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> u(kAreaUnionSize, 0);
        area_ability a = Rectangles(4);
        a.cell_width = static_cast<uint16_t>(c.cell_w);
        a.cell_height = static_cast<uint16_t>(c.cell_h);
        a.min_width = static_cast<uint16_t>(c.min_w);
        editor.set_channel(a, u.data());
        editor.toggle_rect(u.data(), c.zone);
        const area_entry e = EntryOf(u, c.zone - 1);
        EXPECT_EQ(e.right, c.want.right);
        EXPECT_EQ(e.bottom, c.want.bottom);
        EXPECT_TRUE(editor.shown(c.zone - 1).drawn);
        // Pressed again, the zone goes.
        editor.toggle_rect(u.data(), c.zone);
        EXPECT_EQ(EntryOf(u, c.zone - 1).right, 0);
        EXPECT_FALSE(editor.shown(c.zone - 1).drawn);
    }
}

TEST_F(AreaRectangles, OnASnappingGridAStoredRectangleIsSnappedToCells) {
    SetEntry(record, 0, area_entry{100, 50, 300, 250, 0});
    editor.set_channel(Rectangles(1, 16), record.data());
    editor.project(record.data(), 0);
    editor.collect(record.data(), 1);
    const area_entry e = EntryOf(record, 0);
    EXPECT_EQ(e.left % 16, 0);
    EXPECT_EQ(e.top % 16, 0);
    EXPECT_EQ(e.right % 16, 0);
    EXPECT_EQ(e.bottom % 16, 0);
}

} // namespace
