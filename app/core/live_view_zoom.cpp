// Digital zoom on the live view and inside playback, and the smart-search
// block grid laid over the playback picture.
#include <algorithm>
#include <cstring>

#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/playback_hooks.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"

namespace {

smart_search_state g_smart;
smart_search_command g_smart_command{};

constexpr int kZoomCursor = 19;

// The box starts 8 pixels left of zoom_region_bounds and 2 above it: 1432,808 against 1440,810 at
// 1920x1080. end_preview_zoom repaints this larger rectangle.
RECT ZoomBoxFor(int display) {
    int width = 0, height = 0;
    GetScreenExtentEx(display, &width, &height);
    return RECT{width * 3 / 4 - 8, height * 3 / 4 - 2, width, height};
}

// Moves [lo, lo + size) inside [min, max) without changing its size (a size
// above the span is cut to it).
void FitSpan(int32_t* lo, int32_t* hi, int size, int min, int max) {
    // The cut comes first because std::clamp needs max - size to be no less than min. In a span of
    // 1440 to 1920, a start of 1800 with size 200 moves back to 1720 and ends at 1920.
    size = std::min(size, max - min);
    int start = std::clamp(*lo, min, max - size);
    *lo = start;
    *hi = start + size;
}

void SetArrow() {
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}

// The cells a dragged rectangle covers: first and one-past-last column and
// row, clamped to the grid in use.
struct Cells {
    int firstColumn, endColumn, firstRow, endRow;
};
// Fails when a cell would be 0 pixels wide or high, which covers an empty rectangle as well as a
// grid without rows.
bool DraggedCells(int left, int top, int right, int bottom, Cells* out) {
    const int cw = (right - left) / kSmartColumns;
    const int rows = std::clamp(g_smart.rows, 0, kSmartMaxRows);
    const int ch = rows > 0 ? (bottom - top) / rows : 0;
    if (cw <= 0 || ch <= 0) return false;
    const smart_drag_state& d = g_smart.drag;
    auto ceilDiv = [](int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; };
    // The start is rounded down and the end up, so a cell that is only touched counts as covered.
    // With cells 32 wide, a drag from 40 to 100 past the left edge gives first column 1 and end
    // column 4: columns 1 to 3.
    out->firstColumn = std::max(0, (d.start_x - left) / cw);
    out->endColumn = std::min(ceilDiv(d.end_x - left, cw), kSmartColumns);
    out->firstRow = std::max(0, (d.start_y - top) / ch);
    out->endRow = std::min(ceilDiv(d.end_y - top, ch), rows);
    return true;
}

void ChangeDraggedCells(int left, int top, int right, int bottom, bool select) {
    Cells c;
    if (!g_smart.drag.active) return;
    // The drag is used up before the cells are worked out, so it is over even when the picture is
    // too small for a grid, and a second call for the same drag changes nothing.
    g_smart.drag.active = 0;
    g_smart.drag.count = 0;
    if (!DraggedCells(left, top, right, bottom, &c)) return;
    for (int row = c.firstRow; row < c.endRow; ++row)
        for (int column = c.firstColumn; column < c.endColumn; ++column) {
            // One bit per column, column 0 in the lowest; smart_grid_hit_test reads the same
            // layout.
            if (select)
                g_smart.grid.rows[row][0] |= 1u << column;
            else
                g_smart.grid.rows[row][0] &= ~(1u << column);
        }
}

// The row count follows the video standard, so a reset and the restore command both work it out
// again.
void SetSmartGeometry() {
    g_smart.image_width = 704;
    g_smart.image_height = is_video_standard(1) ? 480 : 576;
    g_smart.rows = g_smart.image_height / kSmartBlock;
    g_smart.columns = kSmartColumns;
}

} // namespace

smart_search_state& smart_search_values() {
    return g_smart;
}

smart_search_command& smart_search_command_record() {
    return g_smart_command;
}

RECT zoom_region_bounds(int width, int height) {
    return RECT{width * 3 / 4, height * 3 / 4, width, height};
}

// The drawn corners may come in any order; the region keeps the screen's
// aspect so the zoomed picture is not stretched, and it never leaves the
// overview box.
RECT fit_zoom_region(RECT r, int width, int height) {
    if (width <= 0 || height <= 0) return r;
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    const RECT bounds = zoom_region_bounds(width, height);
    const int maxW = bounds.right - bounds.left, maxH = bounds.bottom - bounds.top;
    int w = r.right - r.left, h = r.bottom - r.top;
    // The longer side drawn decides and the other is worked out from it. At 1920x1080 a 200x50
    // rectangle becomes 200x112, and a 50x200 one 355x200. A plain click, 0x0, takes the second
    // branch and gets the least height, 67, with a width of 119.
    if (w > h) {
        w = std::clamp(w, width / 16, maxW);
        h = static_cast<int>(int64_t{w} * height / width);
    } else {
        h = std::clamp(h, height / 16, maxH);
        w = static_cast<int>(int64_t{h} * width / height);
        // Rounding can push the width past the box when the screen size does not divide by 4: at
        // 1920x1081 the greatest height, 271, gives 481 against 480. The height is then worked out
        // again, since a cut in FitSpan alone would change the aspect.
        if (w > maxW) {
            w = maxW;
            h = static_cast<int>(int64_t{w} * height / width);
        }
    }
    FitSpan(&r.left, &r.right, w, bounds.left, bounds.right);
    FitSpan(&r.top, &r.bottom, h, bounds.top, bounds.bottom);
    return r;
}

RECT move_zoom_region(RECT r, int dx, int dy, int width, int height) {
    const RECT bounds = zoom_region_bounds(width, height);
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    FitSpan(&r.left, &r.right, r.right - r.left, bounds.left, bounds.right);
    FitSpan(&r.top, &r.bottom, r.bottom - r.top, bounds.top, bounds.bottom);
    return r;
}

extern "C" {

// Begins the zoom on the display's selected channel and does nothing when that channel is -2. The
// result is -1 in both cases and does not tell them apart.
int start_digital_zoom(int display) {
    live_view_state& s = live_view_state_of(display);
    if (s.selected_channel == -2) return -1;
    live_view_values().zoom_channel = s.selected_channel;
    s.zoom_box = ZoomBoxFor(display);
    // The region starts as the middle quarter of the picture.
    int width = 0, height = 0;
    GetScreenExtentEx(display, &width, &height);
    const RECT bounds = zoom_region_bounds(width, height);
    // Half the overview box in each direction, centred in it: at 1920x1080 the region is 240x135,
    // from 1560,877 to 1800,1012.
    const int w = (bounds.right - bounds.left) / 2, h = (bounds.bottom - bounds.top) / 2;
    live_view_drag().zoom_region = RECT{bounds.left + w / 2, bounds.top + h / 2,
                                        bounds.left + w / 2 + w, bounds.top + h / 2 + h};
    set_preview_mode(display, PREVIEW_MODE_ZOOM);
    set_idle_close_allowed(display, 0);
    return -1;
}

void end_preview_zoom(int display, HWND window) {
    const RECT box = live_view_state_of(display).zoom_box;
    PrevInvalidateRect(window, &box, TRUE);
    set_preview_mode(display, PREVIEW_MODE_LIVE);
    set_idle_close_allowed(display, 1);
    SetArrow();
    const HWND exitWindow = zoomexit_window(display);
    if (IsWindow(exitWindow)) {
        // Hidden at once, because the close is only posted and gets handled after this function
        // has returned.
        ShowWindow(exitWindow, SW_HIDE);
        PostMessage(exitWindow, WMSG_CLOSE, 0, 0);
    }
}

void end_playback_zoom(int display, HWND window) {
    SetArrow();
    PrevInvalidateRect(window, nullptr, TRUE);
    const HWND exitWindow = zoomexit_window(display);
    if (IsWindow(exitWindow)) {
        ShowWindow(exitWindow, SW_HIDE);
        PostMessage(exitWindow, WMSG_CLOSE, 0, 0);
    }
    area_playback().show_window(display, 1);
    area_playback().set_video_area(display, 0);
}

void show_zoom_order_hint(int display, HWND window, int pane) {
    area_playback().set_zoom_pane(display, pane);
    live_view_state_of(display).zoom_box = ZoomBoxFor(display);
    SetArrow();
    show_msg_box(window, "playback", "zoomin_err_order", MSGBOX_ICON_INFO);
    SetCursorEx(GetSystemCursor(kZoomCursor), FALSE);
}

int smart_grid_hit_test(int x, int y, int left, int top, int right, int bottom) {
    const int rows = std::clamp(g_smart.rows, 0, kSmartMaxRows);
    const int cw = (right - left) / kSmartColumns;
    const int ch = rows > 0 ? (bottom - top) / rows : 0;
    if (cw <= 0 || ch <= 0) return 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < kSmartColumns; ++column) {
            // Clear cells never hit: the answer is whether the point lies on a selected cell. With
            // left at 100 and cells 32 wide, column 2 takes x from 164 to 195.
            if (!(g_smart.grid.rows[row][0] >> column & 1u)) continue;
            const int cl = left + column * cw, ct = top + row * ch;
            if (x >= cl && x < cl + cw && y >= ct && y < ct + ch) return 1;
        }
    return 0;
}

void smart_grid_select_rect(int left, int top, int right, int bottom) {
    ChangeDraggedCells(left, top, right, bottom, true);
}

void smart_grid_clear_rect(int left, int top, int right, int bottom) {
    ChangeDraggedCells(left, top, right, bottom, false);
}

void smart_grid_select_all(void) {
    g_smart.drag = smart_drag_state{};
    const int rows = std::clamp(g_smart.rows, 0, kSmartMaxRows);
    for (int row = 0; row < rows; ++row)
        g_smart.grid.rows[row][0] = kSmartRowAll;
    g_smart.area_drawing = 0;
    // The saved copy is the grid that kSmartCmdRestoreGrid puts back.
    g_smart.grid_saved = g_smart.grid;
}

// Clears the drag, areas, grid and figures but leaves grid_saved alone, so a restore command after
// a reset still brings the saved grid back.
void reset_smart_search_state(void) {
    SetSmartGeometry();
    g_smart.area_drawing = 0;
    g_smart.drawing_state = 0;
    g_smart.area_rect[0] = g_smart.area_rect[1] = RECT{0, 0, 0, 0};
    g_smart.drag = smart_drag_state{};
    g_smart.repaint_marker = 1;
    g_smart.grid = smart_grid_state{};
    std::memset(g_smart.figures, 0, sizeof g_smart.figures);
}

void smart_grid_command(HWND window) {
    (void)window;
    const smart_search_command& cmd = g_smart_command;
    if (cmd.command == kSmartCmdRestoreGrid) {
        SetSmartGeometry();
        g_smart.drag = smart_drag_state{};
        g_smart.area_rect[0] = RECT{0, 0, 0, 0};
        g_smart.area_drawing = 0;
        g_smart.repaint_marker = 1;
        g_smart.grid = g_smart.grid_saved;
    } else if (cmd.command == kSmartCmdRuleFigure) {
        // One slot for line rules and one for everything else, so a new figure overwrites the
        // earlier one of its sort.
        smart_figure& slot = g_smart.figures[cmd.rule_type == kSmartRuleLine ? 1 : 0];
        slot.value = cmd.rule_value;
        int width = 0, height = 0;
        GetScreenExtentEx(CurrentDisplayIndex, &width, &height);
        for (int i = 0; i < kSmartFigurePoints; ++i) {
            // Out-of-range fractions would wrap the 16-bit coordinates.
            const float fx = std::clamp(cmd.points[i][0], 0.0f, 1.0f);
            const float fy = std::clamp(cmd.points[i][1], 0.0f, 1.0f);
            slot.points[i].x = static_cast<int16_t>(fx * static_cast<float>(width));
            slot.points[i].y = static_cast<int16_t>(fy * static_cast<float>(height));
        }
    }
}

} // extern "C"
