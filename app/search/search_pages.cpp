/*
 * Builds and runs the tabs of the search pages from plain data. A page makes its sheet with
 * search_page_build, and its tab procedure hands each message to search_tab_proc with a search_tab
 * descriptor. That procedure creates and presets the controls, routes clicks to the channel lists,
 * the search button, the close button or the page's own hooks, and passes the rest to the window
 * tail. Layout helpers take a y and return the next free one, so rows are stacked by chaining
 * calls. The frame window is shared state, reached through the menu area.
 */
#include "app/search/search_pages.h"

#include <cstdio>

#include "app/common/channel_checks.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/rights.h"
#include "app/common/time_range.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/search/search.h"
#include "app/search/searching_window.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_COMPACT_TABS;
constexpr DWORD kLabelStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kCheckStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_TYPE_AUTO_CHECKBOX;
// Holds a section name plus the longest suffix: vcasearch_plate with _chkbox_rect takes 27
// characters and the terminator. snprintf would cut a longer key short, and the layout lookup
// would then use the wrong name.
constexpr size_t kKeySize = 64;
constexpr int kWideColumns = 8;
constexpr int kNarrowColumns = 6;

// Lookups can yield null or HWND_INVALID, so both are ruled out before the handle is given to
// IsWindow.
bool Exists(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

} // namespace

HWND search_page_tab(HWND page) {
    const HWND sheet = GetDlgItem(page, kPageSheetId);
    if (!Exists(sheet)) return HWND_INVALID;
    // The sheet's answer for page 0 is a window handle carried in an LRESULT. Zero is turned into
    // HWND_INVALID, so callers have a single value to test for.
    const LRESULT p = SendMessage(sheet, SHEET_GET_PAGE, 0, 0);
    return p ? static_cast<HWND>(p) : HWND_INVALID;
}

void search_page_build(HWND page, const char* section, const char* sheetKey, const char* tabKey,
                       WNDPROC proc) {
    const property_sheet sheet{section, sheetKey, kSheetStyle};
    const sheet_tab tab{tabKey, proc};
    build_property_sheet(page, sheet, &tab, 1);
}

int search_page_row(HWND tab, const char* section, const search_row& row, int y) {
    const ControlResource* r = layout_record(section, row.key);
    if (!r) return y;
    if (row.below_by_key) y += r->y;
    // The share is in tenths and the division rounds down. With a width of 405 and a share of 3
    // the label gets 121 and the control the other 284, so the row's right edge stays exact.
    const int labelWidth = r->w * (row.label_share > 0 ? row.label_share : load_ctrl_scale()) / 10;
    // The label's id is offset from the row's id, so GetDlgItem with the plain id finds the
    // control and not its label.
    CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kLabelStyle, row.label_ex,
                   row.id + kLabelIdOffset, r->x, y, labelWidth, r->h, tab, 0);
    CreateWindowEx(row.cls, "", row.style, row.control_ex, row.id, r->x + labelWidth, y,
                   r->w - labelWidth, r->h, tab, 0);
    return y + r->h;
}

int search_page_vca_top(HWND tab, int display, const char* section, intptr_t searchId,
                        intptr_t closeId) {
    const control_row foot[] = {
        foot_button("search", searchId, kFootButtonStyle, kSearchScaleXW),
        foot_button("close", closeId, kFootButtonStyle, kSearchScaleXW),
    };
    create_rows(tab, row_table{section, foot, 2}); // in the current display's foot band
    char rect[kKeySize], analog[kKeySize], ip[kKeySize], cell[kKeySize];
    snprintf(rect, sizeof rect, "%s_chkbox_rect", section);
    snprintf(analog, sizeof analog, "%s_all_analog", section);
    snprintf(ip, sizeof ip, "%s_all_ipc", section);
    snprintf(cell, sizeof cell, "%s_camera", section);
    int y = create_channel_check_list(tab, section, rect, analog, ip, cell, kCheckStyle,
                                      kSearchScaleXW, static_cast<int>(kRightLocalPlayback),
                                      search_page_check_columns(display),
                                      search_page_check_filter(display), 0);
    // A negative result from the check list is not a position; the rows below then start from the
    // top of the tab.
    if (y < 0) y = 0;
    // The start row is pushed down by its key's own y, which acts as a gap below the check list.
    // Without the record there is no gap.
    if (const ControlResource* r = layout_record(section, "starttime_title")) y += r->y;
    y = create_time_range_row(tab, section, "starttime_title", "starttime_date", "starttime_time",
                              y, kSearchScaleXW | WEXSTYLE_CORNER_TOP_LEFT, kSearchScaleXW,
                              kSearchScaleXW | WEXSTYLE_CORNER_TOP_RIGHT, 1);
    return create_time_range_row(tab, section, "endtime_title", "endtime_date", "endtime_time", y,
                                 kSearchScaleXW | WEXSTYLE_CORNER_BOTTOM_LEFT, kSearchScaleXW,
                                 kSearchScaleXW | WEXSTYLE_CORNER_BOTTOM_RIGHT, 0);
}

bool search_page_channel_click(HWND tab, WPARAM wParam, LPARAM lParam, intptr_t base) {
    // Only notification code 0, a click, is handled. Other notifications return false and stay
    // available to the caller's next handler.
    if (HIWORD(wParam) != 0) return false;
    // Taking the base off lets one set of id ranges serve several lists. The result is signed, so
    // a command below the base becomes negative and fails the range tests.
    const intptr_t id = LOWORD(wParam) - base;
    if (id == kCheckGroupAllAnalogId || id == kCheckGroupAllIpId) {
        on_channel_all_check(tab, wParam, lParam, base);
        return true;
    }
    const bool analog =
        id >= kCheckGroupFirstAnalogId && id < kCheckGroupFirstAnalogId + kCheckGroupMaxAnalog;
    const bool ip = id >= kCheckGroupFirstIpId && id < kCheckGroupFirstIpId + kCheckGroupMaxIp;
    if (!analog && !ip) return false;
    on_channel_check(tab, wParam, lParam, base);
    return true;
}

int search_page_check_columns(int display) {
    return display == 2 || display == 3 ? kWideColumns : kNarrowColumns;
}

// A user other than the administrator gets boxes only for the channels of
// the page's right, IP channels included.
int search_page_check_filter(int display) {
    return display_state_of(display).user_slot == 0 ? kCheckFilterAll : kCheckFilterRightsActive;
}

int32_t search_page_combo(HWND tab, intptr_t id) {
    const HWND combo = GetDlgItem(tab, id);
    if (!Exists(combo)) return -1;
    return static_cast<int32_t>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0));
}

void search_page_run(int display, HWND tab, const menu_area& area) {
    const HWND frame = area.state->frame;
    // The frame is disabled so that it takes no input while the search runs. It is tested again
    // afterwards because the handle may no longer name a window by then.
    if (Exists(frame)) EnableWindow(frame, FALSE);
    searching_create(tab);
    searching_finish(display, tab);
    if (Exists(frame)) EnableWindow(frame, TRUE);
}

void search_page_close_frame(const menu_area& area) {
    const HWND frame = area.state->frame;
    if (Exists(frame)) SendNotifyMessage(frame, WMSG_CLOSE, 0, 0);
}

LRESULT search_tab_proc(const search_tab& tab_desc, HWND tab, int message, WPARAM wParam,
                        LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            // The controls must exist before init presets them.
            tab_desc.create(MainDisplayIndex, tab);
            tab_desc.init(tab);
            break;
        case WMSG_CONTAINER_CMD:
            // The first list has base 0 and the second is tried only when it has a base of its
            // own. The page's hook gets just what neither list took.
            if (search_page_channel_click(tab, wParam, lParam, 0)) break;
            if (tab_desc.second_base &&
                search_page_channel_click(tab, wParam, lParam, tab_desc.second_base))
                break;
            if (tab_desc.on_container) tab_desc.on_container(tab, wParam);
            break;
        case WMSG_KEY_DOWN:
            if (tab_desc.on_key) tab_desc.on_key(tab, static_cast<int>(wParam));
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == tab_desc.search_id) {
                tab_desc.run(MainDisplayIndex, tab);
            } else if (tab_desc.close_id != 0 && LOWORD(wParam) == tab_desc.close_id) {
                search_page_close_frame(*tab_desc.area);
                // Close is the one command that returns at once; it does not go on to the window
                // tail.
                return 0;
            } else if (tab_desc.on_command) {
                tab_desc.on_command(tab, wParam);
            }
            break;
        default:
            break;
    }
    // Messages handled above still reach the tail, so the hooks add to the default handling and do
    // not replace it.
    const window_tail tail{
        .kind = window_kind::page, .background = tab_desc.background, .may_leave = true};
    return window_tail_proc(tail, tab, message, wParam, lParam);
}
