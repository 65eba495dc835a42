/*
 * Builds the event, tag and picture search pages and turns what is chosen on them into a search
 * condition. Each page procedure creates and fills its controls on WMSG_INIT_PAGE and starts its
 * search from WMSG_COMMAND, working on MainDisplayIndex. The event type and rule type are kept in
 * sidebar_event_type() and sidebar_rule_type(); the combo handlers update them and the event
 * search reads them instead of the combos. Event and picture searches put their condition in a
 * shared record and then call side_search, while the tag search stores its record and switches to
 * the result page itself.
 */
#include "app/playback/sidebar_search.h"

#include <algorithm>
#include <cstring>

#include "app/common/channel_checks.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/common/time_range.h"
#include "app/core/search_hooks.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/sidebar.h"
#include "app/playback/sidebar_page_parts.h"
#include "app/playback/sidebar_pages.h"
#include "app/playback/transport.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/cursor.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

using namespace sidebar_parts;

const list_column_desc kAlarmInColumns[] = {{"alarmin", LISTVIEW_COL_HEAD_CHECK, nullptr}};

tag_search_record g_tagRecord{};

// Which of the event page's lists an event type shows.
struct TypeControls {
    int type;
    intptr_t ids[3];
    // Entries of ids from count on are 0 and are not read, as ShowTypeControls stops at count.
    int count;
};
constexpr TypeControls kTypeControls[] = {
    {kEventTypeAlarmIn, {kIdAlarmInList, 0, 0}, 1},
    {kEventTypeMotion, {kIdSidebarList, 0, 0}, 1},
    {kEventTypeSmart, {kIdRuleTypeTitle, kIdRuleType, kIdSmartChannelList}, 3},
};

// Null for a type without a row in the table; sidebar_on_event_type uses that as its test before
// it swaps the lists.
const TypeControls* ControlsOf(int type) {
    for (const TypeControls& t : kTypeControls)
        if (t.type == type) return &t;
    return nullptr;
}

void ShowTypeControls(HWND page, int type, bool show) {
    if (const TypeControls* t = ControlsOf(type))
        for (int i = 0; i < t->count; ++i)
            ShowControl(page, t->ids[i], show);
}

// The smart list refilled for the event and rule types, every row checked.
void RefillSmartChannels(int display, HWND page) {
    const HWND list = Child(page, kIdSmartChannelList);
    if (!Valid(list)) return;
    sidebar_fill_channel_list(display, list, kChannelListSmartRules);
    // For the other event types the rows are still refilled, but the header check is left alone.
    if (sidebar_event_type() != kEventTypeSmart) return;
    // The next message toggles, so a header still checked from earlier would end up unchecked.
    // Clearing it first makes the result the same from either state: 1 goes to 0 and then to 1,
    // and 0 goes straight to 1.
    if (SendMessage(list, LISTVIEW_GET_HEADER_CHECK, 0, 0) == 1)
        SendMessage(list, LISTVIEW_SET_HEADER_CHECK, 0, 0);
    SendMessage(list, LISTVIEW_TOGGLE_HEADER_CHECK, 0, 0);
}

// The combo's current index is itself the type value: sidebar_event_init selects kEventTypeMotion
// by that number, and the handlers store what is read here without mapping it.
int ComboValue(HWND page, intptr_t id) {
    return static_cast<int>(SendDlgItemMessage(page, id, COMBO_GET_CUR_INDEX, 0, 0));
}

// One flag per channel of set, for the channels a condition holds.
void ChannelFlags(const big_bit& set, int32_t* flags) {
    // Bit c goes to flags[c], so bit 0 stands for channel 1. The array must have room for
    // kConditionChannels entries, since each one is written, set or not.
    for (int c = 0; c < kConditionChannels; ++c)
        flags[c] = big_bit_check(&set, static_cast<uint32_t>(c)) ? 1 : 0;
}

// A missing list gives an empty set, so the search then goes out with no channel checked.
big_bit CheckedSet(HWND page, intptr_t id) {
    big_bit set{};
    const HWND list = Child(page, id);
    if (Valid(list)) get_checked_channel_set(list, &set);
    return set;
}

// Writes the checked local inputs at kEventLocalMask and the IP channels' masks at
// kEventDeviceMasks. If the list is missing, variant stays as the caller made it, which is all
// zeros in sidebar_event_search.
void AlarmInputs(HWND page, uint8_t* variant) {
    uint32_t local[2] = {};
    big_bit devices{};
    uint32_t masks[kAlarmDeviceMax] = {};
    const HWND list = Child(page, kIdAlarmInList);
    if (!Valid(list)) return;
    get_checked_alarm_inputs(list, local, &devices, masks);
    std::memcpy(variant + kEventLocalMask, local, sizeof local);
    // One mask per IP channel, never more than the condition holds.
    const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
    // The number of whole 32-bit masks that fit between kEventDeviceMasks and the end of the
    // variant. The count copied is the smallest of this, kAlarmDeviceMax and the device's IP
    // channels, and 0 when g_dev_ability is null.
    const int room = static_cast<int>((kSmartVariantBytes - kEventDeviceMasks) / sizeof(uint32_t));
    const int n = std::clamp(ip, 0, std::min(kAlarmDeviceMax, room));
    std::memcpy(variant + kEventDeviceMasks, masks, static_cast<size_t>(n) * sizeof(uint32_t));
}

void BusyCursor(bool busy) {
    SetCursorEx(GetSystemCursor(busy ? IDC_WAIT : IDC_ARROW), FALSE);
}

void ActivatePage(HWND window, intptr_t sheetId, int index) {
    const HWND sheet = Child(window, sheetId);
    if (Valid(sheet)) SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(index), 0);
}

// The time rows' start and end into the two values.
void TimeRange(HWND page, int64_t* start, int64_t* end) {
    // The middle argument picks the row: 1 reads the start, 0 the end.
    get_time_range_value(page, 1, start);
    get_time_range_value(page, 0, end);
}

using SearchRun = void (*)(int display, HWND page);

// The tag and picture search pages: a channel list, the time rows and the
// search button.
LRESULT ChannelSearchPage(HWND page, int message, WPARAM wParam, LPARAM lParam, const char* prefix,
                          intptr_t searchId, SearchRun run) {
    if (message == WMSG_INIT_PAGE) {
        // The controls must exist before the next call, which finds the channel list by its id.
        sidebar_create_channel_search_page(page, prefix);
        sidebar_search_init_channels(MainDisplayIndex, page);
        return 0;
    }
    if (message == WMSG_COMMAND) {
        // Only notification code 0 from the search button starts the search. Other commands are
        // answered here as well and do not reach window_tail_proc.
        if (LOWORD(wParam) == searchId && HIWORD(wParam) == 0) run(MainDisplayIndex, page);
        return 0;
    }
    return window_tail_proc(kSidebarPageTail, page, message, wParam, lParam);
}

} // namespace

tag_search_record& sidebar_tag_record() {
    return g_tagRecord;
}

extern "C" {

void sidebar_create_event_page(HWND page) {
    const ControlResource* title =
        layout_record(kSidebarSection, "event_type_title", playback_layout_from());
    const ControlResource* combo =
        layout_record(kSidebarSection, "event_type", playback_layout_from());
    const ControlResource* rule =
        layout_record(kSidebarSection, "vcadetection_minor_type", playback_layout_from());
    const ControlResource* ruleTitle =
        layout_record(kSidebarSection, "vcadetection_minor_type_title", playback_layout_from());
    // All four records are needed for the positions below, so if one is missing the page gets no
    // controls at all.
    if (!title || !combo || !rule || !ruleTitle) return;
    const PageBox box = PageBoxOf(page);
    const int y0 = box.T + title->y;
    CreateStatic(page, kIdEventTypeTitle, title, title->x, y0);
    CreateCombo(page, kIdEventType, combo, combo->x, y0);
    // The combo stands at y0, and its own y serves as the gap below it. With box.T 0, title y 10,
    // combo y 5 and height 30, y1 is 45; with box.B 600, time rows 120 and foot 60, h is 600 - 45
    // - 120 - 60 = 375.
    const int y1 = y0 + combo->y + combo->h;
    const int h = box.B - y1 - TimeRowsHeight("event") - sidebar_list_foot();
    // The alarm input list and the motion list take the same rectangle, which works because one
    // event type is shown at a time.
    CreateCheckList(page, kIdAlarmInList, box.L, y1, box.W, h, kAlarmInColumns, true);
    CreateCheckList(page, kIdSidebarList, box.L, y1, box.W, h, kChannelColumns, false);
    CreateStatic(page, kIdRuleTypeTitle, ruleTitle, ruleTitle->x, y1, false);
    CreateCombo(page, kIdRuleType, rule, rule->x, y1, false);
    const int below = rule->y + rule->h;
    // Starts lower by the rule row and is shorter by the same amount, so its bottom edge stays at
    // y1 + h. With y1 45, h 375 and below 40 it runs from 85 for 335, ending at 420, where the
    // time rows begin.
    CreateCheckList(page, kIdSmartChannelList, box.L, y1 + below, box.W, h - below, kChannelColumns,
                    false);
    CreateTimeRows(page, "event", y1 + h);
    CreateFootButton(page, kIdEventSearch, "event_search", "playback_search_bmp", true);
}

void sidebar_event_init(int display, HWND page) {
    const search_hooks& search = area_search();
    search.fill_event_types(page, kIdEventType);
    sidebar_reset_device_list(Child(page, kIdAlarmInList));
    const HWND motion = Child(page, kIdSidebarList);
    sidebar_fill_channel_list(display, motion, kChannelListMotion);
    // Toggled without clearing the header first, unlike in RefillSmartChannels, so this counts on
    // the header being unchecked, as on a page just created.
    if (Valid(motion)) SendMessage(motion, LISTVIEW_TOGGLE_HEADER_CHECK, 0, 0);
    search.fill_rule_types(page, kIdRuleType);
    // The stored rule type is set together with the combo, because the search reads the stored
    // value and not the combo.
    sidebar_rule_type() = 0;
    SendDlgItemMessage(page, kIdRuleType, COMBO_SET_CUR_INDEX, 0, 0);
    const HWND smart = Child(page, kIdSmartChannelList);
    sidebar_fill_channel_list(display, smart, kChannelListSmartRules);
    if (Valid(smart)) SendMessage(smart, LISTVIEW_TOGGLE_HEADER_CHECK, 0, 0);
    init_time_range_fields(page, kTimeRangeStartTimeId);
    init_time_range_fields(page, kTimeRangeEndTimeId);
    // The page opens on motion events; the choice is the type shown, so a
    // search straight away searches motion on the checked channels.
    SendDlgItemMessage(page, kIdEventType, COMBO_SET_CUR_INDEX, kEventTypeMotion, 0);
    // Everything is hidden before the motion list is shown, so the outcome does not depend on
    // which controls were created visible.
    for (const TypeControls& t : kTypeControls)
        ShowTypeControls(page, t.type, false);
    ShowTypeControls(page, kEventTypeMotion, true);
    sidebar_event_type() = kEventTypeMotion;
}

void sidebar_on_event_type(int display, HWND page) {
    const int type = ComboValue(page, kIdEventType);
    if (ControlsOf(type)) {
        // sidebar_event_type() still holds the previous type here, which tells which controls to
        // hide; it must not be overwritten before this.
        ShowTypeControls(page, sidebar_event_type(), false);
        ShowTypeControls(page, type, true);
    }
    // Stored before the refill, which reads it to decide whether to check the rows. Going from
    // motion to smart, the old value hides the motion list and the new one gets the smart rows
    // checked.
    sidebar_event_type() = type;
    RefillSmartChannels(display, page);
}

// While the smart type is chosen, a new rule also checks every row again, so rows unchecked by
// hand are lost.
void sidebar_on_rule_type(int display, HWND page) {
    sidebar_rule_type() = ComboValue(page, kIdRuleType);
    RefillSmartChannels(display, page);
}

void sidebar_event_search(int display, HWND page) {
    search_kind_of(display) = kSearchKindSideEvents;
    BusyCursor(true);
    smart_search_condition c{};
    // The condition's own channel flags cover every channel slot, up to the size of the array. The
    // rows checked on the page travel in variant instead.
    const int channels = std::clamp(search_channel_slots(), 0, kConditionChannels);
    for (int i = 0; i < channels; ++i)
        c.channels[i] = 1;
    const int type = sidebar_event_type();
    c.kind = static_cast<uint16_t>(type);
    // The rule type stays stored while another event type is chosen, so it is passed on for smart
    // searches only.
    c.sub_kind = type == kEventTypeSmart ? static_cast<uint16_t>(sidebar_rule_type()) : 0;
    TimeRange(page, &c.start_time, &c.end_time);
    if (type == kEventTypeAlarmIn) {
        AlarmInputs(page, c.variant);
    } else if (type == kEventTypeMotion || type == kEventTypeSmart) {
        const big_bit set =
            CheckedSet(page, type == kEventTypeMotion ? kIdSidebarList : kIdSmartChannelList);
        // The set goes in at the start of variant as raw bytes, where alarm searches place their
        // masks by offset; kind tells which form the bytes have. A type outside these three leaves
        // variant zero.
        std::memcpy(c.variant, &set, sizeof set);
    }
    // side_search is given only the display and the window, so the condition and the search kind
    // have to be in their shared places before the call.
    event_search_condition() = c;
    area_search().side_search(display, get_playback_window_of(display));
    BusyCursor(false);
}

void sidebar_create_channel_search_page(HWND page, const char* prefix) {
    const PageBox box = PageBoxOf(page);
    const bool tags = std::strcmp(prefix, "tag") == 0;
    const ControlResource* keyTitle =
        tags ? layout_record(kSidebarSection, "tag_key_title", playback_layout_from()) : nullptr;
    const ControlResource* key =
        tags ? layout_record(kSidebarSection, "tag_key", playback_layout_from()) : nullptr;
    const int keyRow = keyTitle ? keyTitle->y + keyTitle->h : 0;
    // The list takes what the key row, the time rows and the foot leave. With a box of 600, key
    // row 40, time rows 120 and foot 60, c is 380 and the time rows start at 420. Picture pages
    // have no key row, so keyRow is 0 and the list is that much taller.
    const int c = box.B - box.T - keyRow - TimeRowsHeight(prefix) - sidebar_list_foot();
    CreateCheckList(page, kIdSidebarList, box.L, box.T, box.W, c, kChannelColumns, true);
    if (keyTitle && key) {
        const int y = box.T + c + keyTitle->y;
        CreateStatic(page, kIdTagKeyTitle, keyTitle, keyTitle->x, y);
        const HWND edit = CreateWindowEx(EDIT_CLASS_NAME, "", kVisibleChild, 0, kIdTagKey, key->x,
                                         y, key->w, key->h, page, 0);
        // The same limit as the buffer in sidebar_tag_search, so the edit takes no more than the
        // search reads.
        if (Valid(edit)) SendMessage(edit, EDIT_LIMIT_TEXT, kTagKeyChars, 0);
    }
    CreateTimeRows(page, prefix, box.T + c + keyRow);
    CreateFootButton(page, tags ? kIdTagSearch : kIdPicSearch, tags ? "tag_search" : "pic_search",
                     "playback_search_bmp", true);
}

void sidebar_search_init_channels(int display, HWND page) {
    sidebar_fill_channel_list(display, Child(page, kIdSidebarList), kChannelListGeneral);
    sidebar_select_playing_channel(display, Child(page, kIdSidebarList));
    init_time_range_fields(page, kTimeRangeStartTimeId);
    init_time_range_fields(page, kTimeRangeEndTimeId);
}

void sidebar_tag_search(int display, HWND page) {
    BusyCursor(true);
    tag_search_record r{};
    ChannelFlags(CheckedSet(page, kIdSidebarList), r.channels);
    r.record_mode = search_get_display_flag(display);
    char key[kTagKeyChars + 1] = {};
    SendDlgItemMessage(page, kIdTagKey, WMSG_GET_TEXT, kTagKeyChars, reinterpret_cast<LPARAM>(key));
    // Ends the text even when all kTagKeyChars characters are used, which keeps strlen inside the
    // buffer.
    key[kTagKeyChars] = '\0';
    r.key_length = static_cast<uint16_t>(std::strlen(key));
    // Copied without its terminator. The record starts zeroed and key is two bytes longer than the
    // limit, so zeros still follow: "door" gives length 4 and key[4] is 0, and a full 40
    // characters leave bytes 40 and 41 zero.
    std::memcpy(r.key, key, r.key_length);
    int64_t start = 0, end = 0;
    TimeRange(page, &start, &end);
    r.start_time = static_cast<int32_t>(start);
    r.end_time = static_cast<int32_t>(end);
    // Published in one assignment once complete; the result page is set up only after this.
    g_tagRecord = r;
    EnableSwitchDispDev(1);
    OutputSwitchAllowed = 1;
    SetPowerKeyDownFlag(0);
    BusyCursor(false);
    search_state_of(display).file_count = 0;
    search_kind_of(display) = kSearchKindSideTags;
    playback_set_mode(display, kModeTagResult);
    // No searching window: the recorder answers tag searches at once.
    const HWND window = get_playback_window_of(display);
    const HWND results = sidebar_sheet_page(window, kIdSidebarSheet, kPageTagResults);
    // Without the result page only the page switch is left out; the record, the search kind and
    // the mode are already set by then.
    if (!Valid(results)) return;
    sidebar_page_of(display) = results;
    sidebar_tagres_init(display, results);
    ActivatePage(window, kIdSidebarSheet, kPageTagResults);
    playback_update_buttons(display, window);
    searchresult_set_selected(kResultKindSideTags, 0);
}

// Follows the same order as sidebar_event_search, with the kind and the shared condition set
// before side_search, but here the checked channels become the condition's own flags.
void sidebar_pic_search(int display, HWND page) {
    search_kind_of(display) = kSearchKindSidePictures;
    BusyCursor(true);
    picture_search_criteria c{};
    ChannelFlags(CheckedSet(page, kIdSidebarList), c.channels);
    c.picture_type = kPictureTypeAll;
    TimeRange(page, &c.start_time, &c.end_time);
    picture_search_condition() = c;
    area_search().side_search(display, get_playback_window_of(display));
    playback_update_hide_button(display, get_playback_window_of(display));
    BusyCursor(false);
}

LRESULT sidebar_event_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    const int d = MainDisplayIndex;
    if (message == WMSG_INIT_PAGE) {
        sidebar_create_event_page(page);
        sidebar_event_init(d, page);
        return 0;
    }
    if (message == WMSG_COMMAND) {
        const intptr_t id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        // The combos act on a changed selection and the button on code 0. The three ids differ, so
        // at most one of these handlers runs per message.
        if (id == kIdEventType && code == COMBO_NOTE_CHANGED) sidebar_on_event_type(d, page);
        if (id == kIdRuleType && code == COMBO_NOTE_CHANGED) sidebar_on_rule_type(d, page);
        if (id == kIdEventSearch && code == 0) sidebar_event_search(d, page);
        return 0;
    }
    return window_tail_proc(kSidebarPageTail, page, message, wParam, lParam);
}

// The prefix chooses the layout records, and "tag" also adds the key row; the id must be that of
// the button created for the same prefix.
LRESULT sidebar_tag_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return ChannelSearchPage(page, message, wParam, lParam, "tag", kIdTagSearch,
                             sidebar_tag_search);
}

LRESULT sidebar_pic_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return ChannelSearchPage(page, message, wParam, lParam, "pic", kIdPicSearch,
                             sidebar_pic_search);
}
}
