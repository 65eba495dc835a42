// Pane geometry, the quick menu's place, the digital zoom region and the
// smart-search grid of the live view.
#include <gtest/gtest.h>

#include "app/core/live_view_panes.h"
#include "live_view_fixture.h"
#include "ov/resource.h"

// Found by argument lookup for the global RECT.
static bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

using live_view_test::LiveViewTest;

TEST(PaneGeometry, GridPanesTakeTheLastColumnAndRowSizes) {
    struct Case {
        int index, n;
        RECT want;
    } const cases[] = {
        {0, 4, {0, 0, 256, 192}},       {5, 4, {256, 192, 512, 384}},
        {3, 4, {768, 0, 1020, 192}},    // last column: width W
        {12, 4, {0, 576, 256, 766}},    // last row: height H
        {15, 4, {768, 576, 1020, 766}}, // both
    };
    for (const Case& c : cases) {
        RECT rc{-1, -1, -1, -1};
        compute_grid_pane_rect(c.index, &rc, c.n, 256, 192, 252, 190);
        EXPECT_EQ(rc, c.want) << c.index;
    }
    RECT untouched{7, 7, 7, 7};
    compute_grid_pane_rect(3, &untouched, 0, 256, 192, 252, 190);
    EXPECT_EQ(untouched, (RECT{7, 7, 7, 7}));
    compute_grid_pane_rect(3, nullptr, 4, 256, 192, 252, 190); // no crash
}

TEST(PaneGeometry, LayoutsPlaceTheirBigPanesAndMapTheRestToGridCells) {
    const int w = 100, h = 80;
    auto cell = [&](int index, int n) {
        RECT rc{};
        compute_grid_pane_rect(index, &rc, n, w, h, w, h);
        return rc;
    };
    struct Case {
        int layout, pane, n;
        RECT want;
    } const cases[] = {
        {6, 0, 3, {0, 0, 2 * w, 2 * h}},
        {6, 1, 3, cell(2, 3)},
        {6, 4, 3, cell(7, 3)},
        {8, 0, 4, {0, 0, 3 * w, 3 * h}},
        {8, 2, 4, cell(7, 4)}, // row 1, column 3
        {8, 7, 4, cell(15, 4)},
        {32, 1, 7, {2 * w, 0, 4 * w, 2 * h}},
        {32, 9, 7, {2 * w, 2 * h, 5 * w, 5 * h}},
        {32, 3, 7, cell(5, 7)},
        {32, 6, 7, cell(12, 7)},
        {32, 11, 7, cell(20, 7)},
        {32, 13, 7, cell(27, 7)},
        {32, 20, 7, cell(37, 7)},
        {4, 3, 2, cell(3, 2)},
    };
    for (const Case& c : cases) {
        RECT rc{-1, -1, -1, -1};
        compute_layout_pane_rect(c.layout, c.pane, c.n, w, h, w, h, &rc);
        EXPECT_EQ(rc, c.want) << "layout " << c.layout << " pane " << c.pane;
    }
    RECT single{5, 5, 5, 5};
    compute_layout_pane_rect(1, 0, 1, w, h, w, h, &single);
    EXPECT_EQ(single, (RECT{5, 5, 5, 5}));
}

TEST_F(LiveViewTest, PlaybackPanesUnderThePointerFollowTheGrid) {
    struct Case {
        int count, x, y, want;
    } const cases[] = {
        {1, 900, 700, 1}, {2, 512, 384, 1},  // the middle line belongs to the left pane
        {2, 513, 384, 2}, {2, 300, 100, -1}, // above the band
        {4, 512, 100, 1},                    // vertical border: left pane
        {4, 100, 384, 3},                    // horizontal border: lower pane
        {4, 600, 500, 4}, {9, 1000, 700, 9}, {16, 300, 200, 6}, {17, 10, 10, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playback_pane_at_point(2, c.count, c.x, c.y), c.want)
            << c.count << " at " << c.x << "," << c.y;
}

// The one pane fills the screen: the bar that would straddle its top edge
// stays on screen at the top.
TEST_F(LiveViewTest, TheQuickMenuStraddlesThePaneTopAndStaysOnScreen) {
    RECT pane{}, menu{};
    ASSERT_EQ(compute_left_menu_rect(&pane, &menu), 0);
    EXPECT_EQ(pane, (RECT{0, 0, 1024, 768}));
    ControlResource* r = nullptr;
    ASSERT_EQ(GetControlResource("leftmenu", "leftmenu_rect", &r), 1);
    EXPECT_EQ(menu.right - menu.left, r->w);
    EXPECT_EQ(menu.left, (1024 - r->w) / 2);
    EXPECT_EQ(menu.top, 0);
    EXPECT_EQ(menu.bottom - menu.top, r->h);
    EXPECT_EQ(compute_left_menu_rect(nullptr, &menu), -1);
    EXPECT_EQ(compute_left_menu_rect(&pane, nullptr), 0);
}

TEST_F(LiveViewTest, SelectionFieldsChangeOnlyForTheTwoDisplays) {
    set_selected_channel(5, 2);
    set_selected_channel(9, 1);
    set_selected_channel(7, 0); // neither display: nothing
    EXPECT_EQ(get_selected_channel(2), 5);
    EXPECT_EQ(get_selected_channel(1), 9);
    EXPECT_EQ(get_selected_channel(0), -2);
    set_quick_menu_pane(3, 3);
    EXPECT_EQ(live_view_state_of(2).quick_menu_pane, 0);
}

// ---- Digital zoom.

TEST_F(LiveViewTest, DigitalZoomNeedsAChannelAndTakesTheOverviewBox) {
    EXPECT_EQ(start_digital_zoom(2), -1);
    EXPECT_EQ(get_preview_mode(2), PREVIEW_MODE_LIVE);
    set_selected_channel(3, 2);
    start_digital_zoom(2);
    EXPECT_EQ(get_preview_mode(2), PREVIEW_MODE_ZOOM);
    EXPECT_EQ(get_idle_close_flag(2), 0);
    EXPECT_EQ(live_view_values().zoom_channel, 3);
    RECT box{};
    get_zoom_box(2, &box);
    EXPECT_EQ(box, (RECT{760, 574, 1024, 768}));
    end_preview_zoom(2, GetPreviewWindow(2));
    EXPECT_EQ(get_preview_mode(2), PREVIEW_MODE_LIVE);
    EXPECT_EQ(get_idle_close_flag(2), 1);
}

TEST(ZoomRegion, KeepsTheScreenAspectAndStaysInTheOverviewArea) {
    const RECT bounds = zoom_region_bounds(1024, 768);
    EXPECT_EQ(bounds, (RECT{768, 576, 1024, 768}));
    struct Case {
        RECT drawn;
        RECT want;
    } const cases[] = {
        // Drawn backwards and wide: width kept, height from the aspect.
        {{960, 700, 800, 650}, {800, 648, 960, 768}},
        // A tiny box grows to 1/16 of the screen.
        {{800, 600, 802, 601}, {800, 600, 864, 648}},
        // Tall: height kept, width from the aspect.
        {{800, 600, 810, 680}, {800, 600, 906, 680}},
        // Past the right and bottom edges: moved back inside, size kept.
        {{1000, 740, 1100, 760}, {924, 693, 1024, 768}},
        // Left of and above the area: moved in.
        {{100, 100, 200, 150}, {768, 576, 868, 651}},
        // Larger than the area: the whole area.
        {{0, 0, 1024, 700}, {768, 576, 1024, 768}},
    };
    for (const Case& c : cases) {
        const RECT got = fit_zoom_region(c.drawn, 1024, 768);
        SCOPED_TRACE(testing::Message() << c.drawn);
        EXPECT_GE(got.left, bounds.left);
        EXPECT_GE(got.top, bounds.top);
        EXPECT_LE(got.right, bounds.right);
        EXPECT_LE(got.bottom, bounds.bottom);
        // 4:3 up to the integer division.
        EXPECT_NEAR((got.right - got.left) * 3, (got.bottom - got.top) * 4, 4);
        EXPECT_EQ(got, c.want);
    }
}

TEST(ZoomRegion, MovingKeepsItsSizeInsideTheArea) {
    const RECT start{800, 600, 900, 675};
    EXPECT_EQ(move_zoom_region(start, 10, 20, 1024, 768), (RECT{810, 620, 910, 695}));
    EXPECT_EQ(move_zoom_region(start, 500, 500, 1024, 768), (RECT{924, 693, 1024, 768}));
    EXPECT_EQ(move_zoom_region(start, -500, -500, 1024, 768), (RECT{768, 576, 868, 651}));
}

// ---- Smart-search grid.

class SmartGridTest : public LiveViewTest {
  protected:
    void SetUp() override {
        LiveViewTest::SetUp();
        reset_smart_search_state();
    }
    void Drag(int x0, int y0, int x1, int y1) {
        smart_search_values().drag = smart_drag_state{1, 1, x0, y0, x1, y1};
    }
    uint32_t Row(int row) const { return smart_search_values().grid.rows[row][0]; }
};

TEST_F(SmartGridTest, ADragSelectsTheCoveredBlocksUpToTheLastColumnAndRow) {
    const smart_search_state& s = smart_search_values();
    ASSERT_EQ(s.rows, 18); // PAL
    // A 704 x 576 area: blocks of 32 x 32.
    Drag(40, 40, 100, 70); // columns 1..3, rows 1..2
    smart_grid_select_rect(0, 0, 704, 576);
    EXPECT_EQ(s.drag.active, 0);
    EXPECT_EQ(Row(0), 0u);
    EXPECT_EQ(Row(1), 0xEu);
    EXPECT_EQ(Row(2), 0xEu);
    EXPECT_EQ(Row(3), 0u);
    EXPECT_EQ(smart_grid_hit_test(70, 70, 0, 0, 704, 576), 1);
    EXPECT_EQ(smart_grid_hit_test(10, 10, 0, 0, 704, 576), 0);
    EXPECT_EQ(smart_grid_hit_test(128, 40, 0, 0, 704, 576), 0); // right edge exclusive

    // Past the right and bottom edges: up to the last column and row only.
    Drag(680, 560, 2000, 2000);
    smart_grid_select_rect(0, 0, 704, 576);
    EXPECT_EQ(Row(17), 1u << 21);
    Drag(0, 0, 2000, 2000);
    smart_grid_clear_rect(0, 0, 704, 576);
    for (int row = 0; row < kSmartMaxRows; ++row)
        EXPECT_EQ(Row(row), 0u) << row;

    // Nothing without an active drag.
    smart_grid_select_rect(0, 0, 704, 576);
    EXPECT_EQ(Row(0), 0u);
}

TEST_F(SmartGridTest, SelectAllOnNtscSetsFifteenRowsOfTwentyTwoAndSavesThem) {
    smart_search_values().rows = 15;
    smart_grid_select_all();
    const smart_search_state& s = smart_search_values();
    for (int row = 0; row < 18; ++row)
        EXPECT_EQ(Row(row), row < 15 ? 0x3FFFFFu : 0u) << row;
    EXPECT_EQ(s.grid_saved.rows[14][0], 0x3FFFFFu);
    // The restore command brings the saved grid back.
    smart_search_values().grid = smart_grid_state{};
    smart_search_command_record().command = kSmartCmdRestoreGrid;
    smart_grid_command(HWND_NULL);
    EXPECT_EQ(Row(0), 0x3FFFFFu);
}

TEST_F(SmartGridTest, RuleFiguresBecomeScreenPointsInTheirSlot) {
    smart_search_command& cmd = smart_search_command_record();
    cmd.command = kSmartCmdRuleFigure;
    cmd.rule_type = kSmartRuleLine;
    cmd.rule_value = 42;
    cmd.points[0][0] = 0.5f;
    cmd.points[0][1] = 0.25f;
    cmd.points[1][0] = 3.0f; // out of range: held at the edge
    cmd.points[1][1] = -1.0f;
    smart_grid_command(HWND_NULL);
    const smart_figure& line = smart_search_values().figures[1];
    EXPECT_EQ(line.value, 42);
    EXPECT_EQ(line.points[0].x, 512);
    EXPECT_EQ(line.points[0].y, 192);
    EXPECT_EQ(line.points[1].x, 1024);
    EXPECT_EQ(line.points[1].y, 0);
    EXPECT_EQ(smart_search_values().figures[0].value, 0);
}

} // namespace
