// The side bar's channel page (the general mode's, and the auxiliary side
// bar's only page): the buttons that check every channel or none, the
// channel list over the month calendar, and what checking a channel does;
// and the channel lists of every page, each listing the channels it may.
#include <algorithm>
#include <cstdio>

#include "app/common/channel_names.h"
#include "app/common/list_columns.h"
#include "app/common/rights.h"
#include "app/common/selection_state.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/playback/clips.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/record_band.h"
#include "app/playback/sidebar.h"
#include "app/playback/sidebar_page_parts.h"
#include "app/playback/sidebar_pages.h"
#include "app/playback/sidebar_state.h"
#include "app/playback/start_play.h"
#include "app/playback/time_bar.h"
#include "app/playback/transport.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

using namespace sidebar_parts;

namespace {

// Rows of the lists that carry a channel's check box.
constexpr uint32_t kCheckRow = LISTVIEW_ROW_CHECK_ZONE;
// The smart rules limit the analog channels up to this one.
constexpr int kSmartRuleChannels = 16;
// Rule types of the smart search that the rule mask applies to.
constexpr int kRuleTypesMasked = 3;
// ChannelCaption writes up to this many bytes, so the buffer handed to it must be at least this
// large.
constexpr size_t kNameSize = 64;

constexpr DWORD kButtonStyle = kVisibleChild | BUTTON_TYPE_PUSH;

// Without the ability record the count is 0, and every channel is then treated as an IP channel.
int AnalogCount() {
    return g_dev_ability ? g_dev_ability->analog_channels : 0;
}

// "[A1] Camera 1": the short name the recorder's keys and combos use, then
// the channel's caption.
void ChannelCaption(int channel, char* text) {
    char name[kNameSize] = {};
    // A nonzero result means there is no caption, and a numbered name takes its place. IP channels
    // are numbered after the analog ones: with 16 analog channels, channel 16 is "Camera 16" and
    // channel 17 is "IPCamera 1".
    if (format_channel_name(channel, name, static_cast<int>(kNameSize)) != 0) {
        if (channel <= AnalogCount())
            std::snprintf(name, kNameSize, "Camera %d", channel);
        else
            std::snprintf(name, kNameSize, "IPCamera %d", channel - AnalogCount());
    }
    char shortName[kChannelShortNameSize] = {};
    format_channel_short_name(channel, shortName);
    // A long caption is cut to fit and still ends in a zero byte.
    std::snprintf(text, kNameSize, "[%s] %s", shortName, name);
}

// The row's value is channel - 1, and the lookups, the selection and the check handler all count
// on that. The result is the row's handle; callers pass over -1 and 0 as a failed add.
LRESULT AddRow(HWND list, int channel, uint32_t flags) {
    ListViewItemRecord item{};
    item.value = channel - 1;
    item.height = ListRowHeight();
    item.flags = flags;
    return SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
}

// The IP channels a user other than the administrator may play back: the
// user record has no such set here, so none.
bool UserSeesIpChannel(int display, int channel) {
    (void)display;
    (void)channel;
    // The callers ask this only for a nonzero user slot, so such a user gets no channel above the
    // analog count in the lists that ask.
    return false;
}

// A channel must pass each test that applies: the smart rule, the user's IP channels, then the
// playback right. The chosen event and rule types are looked at before kind, so while a masked
// rule is chosen its mask decides for every kind of list.
bool Listed(int display, int channel, int kind) {
    const int analog = AnalogCount();
    const sidebar_state& s = sidebar_now();
    if (s.event_type == kEventTypeSmart && s.rule_type >= 0 && s.rule_type < kRuleTypesMasked) {
        // The rule mask is one 32-bit word: only the channels it can name.
        if (channel <= kSmartRuleChannels) {
            // Bit 0 is channel 1, so a mask of 5 admits channels 1 and 3. Channels above
            // kSmartRuleChannels skip the mask, which also keeps the shift at 15 or less. Without
            // the ability record the mask is 0 and none of the first 16 is listed.
            const uint32_t mask = g_dev_ability ? g_dev_ability->smart_rule_channels : 0;
            if (channel > analog || !(mask & (1u << (channel - 1)))) return false;
        }
    } else if (kind == kChannelListSmartRules && channel <= kSmartRuleChannels) {
        // With no masked rule chosen, the smart rule list keeps only the channels above the limit.
        return false;
    }
    if (kind == kChannelListGeneral && display_state_of(display).user_slot != 0 &&
        channel > analog && !UserSeesIpChannel(display, channel))
        return false;
    // The motion and smart rule lists do not ask for the local playback right; the other kinds do.
    if (kind != kChannelListMotion && kind != kChannelListSmartRules &&
        !check_user_right(static_cast<int>(kRightLocalPlayback), channel))
        return false;
    return true;
}

// Serves the smart and multi pages, whose rows are selected and not checked, so they get no check
// box flag. It applies the user and right tests itself and does not go through Listed, so the rule
// mask has no effect here.
void FillTwoColumnList(int display, HWND list) {
    if (!Valid(list)) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    for (int i = 1; i <= search_channel_slots(); ++i) {
        if (display_state_of(display).user_slot != 0 && i > AnalogCount() &&
            !UserSeesIpChannel(display, i))
            continue;
        if (!check_user_right(static_cast<int>(kRightLocalPlayback), i)) continue;
        const LRESULT row = AddRow(list, i, 0);
        // A failed add loses that channel's row alone; the rest are still listed.
        if (row == -1 || row == 0) continue;
        char name[kNameSize] = {};
        ChannelCaption(i, name);
        SetCell(list, row, 0, name, nullptr);
        // The second column has no text, only the icon.
        SetCell(list, row, 1, "", &list_icons[0]);
    }
}

// The channel page of the display d.
LRESULT ChannelPage(int d, HWND page, int message, WPARAM wParam, LPARAM lParam) {
    // The display is handed in by the window procedure, so the page works on its own display and
    // not on the current one.
    if (message == WMSG_INIT_PAGE) {
        sidebar_create_channel_page(d, page);
        return 0;
    }
    // A command with a zero high word ends here even when its id is neither button's; other
    // commands go on to the tail.
    if (message == WMSG_COMMAND && HIWORD(wParam) == 0) {
        if (LOWORD(wParam) == kIdMaxSync) sidebar_on_max_sync(d, page);
        if (LOWORD(wParam) == kIdMinSync) sidebar_on_min_sync(d, page);
        return 0;
    }
    return window_tail_proc(kSidebarPageTail, page, message, wParam, lParam);
}

} // namespace

LRESULT sidebar_channel_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return ChannelPage(MainDisplayIndex, page, message, wParam, lParam);
}

extern "C" {

LRESULT sidebar_aux_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    // Its records come from the auxiliary layout whoever sends the message.
    const playback_layout_scope aux(true);
    // The scope object lives until this returns, so the layout records read while the page is
    // being created fall under it too.
    return ChannelPage(AuxDisplayIndex, page, message, wParam, lParam);
}

// The buttons take the top, the calendar the foot and the list what is left between. A button
// whose layout record is missing is left out.
void sidebar_create_channel_page(int display, HWND page) {
    RECT rc{};
    GetClientRect(page, &rc);
    const int L = rc.left, T = rc.top, W = rc.right - rc.left, B = rc.bottom;
    int top = T;
    if (const ControlResource* r =
            layout_record(kSidebarSection, "max_sync_play", playback_layout_from()))
        CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kButtonStyle, 0, kIdMaxSync, L + r->x,
                       T + r->y, r->w, r->h, page, 0);
    if (const ControlResource* r =
            layout_record(kSidebarSection, "min_sync_play", playback_layout_from())) {
        CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kButtonStyle, 0, kIdMinSync, L + r->x,
                       T + r->y, r->w, r->h, page, 0);
        // The button's y is used as the gap above it and again below it: y 5 and height 30 start
        // the list 40 below the page's top. Without this record the list starts at the top.
        top = T + r->h + 2 * r->y;
    }
    // The list's height depends on the calendar's, so without this record neither is made.
    const ControlResource* cal = layout_record(kSidebarSection, "calendar", playback_layout_from());
    if (!cal) return;
    // For a page bottom of 600, a calendar 200 high and a top of 40, the list is 360 high and the
    // calendar starts at 400.
    const HWND list = CreateChannelList(page, L, top, W, B - cal->h - top, kChannelColumns, 1);
    CreateCalendar(page, L, B - cal->h, W, cal->h);
    // The list is filled before the sync, which looks up the playing channel's row in it.
    sidebar_fill_channel_list(display, list, kChannelListGeneral);
    sidebar_sync_calendar(display, page);
}

void sidebar_fill_channel_list(int display, HWND list, int kind) {
    if (!Valid(list)) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    for (int i = 1; i <= search_channel_slots(); ++i) {
        if (!Listed(display, i, kind)) continue;
        // The check box needs both the row flag here and the cell flag given to SetCell below.
        const LRESULT row = AddRow(list, i, kCheckRow);
        if (row == -1 || row == 0) continue;
        char name[kNameSize] = {};
        ChannelCaption(i, name);
        SetCell(list, row, 0, name, nullptr, LISTVIEW_CELL_CHECK);
    }
}

void sidebar_fill_smart_channels(int display, HWND list) {
    FillTwoColumnList(display, list);
}

void sidebar_fill_multi_channels(int display, HWND list) {
    FillTwoColumnList(display, list);
}

// Old checks are cleared first, so at most one row ends up checked: that of the first channel
// reported, even when several are.
void sidebar_select_playing_channel(int display, HWND list) {
    if (!Valid(list)) return;
    UncheckRows(list, static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0)));
    int32_t playing[kSearchChannelMax] = {};
    playback_get_channels(display, playing);
    // If no channel was written, playing[0] is still 0 and the lookup is for -1, which no row
    // added here carries. With no row found the list stays without a check.
    const LRESULT row = SendMessage(list, LISTVIEW_FIND_BY_VALUE, playing[0] - 1, 0);
    if (!row) return;
    SendMessage(list, LISTVIEW_SELECT_ITEM, 0, row);
    SendMessage(list, LISTVIEW_CHECK_ITEM, 0, row);
}

// Carries the list's checks to the time bar and the search, so the rows must be in their final
// state before the call.
void sidebar_apply_channels(int display, HWND page, intptr_t listId) {
    const HWND window = get_playback_window_of(display);
    playback_time_bar_channels(display, window);
    int32_t chosen[kSearchChannelMax] = {};
    const int n = CheckedChannels(Child(page, listId), chosen, search_channel_slots());
    // Stored before the marks are refreshed, because LoadMarks takes the general mode's channels
    // from the time bar's list.
    playback_store_bar_channels(display, n, chosen);
    search_set_channels(display, n, chosen);
    SearchTheCalendarDay(display, page);
    // Zeros ask for the month the calendar shows.
    sidebar_refresh_day_marks(display, page, 0, 0);
    playback_reset_segment_query(display);
    playback_refresh_time_bar(display, window);
}

// The row has already changed when this runs, so refusing a change means turning the row back.
// What happens depends on the pane's state: paused or unable to seek refuses, stopped applies the
// new set at once, and playing allows only some unchecks.
void sidebar_on_channel_check(int display, HWND list, int code, int row) {
    if (playback_state_of(display).mode != kModeGeneral) return;
    const bool checked = code == LISTVIEW_NOTE_CHECKED;
    const auto undo = [&] {
        SendMessage(list, checked ? LISTVIEW_UNCHECK_ITEM : LISTVIEW_CHECK_ITEM,
                    static_cast<WPARAM>(row), 0);
    };
    const int state = playback_pane1(display);
    const HWND page = GetParent(list);
    if (state == kPanePaused || state == kPaneNoSeek) {
        undo();
        return;
    }
    if (state == kPaneStopped) {
        // The id is taken from the list itself, so the same list that sent the notice is read
        // back.
        sidebar_apply_channels(display, page, GetDlgCtrlID(list));
        return;
    }
    // In any other state the row keeps its change and nothing is applied.
    if (state != kPanePlaying) return;
    // Playing: a channel is never added, and the last one with records
    // stays.
    const int channel =
        static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_VALUE, static_cast<WPARAM>(row), 0)) +
        1;
    if (checked || !playback_other_channel_has_span(display, channel)) {
        undo();
        return;
    }
    const HWND window = get_playback_window_of(display);
    int32_t chosen[kSearchChannelMax] = {};
    // The list is read after the uncheck, so the channel just taken off is not among those chosen.
    const int n = CheckedChannels(list, chosen, search_channel_slots());
    search_set_channels(display, n, chosen);
    // The segments are built for the checked channels first, and only then are the channels in
    // play asked for and made the search's own.
    playback_build_segments(display);
    int32_t playing[kSearchChannelMax] = {};
    const int count = playback_get_channels(display, playing);
    // The clamp keeps a negative or too large count from reaching the search.
    search_set_channels(display, std::clamp(count, 0, search_channel_slots()), playing);
    playback_time_bar_channels(display, window);
    playback_refresh_time_bar(display, window);
    SendMessage(list, LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(row), 0);
    playback_report_play_error(display, window, -1);
    // A clip running starts anew over the channels played. Its request
    // cleared the old clip's start records: a refused one leaves no clip.
    playback_state& s = playback_state_of(display);
    if (!s.clip_active) return;
    const int refused = playback_clip_request(display);
    if (refused) s.clip_active = 0;
    // clip_active is settled before the buttons are updated, and the refusal is reported last.
    playback_update_clip_buttons(display, window);
    if (refused) playback_report_clip_error(window, refused);
}
// Returns true when the key was used up here, false to let the caller go on with it.
bool sidebar_channel_list_key(int display, HWND window, int key) {
    if (playback_state_of(display).mode != kModeGeneral) return false;
    const HWND page = sidebar_page_of(display);
    const HWND list = Child(page, kIdSidebarList);
    if (!Valid(list) || !IsWindowVisible(list)) return false;
    // The up and down keys pull the focus to the list from wherever it was, then are handed to it
    // to move the selection.
    if (key == SCANCODE_CURSORBLOCKUP || key == SCANCODE_CURSORBLOCKDOWN) {
        SetFocusChild(list);
        SendMessage(list, WMSG_KEY_DOWN, static_cast<WPARAM>(key), 0);
        return true;
    }
    if (key != SCANCODE_ENTER) return false;
    const HWND sheet = GetParent(page);
    // Enter counts only when the focus runs from the window through the sheet and the page to the
    // list; otherwise it is left to whatever has the focus.
    if (GetFocusChild(window) != sheet || GetFocusChild(sheet) != page ||
        GetFocusChild(page) != list)
        return false;
    const int value = SelectedValue(list);
    const int rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
    // The selection is known by its value, so the rows are searched for the one that carries it. A
    // negative value, meaning no selection, skips the loop.
    for (int row = 0; row < rows && value >= 0; ++row) {
        if (SendMessage(list, LISTVIEW_GET_ITEM_VALUE, static_cast<WPARAM>(row), 0) != value)
            continue;
        const bool checked =
            SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(row), 0) == 1;
        // The row is flipped before the handler is called, as the handler expects, so that its
        // undo leads back to the old state.
        SendMessage(list, checked ? LISTVIEW_UNCHECK_ITEM : LISTVIEW_CHECK_ITEM,
                    static_cast<WPARAM>(row), 0);
        // The code passed is for the new state: a row that was checked reports an uncheck.
        sidebar_on_channel_check(display, list,
                                 checked ? LISTVIEW_NOTE_UNCHECKED : LISTVIEW_NOTE_CHECKED, row);
        break;
    }
    // Enter is used up here even when no row was flipped.
    return true;
}

void sidebar_on_max_sync(int display, HWND page) {
    if (playback_state_of(display).mode != kModeGeneral || !playback_stopped(display)) return;
    const HWND list = Child(page, kIdSidebarList);
    if (!Valid(list)) return;
    UncheckRows(list, static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0)));
    sidebar_apply_channels(display, page, kIdSidebarList);
}

void sidebar_on_min_sync(int display, HWND page) {
    // Outside the general mode, or unless playback is stopped, the button does nothing.
    if (playback_state_of(display).mode != kModeGeneral || !playback_stopped(display)) return;
    const HWND list = Child(page, kIdSidebarList);
    if (!Valid(list)) return;
    UncheckRows(list, search_channel_slots());
    sidebar_apply_channels(display, page, kIdSidebarList);
}
}
