// The side bar's smart and multi pages: a two-column channel list over the
// month calendar, the multi page with the count of channels played at once
// between them, and what choosing a channel or a count does.
#include <algorithm>
#include <cstdio>

#include "app/common/selection_state.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/record_band.h"
#include "app/playback/sidebar.h"
#include "app/playback/sidebar_page_parts.h"
#include "app/playback/sidebar_pages.h"
#include "app/playback/sidebar_state.h"
#include "app/playback/time_bar.h"
#include "app/playback/transport.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

using namespace sidebar_parts;

namespace {

// The multi page's count combo shows at most this many channels at first.
constexpr int kSyncDefault = 4;

constexpr DWORD kTitleStyle = kVisibleChild | STATIC_TYPE_LEFT;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;

const list_column_desc kSmartColumns[] = {{"smart_channame", 0, nullptr},
                                          {"smart_play", 0, nullptr}};

// The calendar keeps its layout height at the bottom and the channel list fills the space above
// it. Without a calendar record nothing is created.
void CreateSmartPage(HWND page, bool multi) {
    const ControlResource* cal = layout_record(kSidebarSection, "calendar", playback_layout_from());
    if (!cal) return;
    RECT rc{};
    GetClientRect(page, &rc);
    const int W = rc.right - rc.left, B = rc.bottom, T = rc.top, L = rc.left;
    int e = B - cal->h - T;
    const ControlResource* title =
        layout_record(kSidebarSection, "multi_title", playback_layout_from());
    // Room for the count row is taken from the list. With T 0, B 600, a calendar of 200 and a
    // title height of 30, e goes from 400 to 340, which leaves 60 between the list and the
    // calendar. Without a title record the list keeps the full 400 and there is no combo either.
    if (multi && title) e -= 2 * title->h;
    CreateChannelList(page, L, T, W, e, kSmartColumns, 2);
    if (multi) {
        const ControlResource* combo =
            layout_record(kSidebarSection, "multi", playback_layout_from());
        if (title)
            CreateWindowEx(STATIC_CLASS_NAME, title->caption, kTitleStyle, WEXSTYLE_TRANSPARENT,
                           kIdMultiTitle, title->x, T + e + title->y, title->w, title->h, page, 0);
        // Placed by the title's y and not its own, so the two stand in line.
        if (combo && title)
            CreateWindowEx(COMBOBOX_CLASS_NAME, "", kComboStyle, 0, kIdMultiCombo, combo->x,
                           T + e + title->y, combo->w, combo->h, page, 0);
    }
    CreateCalendar(page, L, B - cal->h, W, cal->h);
}

} // namespace

LRESULT sidebar_smart_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        CreateSmartPage(page, false);
        sidebar_fill_smart_channels(MainDisplayIndex, Child(page, kIdSidebarList));
        return 0;
    }
    return window_tail_proc(kSidebarPageTail, page, message, wParam, lParam);
}

LRESULT sidebar_multi_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        CreateSmartPage(page, true);
        sidebar_fill_multi_channels(MainDisplayIndex, Child(page, kIdSidebarList));
        sidebar_fill_sync_combo(page);
        return 0;
    }
    // Unlike the search pages, only this one notification is answered here; other commands go on
    // to window_tail_proc.
    if (message == WMSG_COMMAND && LOWORD(wParam) == kIdMultiCombo &&
        HIWORD(wParam) == COMBO_NOTE_CHANGED) {
        sidebar_on_sync_count(MainDisplayIndex, page, kIdMultiCombo);
        return 0;
    }
    return window_tail_proc(kSidebarPageTail, page, message, wParam, lParam);
}

extern "C" {

void sidebar_on_smart_channel(int display, HWND page) {
    int year = -1, month = -1, day = -1;
    CalendarDay(page, &year, &month, &day);
    sidebar_side_of(display).calendar_year = year;
    sidebar_side_of(display).calendar_month = month;
    sidebar_refresh_day_marks(display, page, year, month);
    // While something plays, choosing a channel only updates the remembered month and its day
    // marks. The time bar's channel and the search below are for a stopped display.
    if (!playback_stopped(display)) return;
    const int value = SelectedValue(Child(page, kIdSidebarList));
    // The list's value counts from 0 and channels from 1, so value 3 gives channel 4. With nothing
    // selected the value is negative and channel 1 is used.
    const int32_t only[kSearchChannelMax] = {value >= 0 ? value + 1 : 1};
    playback_store_bar_channels(display, 1, only);
    // The order matters: the channel is stored first, then the day is searched, then the segments
    // are built, and the time bar is refreshed last so that it draws the new state.
    SearchTheCalendarDay(display, page);
    playback_build_segments(display);
    const HWND window = get_playback_window_of(display);
    playback_time_bar_channels(display, window);
    playback_reset_segment_query(display);
    playback_refresh_time_bar(display, window);
}

void sidebar_fill_sync_combo(HWND page) {
    const HWND combo = Child(page, kIdMultiCombo);
    if (!Valid(combo)) return;
    // Emptied first, so filling the combo again does not double its entries.
    SendMessage(combo, COMBO_RESET_CONTENT, 0, 0);
    const int n = playback_sync_limit();
    for (int i = 1; i <= n; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", i);
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(text));
    }
    // With a limit of 16 the combo starts at 4, with a limit of 2 at 2. A limit of 0 leaves the
    // combo without entries, and the stored count is then not touched.
    const int shown = std::min(n, kSyncDefault);
    SendMessage(combo, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(shown), 0);
    const int d = MainDisplayIndex;
    // Stored directly, so playback_get_sync_count has the count shown before anyone changes the
    // combo.
    if (sidebar_slot(d) && n > 0) sidebar_now().sync_count[static_cast<size_t>(d)] = shown;
}

void sidebar_on_sync_count(int display, HWND page, intptr_t id) {
    const HWND combo = Child(page, id);
    if (!Valid(combo)) return;
    const int value = static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0));
    // A value of 0 or less, or a display without a slot, keeps the earlier count, but playback is
    // still restarted below.
    if (value > 0 && sidebar_slot(display))
        sidebar_now().sync_count[static_cast<size_t>(display)] = value;
    const HWND window = get_playback_window_of(display);
    // Stopped and started again after the count is stored, so the new run can pick it up through
    // playback_get_sync_count.
    playback_on_stop(display, window);
    playback_play_forward(display, window);
}

// The stored count if one was chosen, otherwise 1, or 0 when playback_sync_limit() is 0.
int playback_get_sync_count(int display) {
    // A display without a slot falls back to the current display; if that has none either, the
    // answer is 0 and sync_count is not indexed.
    const int d = sidebar_slot(display) ? display : CurrentDisplayIndex.load();
    if (!sidebar_slot(d)) return 0;
    const int chosen = sidebar_now().sync_count[static_cast<size_t>(d)];
    // Before the multi page chose, one pane.
    return chosen > 0 ? chosen : std::min(1, playback_sync_limit());
}
}
