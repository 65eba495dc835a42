/*
 * Holds the playback state of the displays in file-level variables and hands it out through small
 * accessors. A setter picks the display's record, checks the pane where one is given, and stores;
 * the slot writers silently drop a display they cannot place. One constant table turns a mode into
 * its tab, side-bar page and kinds. Entry runs in a fixed order: playback_enter sets the preview
 * mode, channels, today's range, mode and entry source, then opens the window, which reads them
 * while it initialises. playback_leave later uses the entry source to choose which window the user
 * returns to.
 */
#include "app/playback/playback_state.h"

#include "app/playback/sidebar.h"
#include "app/playback/start_play.h"

#include <algorithm>
#include <ctime>

#include "app/common/dates.h"
#include "app/common/message_box.h"
#include "app/common/rights.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/main_menu.h"
#include "app/core/playback_hooks.h"
#include "app/playback/aux_window.h"
#include "app/playback/playback_window.h"
#include "base/display_model.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

playback_state g_main;
playback_state g_aux;
// Two displays other than the main one share g_aux but still keep separate slots here.
std::array<playback_slot, kDisplaySlots> g_slots{};
int g_currentEntry = 0;

// One row per mode: its tab, side-bar page, result kind, request kind and
// whether its progress bar seeks by time.
struct ModeRow {
    int mode;
    int tab;
    int sidebarPage;
    int resultKind;
    int requestKind;
    int seeksByTime;
};
// A row with tab -1 is a mode that no top tab selects. The tab column must agree with kTabModes,
// its reverse: smart has tab 3 here and is entry 3 there. A mode without a row gets the default of
// each look-up below.
constexpr ModeRow kModes[] = {
    {kModeGeneral, 0, 0, 1, 7, 1},         {kModeEvent, 1, 1, 1, 6, 1},
    {kModeEventResult, -1, 0, 8, 6, 1},    {kModeTag, 2, 3, 1, 2, 1},
    {kModeTagResult, -1, 0, 9, 2, 1},      {kModePicture, 7, 1, 1, 7, 0},
    {kModePictureResult, -1, 0, 10, 7, 0}, {kModeDevice, 6, 0, 1, 11, 0},
    {kModeSmart, 3, 5, 1, 13, 1},          {kModeMulti, 5, 6, 1, 15, 1},
    {kModeSummary, 4, 0, 1, 16, 0},
};
// The modes of the eight top tabs, in tab order.
constexpr int kTabModes[kModeTabs] = {kModeGeneral, kModeEvent, kModeTag,    kModeSmart,
                                      kModeSummary, kModeMulti, kModeDevice, kModePicture};

const ModeRow* RowOf(int mode) {
    for (const ModeRow& r : kModes)
        if (r.mode == mode) return &r;
    return nullptr;
}

// The display's preview mode, set on the main display always and on another
// one only when it is the auxiliary index.
void SetPreviewMode(int display, int mode) {
    if (display == MainDisplayIndex || display == AuxDisplayIndex) set_preview_mode(display, mode);
}

// Both upper bounds are needed, because the device's limit may exceed the 16 panes that pane_state
// has room for. Without a capability record the limit is 0 and no pane is valid.
bool ValidPane(int pane) {
    return pane >= 1 && pane <= playback_sync_limit() && pane <= kPaneMax;
}

// A pane slot of the per-pane tables (-1 is pane 1), or -1 outside 1..96.
int PaneSlot(int pane) {
    if (pane == -1) return 0;
    return pane >= 1 && pane <= kSearchChannelMax ? pane - 1 : -1;
}

// Builds a 64-bit time from two halves. The step through uint32_t keeps a negative low half from
// spreading its sign over the high one: low -1 with high 0 gives 4294967295, not -1.
int64_t Join(int low, int high) {
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 |
                                static_cast<uint32_t>(low));
}

// Today from 00:00:00 to 23:59:59 local time.
void Today(int64_t* start, int64_t* end) {
    const tm day = playback_local_fields(date_clock_now());
    playback_local_day(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, start, end);
}

bool IsAdministrator(int display) {
    return display_state_of(display).user_slot == 0;
}

// The two checks of a playback entry; how a missing right is told differs
// between the group and its items.
int CheckEntry(int display, HWND owner, bool group) {
    if (!check_user_right(static_cast<int>(kRightLocalPlayback), -1)) {
        if (group)
            show_msg_box(owner, "commons", "permission", MSGBOX_ICON_INFO);
        else
            show_no_permission_box(owner);
        return -1;
    }
    // User slot 0 skips the channel test. The right is tested first, so a user who lacks both sees
    // just the permission message.
    if (!IsAdministrator(display) && !has_available_channel(kChannelAny)) {
        show_no_channel_box(owner);
        return -1;
    }
    return 0;
}

} // namespace

playback_state& playback_state_of(int display) {
    return display == MainDisplayIndex ? g_main : g_aux;
}

playback_slot& playback_slot_read(int display) {
    if (display < 0 || display >= kDisplaySlots) display = CurrentDisplayIndex;
    // The clamp covers a current display index that itself lies outside the table, so the
    // reference is valid for every input.
    return g_slots[static_cast<size_t>(std::clamp(display, 0, kDisplaySlots - 1))];
}

// Null makes the caller skip the write; falling back as the read does would overwrite the current
// display's slot.
playback_slot* playback_slot_write(int display) {
    return display >= 0 && display < kDisplaySlots ? &g_slots[static_cast<size_t>(display)]
                                                   : nullptr;
}

void reset_playback_states() {
    g_main = {};
    g_aux = {};
    g_slots = {};
    g_currentEntry = 0;
    // The side bar and the hit query keep state outside the variables above, so they need their
    // own reset.
    reset_sidebar_state();
    playback_set_hit_query(nullptr);
}

int playback_sync_limit() {
    return g_dev_ability ? g_dev_ability->playback_max_channels : 0;
}

int playback_backward_limit() {
    return g_dev_ability ? g_dev_ability->sync_play_max : 0;
}

int playback_pane1(int display) {
    return playback_state_of(display).pane_state[1];
}

bool playback_stopped(int display) {
    return playback_pane1(display) == kPaneStopped;
}

int& playback_current_entry() {
    return g_currentEntry;
}

tm playback_local_fields(int64_t time) {
    const time_t t = static_cast<time_t>(time);
    tm fields{};
    localtime_r(&t, &fields);
    return fields;
}

void playback_local_day(int year, int month, int day, int64_t* start, int64_t* end) {
    tm first{};
    first.tm_year = year - 1900;
    first.tm_mon = month - 1;
    first.tm_mday = day;
    // With -1 mktime works out by itself whether daylight saving applies. Both ends are converted
    // separately, so a day with a clock change may span 23 or 25 hours.
    first.tm_isdst = -1;
    // Copied before mktime runs, as mktime rewrites the fields it is given.
    tm last = first;
    last.tm_hour = 23;
    last.tm_min = last.tm_sec = 59;
    *start = mktime(&first);
    *end = mktime(&last);
}

extern "C" {

int playback_mode_of_tab(int tab) {
    return tab >= 0 && tab < kModeTabs ? kTabModes[tab] : -1;
}

int playback_tab_of_mode(int mode) {
    const ModeRow* r = RowOf(mode);
    return r ? r->tab : -1;
}

int playback_sidebar_page_of_mode(int mode) {
    const ModeRow* r = RowOf(mode);
    return r ? r->sidebarPage : 0;
}

int playback_result_kind(int mode) {
    const ModeRow* r = RowOf(mode);
    return r ? r->resultKind : 1;
}

int playback_request_kind(int mode) {
    // Kinds of modes no tab produces.
    switch (mode) {
        case 1:
            return 5;
        case 12:
            return 10;
        case 13:
            return 9;
        case 14:
            return 3;
        case 18:
            return 11;
        default:
            break;
    }
    // No mode of the switch has a row, so the order of the two look-ups does not matter. A mode
    // known to neither gets 7, the same kind as general mode.
    const ModeRow* r = RowOf(mode);
    return r ? r->requestKind : 7;
}

int playback_seeks_by_time(int mode) {
    const ModeRow* r = RowOf(mode);
    return r ? r->seeksByTime : 0;
}

// Item -1 asks for the whole group, 0 to 7 for one tab. A failed check has shown its message
// before -1 comes back, while an item out of range is refused silently. The group and tab 0 both
// answer 0 on success.
int playback_permission(int display, HWND owner, int item) {
    if (item > kModeTabs - 1 || item < -1) return -1;
    if (CheckEntry(display, owner, item == -1) != 0) return -1;
    return item == -1 ? 0 : item;
}

void playback_set_mode(int display, int mode) {
    playback_state_of(display).mode = mode;
}

int playback_get_split(int display) {
    return playback_slot_read(display).selected_pane;
}

void playback_store_split(int display, int pane) {
    playback_slot* s = playback_slot_write(display);
    // A pane outside 1 to the device's limit leaves the previous selection in place.
    if (s && pane >= 1 && pane <= playback_sync_limit()) s->selected_pane = pane;
}

// Finds the selected pane's channel in the time bar's list. A pane out of range is taken as pane
// 1, and one beyond the listed channels gives the first entry: with channels 4, 7, 9, pane 2 gives
// 7 and pane 5 gives 4.
int playback_selected_channel(int display) {
    const playback_slot& s = playback_slot_read(display);
    int pane = s.selected_pane;
    if (pane < 1 || pane > playback_sync_limit()) pane = 1;
    pane = std::min(pane, kSearchChannelMax);
    if (s.bar_count < pane) return s.bar_channels[0];
    return s.bar_channels[static_cast<size_t>(pane - 1)];
}

int playback_get_channels(int display, int32_t* list) {
    const playback_state& s = playback_state_of(display);
    // Copies the whole slot table, not playing_count entries, so the buffer needs room for
    // search_channel_slots() values.
    if (list) std::copy_n(s.playing_channels.begin(), search_channel_slots(), list);
    return s.playing_count;
}

// Replaces the channels while trying to keep the same picture selected. Outside multi mode the
// match is by channel: with 3, 5, 8 playing and pane 2 selected, 5 is remembered; a new list 9, 1,
// 5 then selects pane 3 if the limit allows it, and a list without 5 selects pane 1. In multi mode
// the match is by pane number, so pane 3 survives a count of 4 but not of 2. Multi mode leaves the
// playing list alone.
void playback_set_channels(int display, int count, const int32_t* list) {
    playback_state& s = playback_state_of(display);
    const bool multi = s.mode == kModeMulti;
    const int selected = playback_slot_read(display).selected_pane;
    int remembered = selected;
    // Must be read before the new list overwrites playing_channels below.
    if (!multi)
        remembered = selected >= 1 && selected <= kSearchChannelMax
                         ? s.playing_channels[static_cast<size_t>(selected - 1)]
                         : 0;
    const int slots = search_channel_slots();
    if (!multi) {
        s.playing_count = count;
        if (list) std::copy_n(list, slots, s.playing_channels.begin());
    }
    playback_slot* w = playback_slot_write(display);
    // Pane 1 stands unless the loop below finds the remembered value.
    if (w && playback_sync_limit() > 0) w->selected_pane = 1;
    // The remembered channel keeps its pane when it is still shown.
    const int searched = multi ? playback_get_sync_count(display) : (list ? count : 0);
    for (int p = 0; p < std::min(searched, kSearchChannelMax); ++p) {
        const int value = multi ? p + 1 : list[p];
        if (value != remembered) continue;
        if (w && p + 1 <= playback_sync_limit()) w->selected_pane = p + 1;
        break;
    }
    if (w) {
        w->bar_count = count;
        if (list) std::copy_n(list, slots, w->bar_channels.begin());
    }
}

// A pair of zeros or a pair of -1 means that no time was given, and the search's start is used.
void playback_set_time_window(int display, int low, int high) {
    playback_state& s = playback_state_of(display);
    if ((low == 0 && high == 0) || (low == -1 && high == -1))
        s.play_start_time = search_state_of(display).start_time;
    else
        s.play_start_time = Join(low, high);
}

void playback_set_pane_state(int display, int pane, int state) {
    if (pane == -1) pane = 1;
    if (!ValidPane(pane)) return;
    playback_state_of(display).pane_state[static_cast<size_t>(pane)] = state;
}

int playback_can_seek(int display) {
    const playback_state& s = playback_state_of(display);
    const int pane = s.pane_state[1];
    // A paused pane can still seek. While zoom_active is set the next click belongs to the zoom,
    // so seeking is refused.
    return s.mode == kModeGeneral && pane != kPaneStopped && pane != kPaneNoSeek &&
           s.zoom_active == 0;
}

int playback_get_key_lock(int display) {
    return playback_slot_read(display).key_lock;
}

void playback_store_bar_channels(int display, int count, const int32_t* list) {
    playback_slot* s = playback_slot_write(display);
    if (!s) return;
    s->bar_count = count;
    if (list) std::copy_n(list, search_channel_slots(), s->bar_channels.begin());
}

int playback_load_bar_channels(int display, int32_t* list) {
    const playback_slot& s = playback_slot_read(display);
    if (list) std::copy_n(s.bar_channels.begin(), search_channel_slots(), list);
    return s.bar_count;
}

int playback_segments_pending(int display) {
    return playback_slot_read(display).segments_pending;
}

void playback_set_start_time(int display, int low, int high) {
    playback_slot* s = playback_slot_write(display);
    if (!s) return;
    // Accepts positive 64-bit times. The low half counts as unsigned, so high 0 with low -1 is the
    // valid time 4294967295; zero or a negative high half falls back to the search's start.
    if (high > 0 || (high == 0 && low != 0))
        s->day_start = Join(low, high);
    else
        s->day_start = search_state_of(display).start_time;
}

void playback_set_pane_time(int display, int pane, int64_t time) {
    playback_slot* s = playback_slot_write(display);
    const int slot = PaneSlot(pane);
    if (s && slot >= 0) s->pane_times[static_cast<size_t>(slot)] = time;
}

int64_t playback_get_pane_time(int display, int pane) {
    const int slot = PaneSlot(pane);
    // playback_slot_write serves as the range test: a display outside the table gets 0, not the
    // current display's time that playback_slot_read would lead to.
    if (slot < 0 || !playback_slot_write(display)) return 0;
    return g_slots[static_cast<size_t>(display)].pane_times[static_cast<size_t>(slot)];
}

void playback_set_pane_percent(int display, int pane, int value) {
    playback_slot* s = playback_slot_write(display);
    const int slot = PaneSlot(pane);
    if (s && slot >= 0) s->pane_percent[static_cast<size_t>(slot)] = value;
}

int playback_get_pane_percent(int display, int pane) {
    const int slot = PaneSlot(pane);
    if (slot < 0 || !playback_slot_write(display)) return 0;
    return g_slots[static_cast<size_t>(display)].pane_percent[static_cast<size_t>(slot)];
}

void playback_set_bar_hours(int display, int first, int last) {
    if (playback_slot* s = playback_slot_write(display)) {
        s->bar_first_hour = first;
        s->bar_last_hour = last;
    }
}

void playback_set_entry_source(int display, int source) {
    if (playback_slot* s = playback_slot_write(display)) s->entry_source = source;
}

// Marks pane 1 as stopped and clears its percentage and the run flags. Other panes, the channels
// and the stored pane times stay as they are.
void playback_reset_run_state(int display) {
    SetPreviewMode(display, PREVIEW_MODE_PLAYBACK);
    set_idle_close_allowed(display, 0);
    playback_state& s = playback_state_of(display);
    if (playback_sync_limit() >= 1) s.pane_state[1] = kPaneStopped;
    s.backward_active = 0;
    s.clip_active = 0;
    s.pane_move = 0;
    if (playback_slot* w = playback_slot_write(display)) w->pane_percent[0] = 0;
}

void playback_init_state(int display, int channel) {
    // Zero-filled over its full length, because playback_set_channels copies every slot and not
    // just the first count entries.
    int32_t list[kSearchChannelMax] = {};
    int count = 0;
    if (channel > 0) {
        list[0] = channel;
        count = 1;
    }
    search_set_channels(display, count, list);
    playback_set_channels(display, count, list);
    int64_t start = 0, end = 0;
    Today(&start, &end);
    search_state& s = search_state_of(display);
    s.start_time = start;
    s.end_time = end;
    if (play_window_entry* w = play_window_of(display)) {
        search_set_record_mode(display, kRecordModeNormal);
        *w = {start, end};
    }
}

void playback_enter(int display, int channel) {
    SetPreviewMode(display, PREVIEW_MODE_PLAYBACK);
    set_idle_close_allowed(display, 0);
    playback_init_state(display, channel);
    playback_set_mode(display, kModeGeneral);
    // Mode and entry source must be stored before the window opens: its initialisation lays out by
    // the mode and uses the source to decide whether playing starts at once.
    playback_set_entry_source(display, kPlaybackFromShortcut);
    const HWND live = GetPreviewWindow(CurrentDisplayIndex);
    if (display == MainDisplayIndex) {
        // This call is modal. By the time it returns, playback_close has already called
        // playback_leave, so none follows here.
        playback_open(live);
        return;
    }
    // The auxiliary window is modeless: it runs in the live view's loop.
    if (playback_aux_open(live) == HWND_INVALID) playback_leave(display);
}

// Ends the playback preview mode, then returns to where the user came from. Coming from the main
// menu, the live view stays disabled beneath the reshown menu; coming from the shortcut or the
// pop-up menu, it is enabled again. Any other source leaves the windows untouched.
void playback_leave(int display) {
    set_idle_close_allowed(display, 1);
    SetPreviewMode(display, PREVIEW_MODE_LIVE);
    live_view_state_of(display).menu_open_flag = 0;
    const HWND live = GetPreviewWindow(CurrentDisplayIndex);
    const int source = playback_slot_read(display).entry_source;
    if (source == kPlaybackFromMainMenu) {
        EnableWindow(live, FALSE);
        const HWND menu = mainmenu_window();
        mainmenu_reshow(display, menu, 1);
        EnableWindow(menu, TRUE);
        return;
    }
    if (source != kPlaybackFromShortcut && source != kPlaybackFromPopUpMenu) return;
    revalidate_display_login(CurrentDisplayIndex, display_state_of(display).user_handle);
    EnableWindow(live, TRUE);
    const int mode = playback_state_of(display).mode;
    if (mode == kModeGeneral || mode == kModeSmart || mode == kModeMulti)
        InvalidateRect(live, nullptr, TRUE);
}

// Empties the search's channels alone; the playing list and the bar's list are kept.
void playback_clear_selection(int display) {
    const int32_t none[kSearchChannelMax] = {};
    search_set_channels(display, 0, none);
}
}
