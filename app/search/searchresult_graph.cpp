// The record-file result window's thumbnail tab: one page of found files as
// a grid of first frames with a caption and a check box each, a cursor frame
// on the selected cell, and the page bar, preview and transport the list tab
// has too. The pictures load behind on the loader's worker (when a task
// starter runs one; the simulated recorder's starts nothing, so cells stay
// without picture) and reach the page only as ready slots of its block.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/dates.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/common/window_tail.h"
#include "app/core/live_view.h"
#include "app/core/video_area.h"
#include "app/search/record_files.h"
#include "app/search/result_bar.h"
#include "app/search/result_controls.h"
#include "app/search/searchresult_window.h"
#include "app/search/thumb_grid.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr int kCaptionSize = 32;
// The palette entry of this window's cursor frame.
constexpr int kCursorPen = 14;

constexpr thumb_grid_style kStyle{.section = "searchresult",
                                  .caption_height = 18,
                                  .caption_ex_style = WEXSTYLE_TRANSPARENT,
                                  .cursor_pen = kCursorPen,
                                  .cursor_inset = 0,
                                  .arrows_enter = true};

// The state of the tab, of which there is one at a time. The page handle tells whether it is open,
// and late messages are checked against it.
struct Tab {
    HWND page = HWND_INVALID;
    thumb_grid grid;
    // The files of the page being shown, for the cells' captions.
    std::vector<record_file_entry> entries;
    // How many entries were really read. The vector is sized for a full grid, so entries from this
    // index on hold nothing for the current page.
    int entriesGot = 0;
};
Tab g_tab;

int ResultCount(int display) {
    return searchresult_count(display);
}

int PageFirst() {
    return searchresult_page_offset(kResultKindFileThumbs, g_tab.grid.n);
}

// The absolute index counts from 0, hence the + 1: with 25 results, index 24 gives 25 and passes,
// while index 25 gives 26 and fails. A cursor of -1 is refused by the first test.
bool HasResult(int display, int cell) {
    return cell >= 0 && cell < g_tab.grid.n &&
           searchresult_absolute_index(kResultViewThumbs, cell) + 1 <= ResultCount(display);
}

void Select(int display, HWND page, int cell) {
    searchresult_select_item(page, display, kResultViewThumbs, cell);
}

// The cursor goes back to the first cell before the load, because the load selects whichever cell
// the cursor holds. The old page's check boxes are hidden first, as the new page may fill fewer
// cells.
void Turn(int display, HWND page) {
    searchresult_cursor(kResultViewThumbs).cursor = 0;
    searchresult_graph_hide_checks(page);
    searchresult_graph_load_page(display);
}

constexpr thumb_grid_hooks kHooks{HasResult, Select, nullptr, Turn};

void InitState(int display, HWND page) {
    g_tab.page = page;
    g_tab.grid.pictures = {};
    g_tab.grid.loaded = {};
    result_view_cursor& v = searchresult_cursor(kResultViewThumbs);
    // No cell is selected yet; the first load turns this into cell 0.
    v = result_view_cursor{-1, -1};
    // Placing the grid comes first, because the page size and the page count below are taken from
    // grid.n.
    thumb_grid_place(g_tab.grid, display, searchresult_box());
    searchresult_set_thumbs_per_page(g_tab.grid.n);
    searchresult_set_page(kResultKindFileThumbs, 1);
    searchresult_set_page_count(kResultKindFileThumbs,
                                result_page_count(ResultCount(display), g_tab.grid.n));
    searchresult_set_checks(kResultViewThumbs, 0, nullptr);
    searchresult_set_total_size(kResultViewThumbs, 0);
    reset_video_area();
}

// The cell's caption: the file's channel and the time its record starts.
void CaptionOf(int cell, char* text, int size) {
    // A cell without an entry leaves the caller's text as it was.
    if (cell >= g_tab.entriesGot) return;
    const record_file_entry& e = g_tab.entries[static_cast<size_t>(cell)];
    // Without a known device ability there are no analog channels, so channels from 1 up are all
    // labelled as digital.
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    char when[kCaptionSize];
    format_date_time(e.start, when, sizeof when);
    const char* time = std::strchr(when, ' ');
    // Digital channels are numbered after the analog ones: with 16 analog channels, channel 3
    // becomes A3 and channel 18 becomes D2. Only the part after the first space of the date and
    // time is shown, or all of it if there is no space.
    snprintf(text, static_cast<size_t>(size), "%c%d %s", e.channel <= analog ? 'A' : 'D',
             e.channel <= analog ? e.channel : e.channel - analog, time ? time + 1 : when);
}

// Commands shared by the result tabs are tried first; only what they leave goes to the grid.
bool OnCommand(int display, HWND page, WPARAM wParam, LPARAM lParam) {
    if (searchresult_on_common_command(display, page, kResultViewThumbs, wParam)) return true;
    return thumb_grid_command(g_tab.grid, kHooks, display, page, kResultKindFileThumbs, wParam,
                              lParam);
}

void Paint(int display, HWND page) {
    // Pictures arrive a few at a time: each paint scales only the cells it shows.
    RECT update{};
    // Asked before BeginPaint, which marks the area as painted. With no update area, the whole
    // page is painted.
    if (!GetUpdateRect(page, &update)) GetClientRect(page, &update);
    const HDC dc = BeginPaint(page);
    thumb_grid_paint_pictures(g_tab.grid, dc, &update);
    const result_view_cursor& v = searchresult_cursor(kResultViewThumbs);
    // Drawn after the pictures so that they do not cover the frame, and left out when the cursor
    // is on no result.
    if (HasResult(display, v.cursor)) thumb_grid_paint_cursor(g_tab.grid, kStyle, dc, v.cursor);
    searchresult_paint_preview(page, dc);
    EndPaint(page, dc);
}

// The order matters: the state places the grid whose box the page bar needs, and the load comes
// last because it updates the controls created before it.
void InitPage(int display, HWND page) {
    InitState(display, page);
    searchresult_create_foot(page);
    const RECT& b = g_tab.grid.box;
    // An empty box leaves no room for a page bar, so none is created.
    if (b.right > b.left)
        searchresult_create_page_bar(page, b.left, b.top, b.right - b.left, b.bottom - b.top);
    searchresult_create_transport(page);
    thumb_grid_create(g_tab.grid, kStyle, page);
    searchresult_show_total_size(page, kResultViewThumbs);
    searchresult_graph_load_page(display);
}

void Erase(HWND page, HDC dc, const RECT* rc) {
    searchresult_erase_page(page, dc, rc, &g_tab.grid.box);
}
constexpr window_tail kTail{.kind = window_kind::page, .background = Erase, .may_leave = true};

} // namespace

HWND searchresult_graph_page() {
    return g_tab.page;
}

int searchresult_graph_loaded_cells() {
    return thumb_grid_loaded_cells(g_tab.grid);
}

extern "C" {

LRESULT searchresult_graph_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    const int display = MainDisplayIndex;
    switch (message) {
        case WMSG_INIT_PAGE:
            InitPage(display, page);
            break;
        case WMSG_LBUTTON_DOWN:
            // A negative cell means the click hit none, and the selection stays.
            if (const int cell = thumb_grid_hit(g_tab.grid, kHooks, display, lParam); cell >= 0)
                searchresult_select_item(page, display, kResultViewThumbs, cell);
            break;
        case WMSG_KEY_DOWN:
            if (wParam == SCANCODE_ESCAPE) {
                // Returns at once, so the tail does not handle a key for a page that is being
                // closed.
                close_host_window(page);
                return 0;
            }
            thumb_grid_arrow(g_tab.grid, kStyle, kHooks, display, page, static_cast<int>(wParam));
            break;
        case WMSG_TIMER:
            if (static_cast<int>(wParam) == kThumbPollTimerId && page == g_tab.page) {
                thumb_grid_poll(g_tab.grid, page);
                return 0;
            }
            break;
        case kMsgThumbLoaded:
            // Pictures reported for another page than the open one are dropped, but the message
            // still counts as handled.
            if (page == g_tab.page)
                thumb_grid_take_pictures(g_tab.grid, page, static_cast<int>(lParam));
            return 0;
        case WMSG_PAINT:
            Paint(display, page);
            return 0;
        case WMSG_COMMAND:
            if (OnCommand(display, page, wParam, lParam)) return 0;
            break;
        default:
            break;
    }
    return result_tab_tail(page, message, wParam, lParam, kTail);
}

// Shows the current page of results: updates the buttons and page text, reads the entries, fills
// the cells, starts loading the pictures and selects a cell. Does nothing when the tab is not
// open.
void searchresult_graph_load_page(int display) {
    const HWND page = g_tab.page;
    if (!IsWindow(page)) return;
    thumb_grid& grid = g_tab.grid;
    searchresult_update_play_buttons(display, page);
    // Previous and next follow the cursor; without results they stay dimmed.
    searchresult_update_prev_next(display, page, kResultViewThumbs,
                                  std::max(0, searchresult_cursor(kResultViewThumbs).cursor));
    searchresult_page_text(page, kResultKindFileThumbs, ResultCount(display));
    searchresult_update_page_buttons(page, kResultKindFileThumbs);
    const int first = PageFirst();
    thumb_grid_sync_checks(grid, kHooks, display, page, kResultViewThumbs, first);
    // The last page may be short: with 25 results, 12 cells and first at 24, one row is read. No
    // results, or a first past the end, gives 0.
    const int rows = std::clamp(ResultCount(display) - first, 0, grid.n);
    g_tab.entries.resize(static_cast<size_t>(grid.n));
    // Read before the cells are shown, because CaptionOf takes its text from these entries.
    g_tab.entriesGot = rows ? record_file_entries(first, rows, g_tab.entries.data()) : 0;
    const int results = thumb_grid_show_cells(grid, kHooks, display, page, CaptionOf);
    if (IsWindowVisible(page)) InvalidateRect(page, &grid.box, TRUE);
    thumb_grid_load(grid, page, first, results, nullptr);
    result_view_cursor& v = searchresult_cursor(kResultViewThumbs);
    const int cursor = std::max(0, v.cursor);
    // The previous cell belonged to the old page; searchresult_graph_invalidate_cursor skips -1,
    // so no frame is cleared for it.
    v.previous = -1;
    searchresult_select_item(page, display, kResultViewThumbs, cursor);
}

// Redraws two cells, the old one to remove the cursor frame and the new one to draw it. Nothing is
// redrawn when the cursor has not moved or its new cell has no result.
void searchresult_graph_invalidate_cursor(int display, HWND page, int previous, int cursor) {
    if (previous == cursor || !HasResult(display, cursor)) return;
    for (const int i : {previous, cursor}) {
        if (i < 0 || i >= g_tab.grid.n) continue;
        const RECT rc = thumb_grid_cursor_rect(g_tab.grid, kStyle, i);
        InvalidateRect(page, &rc, TRUE);
    }
}

void searchresult_graph_hide_checks(HWND page) {
    thumb_grid_hide_checks(g_tab.grid, page);
}

void searchresult_graph_close(void) {
    thumb_grid_close(g_tab.grid);
    // From here on searchresult_graph_load_page returns early, and timer or picture messages of
    // the old page no longer match.
    g_tab.page = HWND_INVALID;
}
}
