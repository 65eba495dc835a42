// The event result window's thumbnail tab: one page of results as a grid of
// cells, each with the first frame of its recording, the channel's short name
// and a check box. The captions and boxes are filled at once; the pictures
// come from the grid's loader on a worker of its own as they are ready.
#include <algorithm>
#include <array>

#include "app/common/channel_names.h"
#include "app/common/page_background.h"
#include "app/common/app_ids.h"
#include "app/search/eventresult_window.h"
#include "app/search/result_controls.h"
#include "app/common/result_paging.h"
#include "app/core/video_area.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// The palette entry of the cursor frame.
constexpr int kCursorPen = 14;

constexpr thumb_grid_style kStyle{.section = "eventresult",
                                  .caption_height = 16,
                                  .caption_ex_style = 0,
                                  .cursor_pen = kCursorPen,
                                  .cursor_inset = 0,
                                  .arrows_enter = false};

eventresult_state& S() {
    return eventresult_shared();
}

thumb_grid& Grid() {
    return eventresult_shared().grid;
}

bool Exists(int display, int cell) {
    return eventresult_item_exists(display, kResultViewThumbs, cell) != 0;
}

void Select(int display, HWND page, int cell) {
    eventresult_select_item(display, page, kResultViewThumbs, cell);
}

void Check(int display, HWND page, int cell, bool on) {
    eventresult_check_item(display, page, kResultViewThumbs, cell, on);
}

// The grid's hook for a turned page: the cursor goes back to the first cell and the old page's
// check boxes are hidden before the load goes through the cells of the new page.
void Turn(int display, HWND page) {
    S().cursor[0] = 0;
    thumb_grid_hide_checks(Grid(), page);
    eventresult_graph_load(display, page);
}

constexpr thumb_grid_hooks kHooks{Exists, Select, Check, Turn};

// The cell's caption: its result's channel.
void CaptionOf(int cell, char* text, int size) {
    event_result_info info{};
    // format_channel_short_name takes no size, so a buffer too small for a full short name is
    // refused first. If the record can't be read, text stays as the caller gave it.
    if (size < kChannelShortNameSize) return;
    if (event_results().info(eventresult_absolute_index(kResultViewThumbs, cell), &info) == 0)
        format_channel_short_name(info.channel, text);
}

// The cell count is read back after placing and stored twice, for eventresult_absolute_index and
// for the shared paging, which must agree on the page size.
void PlaceCells(int display) {
    thumb_grid_place(Grid(), display, S().box);
    S().thumbs_per_page = Grid().n;
    searchresult_set_thumbs_per_page(Grid().n);
}

void CreateControls(HWND page) {
    eventresult_create_common(page, kResultViewThumbs);
    thumb_grid_create(Grid(), kStyle, page);
    if (const HWND cancel = result_control(page, kResultCancelId)) SetFocusChild(cancel);
}

// Order matters here: the cells are placed before the page count is worked out from Grid().n, and
// the controls exist before eventresult_graph_load sets their texts and states. The cursor starts
// at -1, which the load turns into cell 0.
void InitGraphPage(HWND page) {
    const int display = MainDisplayIndex;
    eventresult_state& s = S();
    s.grid.loaded = {};
    s.preview_shown = false;
    s.cursor[0] = s.previous[0] = -1;
    PlaceCells(CurrentDisplayIndex);
    searchresult_set_page(kResultKindEventThumbs, 1);
    searchresult_set_page_count(kResultKindEventThumbs,
                                result_page_count(event_result_count(display), Grid().n));
    // Marks and total are cleared together, since event_result_check updates them as a pair.
    searchresult_set_checks(kResultViewThumbs, 0, std::array<int32_t, kResultMax>{}.data());
    searchresult_set_total_size(kResultViewThumbs, 0);
    s.graph = page;
    reset_video_area();
    s.play_state = kPlayStateStopped;
    CreateControls(page);
    eventresult_graph_load(display, page);
}

// Drawn from back to front: the frames, the black cells, the pictures that have come, then the
// cursor frame, which a picture could cover if it were drawn earlier.
void Paint(int display, HWND page) {
    const HDC dc = BeginPaint(page);
    eventresult_paint_frames(page, dc, true);
    // The cells of results are black until their picture comes.
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_BLACK]);
    for (int i = 0; i < Grid().n; ++i) {
        if (!Exists(display, i)) continue;
        const RECT& c = Grid().cells[static_cast<size_t>(i)];
        FillBox(dc, c.left, c.top, c.right - c.left, c.bottom - c.top);
    }
    thumb_grid_paint_pictures(Grid(), dc, nullptr);
    const int cursor = S().cursor[0];
    if (cursor >= 0 && Exists(display, cursor)) thumb_grid_paint_cursor(Grid(), kStyle, dc, cursor);
    EndPaint(page, dc);
}

} // namespace

extern "C" {

// Fills the page that the shared paging now points to; InitGraphPage, Turn and the window's
// TurnPage all end here. The texts and boxes are done at once, the pictures are only asked for,
// and the selection comes last because it works with the finished page.
void eventresult_graph_load(int display, HWND page) {
    eventresult_state& s = S();
    eventresult_update_play_buttons(page);
    eventresult_update_prev_next(display, page, kResultViewThumbs, s.previous[0]);
    searchresult_page_text(page, kResultKindEventThumbs, event_result_count(display));
    searchresult_update_page_buttons(page, kResultKindEventThumbs);
    // Index of the page's first result among all of them: with a page offset of 18, cell 0 is
    // result 18 and cell 2 is result 20.
    const int first = eventresult_absolute_index(kResultViewThumbs, 0);
    thumb_grid_sync_checks(s.grid, kHooks, display, page, kResultViewThumbs, first);
    const int results = thumb_grid_show_cells(s.grid, kHooks, display, page, CaptionOf);
    InvalidateRect(page, &s.box, TRUE);
    const first_frame_source source = event_results().first_frame;
    // A source without first_frame gets a load of 0 pictures, so its cells stay black under their
    // captions.
    thumb_grid_load(s.grid, page, first, source ? results : 0, source);
    // With previous at -1 the selection below isn't taken for a repeat; eventresult_select_item
    // would otherwise skip a cell other than 0 that was already selected, and the new page's
    // result would not be shown.
    s.previous[0] = -1;
    eventresult_select_item(display, page, kResultViewThumbs, std::max(0, s.cursor[0]));
}

LRESULT eventresult_graph_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    const int display = MainDisplayIndex;
    switch (message) {
        case WMSG_INIT_PAGE:
            InitGraphPage(page);
            break;
        case WMSG_PAINT:
            Paint(display, page);
            return 0;
        case WMSG_LBUTTON_DOWN:
            if (const int cell = thumb_grid_hit(Grid(), kHooks, display, lParam); cell >= 0)
                Select(display, page, cell);
            break;
        case WMSG_KEY_DOWN:
            thumb_grid_arrow(Grid(), kStyle, kHooks, display, page, static_cast<int>(wParam));
            break;
        case WMSG_TIMER:
            if (static_cast<int>(wParam) == kThumbPollTimerId) {
                thumb_grid_poll(Grid(), page);
                return 0;
            }
            break;
        case kMsgThumbLoaded:
            // Pictures of an earlier page load are not this page's.
            thumb_grid_take_pictures(Grid(), page, static_cast<int>(lParam));
            return 0;
        case WMSG_COMMAND:
            // The grid sees the command first and the shared handler only what the grid declined;
            // what both decline goes on to result_tab_tail.
            if (thumb_grid_command(Grid(), kHooks, display, page, kResultKindEventThumbs, wParam,
                                   lParam) ||
                eventresult_shared_command(display, page, kResultViewThumbs, wParam))
                return 0;
            break;
        default:
            break;
    }
    return result_tab_tail(page, message, wParam, lParam);
}

} // extern "C"
