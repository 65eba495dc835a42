#include "app/playback/sidebar.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

#include "app/common/app_ids.h"
#include "app/common/channel_checks.h"
#include "app/common/channel_names.h"
#include "app/common/dates.h"
#include "app/common/list_columns.h"
#include "app/common/rights.h"
#include "app/core/area_hooks.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/record_band.h"
#include "app/playback/picture_step.h"
#include "app/playback/sidebar_device.h"
#include "app/playback/sidebar_pages.h"
#include "app/playback/sidebar_search.h"
#include "app/playback/start_play.h"
#include "app/playback/time_bar.h"
#include "app/playback/transport.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/calendar.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "sidebar";
constexpr int kMonthDays = 31;
// Rows of the lists that carry a channel's check box.
constexpr uint32_t kCheckRow = LISTVIEW_ROW_CHECK_ZONE;
// The smart rules limit the analog channels up to this one.
constexpr int kSmartRuleChannels = 16;
// Rule types of the smart search that the rule mask applies to.
constexpr int kRuleTypesMasked = 3;
// The multi page's count combo shows at most this many channels at first.
constexpr int kSyncDefault = 4;
constexpr size_t kNameSize = 64;

constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_NO_TABS | SHEET_STYLE_SCROLL_TABS;
constexpr DWORD kHiddenSheetStyle = SHEET_STYLE_NO_TABS | SHEET_STYLE_SCROLL_TABS;
constexpr DWORD kButtonStyle = kVisibleChild | BUTTON_TYPE_PUSH;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kCalendarStyle = kVisibleChild | CALENDAR_STYLE_NOTIFY;
constexpr DWORD kTitleStyle = kVisibleChild | STATIC_TYPE_LEFT;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;

const list_column_desc kChannelColumns[] = {{"channame", LISTVIEW_COL_HEAD_CHECK, nullptr}};
const list_column_desc kSmartColumns[] = {{"smart_channame", 0, nullptr},
                                          {"smart_play", 0, nullptr}};

// Paired: the main display's copy and the others'.
struct paired_side {
    int calendar_year = 0;
    int calendar_month = 0;
    HWND page = HWND_INVALID;
};
std::array<paired_side, 2> g_paired{};
std::array<std::array<int32_t, kMonthDays>, kDisplaySlots> g_marks{};
std::array<int32_t, kDisplaySlots> g_syncCount{};
int g_eventType = 0;
int g_ruleType = 0;

void NoMarks(const big_bit&, int64_t, int64_t, int32_t marks[31]) {
    std::fill_n(marks, kMonthDays, 0);
}
sidebar_mark_source g_markSource = NoMarks;

paired_side& Paired(int display) {
    return g_paired[display == MainDisplayIndex ? 0 : 1];
}

bool Slot(int display) {
    return display >= 0 && display < kDisplaySlots;
}

HWND Child(HWND parent, intptr_t id) {
    if (!parent || parent == HWND_INVALID) return HWND_INVALID;
    return GetDlgItem(parent, id);
}

bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

int Mode(int display) {
    return playback_state_of(display).mode;
}

int ChannelTotal() {
    return search_channel_slots();
}

int AnalogCount() {
    return g_dev_ability ? g_dev_ability->analog_channels : 0;
}

// The calendar's year, month and day, -1 each without a calendar.
void CalendarDay(HWND page, int* year, int* month, int* day) {
    const HWND cal = Child(page, kIdSidebarCalendar);
    if (!Valid(cal)) {
        *year = *month = *day = -1;
        return;
    }
    *year = static_cast<int>(SendMessage(cal, CALENDAR_GET_YEAR, 0, 0));
    *month = static_cast<int>(SendMessage(cal, CALENDAR_GET_MONTH, 0, 0));
    *day = static_cast<int>(SendMessage(cal, CALENDAR_GET_DAY, 0, 0));
}

// The search range becomes the calendar's day, 00:00:00 to 23:59:59 local.
bool SearchTheCalendarDay(int display, HWND page) {
    int year = -1, month = -1, day = -1;
    CalendarDay(page, &year, &month, &day);
    if (year < 0) return false;
    int64_t start = 0, end = 0;
    playback_local_day(year, month, day, &start, &end);
    search_set_time_range(display, start, end);
    return true;
}

tm UtcFields(int64_t time) {
    const time_t t = static_cast<time_t>(time);
    tm fields{};
    gmtime_r(&t, &fields);
    return fields;
}

// The value + 1 of every checked row, in row order, at most max.
int CheckedChannels(HWND list, int32_t* out, int max) {
    if (!Valid(list)) return 0;
    const int rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
    int n = 0;
    for (int r = 0; r < rows && n < max; ++r)
        if (SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(r), 0) == 1)
            out[n++] = static_cast<int32_t>(
                SendMessage(list, LISTVIEW_GET_ITEM_VALUE, static_cast<WPARAM>(r), 0) + 1);
    return n;
}

void UncheckRows(HWND list, int rows) {
    for (int r = 0; r < rows; ++r)
        SendMessage(list, LISTVIEW_UNCHECK_ITEM, static_cast<WPARAM>(r), 0);
}

// The selected row's value, -1 without a selection.
int SelectedValue(HWND list) {
    if (!Valid(list)) return -1;
    int value = -1;
    const LRESULT row =
        SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value));
    return row ? value : -1;
}

int RowHeight() {
    const int font = get_display_font_height(CurrentDisplayIndex);
    return IsAuxOutput(CurrentDisplayIndex) ? font * 3 / 2 : font * 2;
}

// "[A1] Camera 1": the short name the recorder's keys and combos use, then
// the channel's caption.
void ChannelCaption(int channel, char* text) {
    char name[kNameSize] = {};
    if (format_channel_name(channel, name, static_cast<int>(kNameSize)) != 0) {
        if (channel <= AnalogCount())
            std::snprintf(name, kNameSize, "Camera %d", channel);
        else
            std::snprintf(name, kNameSize, "IPCamera %d", channel - AnalogCount());
    }
    char shortName[kChannelShortNameSize] = {};
    format_channel_short_name(channel, shortName);
    std::snprintf(text, kNameSize, "[%s] %s", shortName, name);
}

LRESULT AddRow(HWND list, int channel, uint32_t flags) {
    ListViewItemRecord item{};
    item.value = channel - 1;
    item.height = RowHeight();
    item.flags = flags;
    return SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
}

void SetCell(HWND list, LRESULT row, int column, const char* text, void* image,
             uint32_t flags = 0) {
    ListViewSubItemRecord cell{};
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.flags = flags | (image ? LISTVIEW_CELL_BITMAP : 0);
    cell.image = image;
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    SendMessage(list, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

// The IP channels a user other than the administrator may play back: the
// user record has no such set here, so none.
bool UserSeesIpChannel(int display, int channel) {
    (void)display;
    (void)channel;
    return false;
}

bool Listed(int display, int channel, int kind) {
    const int analog = AnalogCount();
    if (g_eventType == kEventTypeSmart && g_ruleType >= 0 && g_ruleType < kRuleTypesMasked) {
        // The rule mask is one 32-bit word: only the channels it can name.
        if (channel <= kSmartRuleChannels) {
            const uint32_t mask = g_dev_ability ? g_dev_ability->smart_rule_channels : 0;
            if (channel > analog || !(mask & (1u << (channel - 1)))) return false;
        }
    } else if (kind == kChannelListSmartRules && channel <= kSmartRuleChannels) {
        return false;
    }
    if (kind == kChannelListGeneral && display_state_of(display).user_slot != 0 &&
        channel > analog && !UserSeesIpChannel(display, channel))
        return false;
    if (kind != kChannelListMotion && kind != kChannelListSmartRules &&
        !check_user_right(static_cast<int>(kRightLocalPlayback), channel))
        return false;
    return true;
}

void FillTwoColumnList(int display, HWND list) {
    if (!Valid(list)) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    for (int i = 1; i <= ChannelTotal(); ++i) {
        if (display_state_of(display).user_slot != 0 && i > AnalogCount() &&
            !UserSeesIpChannel(display, i))
            continue;
        if (!check_user_right(static_cast<int>(kRightLocalPlayback), i)) continue;
        const LRESULT row = AddRow(list, i, 0);
        if (row == -1 || row == 0) continue;
        char name[kNameSize] = {};
        ChannelCaption(i, name);
        SetCell(list, row, 0, name, nullptr);
        SetCell(list, row, 1, "", &list_icons[0]);
    }
}

HWND CreateList(HWND page, int x, int y, int w, int h, const list_column_desc* columns, int n) {
    const HWND list = CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kListStyle, 0,
                                     kIdSidebarList, x, y, w, h < 0 ? 0 : h, page, 0);
    if (!Valid(list)) return HWND_INVALID;
    SetNotificationCallback(list, sidebar_list_notify);
    add_list_columns(page, kIdSidebarList, kSection, columns, n, 0);
    SendMessage(list, LISTVIEW_SET_HEADER_HEIGHT, 0, 0);
    return list;
}

HWND CreateCalendar(HWND page, int x, int y, int w, int h) {
    const HWND cal = CreateWindowEx(CALENDAR_CLASS_NAME, "", kCalendarStyle, 0, kIdSidebarCalendar,
                                    x, y, w, h, page, 0);
    if (Valid(cal)) SetNotificationCallback(cal, sidebar_calendar_notify);
    return cal;
}

// Year or month 0 is the calendar's; -1 without a calendar.
void CalendarMonth(HWND cal, int* year, int* month) {
    const bool ok = Valid(cal);
    if (*year == 0) *year = ok ? static_cast<int>(SendMessage(cal, CALENDAR_GET_YEAR, 0, 0)) : -1;
    if (*month == 0)
        *month = ok ? static_cast<int>(SendMessage(cal, CALENDAR_GET_MONTH, 0, 0)) : -1;
}

// The marks of the month of the channels the page plays into the display's
// table: the smart and multi pages' selected channel, else the time bar's.
void LoadMarks(int display, HWND page, int year, int month) {
    big_bit set{};
    const int mode = Mode(display);
    if (mode == kModeSmart || mode == kModeMulti) {
        const int value = SelectedValue(Child(page, kIdSidebarList));
        if (value < 0 || value >= kSearchChannelMax) return;
        big_bit_set(&set, static_cast<uint32_t>(value));
    } else {
        int32_t list[kSearchChannelMax] = {};
        const int n = std::clamp(playback_load_bar_channels(display, list), 0, kSearchChannelMax);
        for (int i = 0; i < n; ++i)
            if (list[i] >= 1 && list[i] <= kSearchChannelMax)
                big_bit_set(&set, static_cast<uint32_t>(list[i] - 1));
    }
    CalendarMonth(Child(page, kIdSidebarCalendar), &year, &month);
    const int days = get_days_in_month(year, month);
    if (days <= 0) return;
    int64_t start = 0, end = 0, unused = 0;
    playback_local_day(year, month, 1, &start, &unused);
    playback_local_day(year, month, days, &unused, &end);
    int32_t marks[kMonthDays] = {};
    g_markSource(set, start, end, marks);
    if (Slot(display))
        std::copy_n(marks, kMonthDays, g_marks[static_cast<size_t>(display)].begin());
}

// Sets the calendar's marks of the month where they differ from flags.
void ApplyMarks(HWND cal, int year, int month, const uint8_t* flags) {
    if (!Valid(cal)) return;
    CalendarMonth(cal, &year, &month);
    const int days = get_days_in_month(year, month);
    for (int d = 1; d <= days && d <= kMonthDays; ++d) {
        const WPARAM key = static_cast<WPARAM>(month) << 16 | static_cast<WPARAM>(d);
        const int32_t mark = flags[d - 1];
        if (SendMessage(cal, CALENDAR_GET_DAY_MARK, key, 0) != mark)
            SendMessage(cal, CALENDAR_SET_DAY_MARK, key, static_cast<LPARAM>(mark));
    }
}

void PageRect(HWND page, RECT* rc) {
    *rc = RECT{};
    GetClientRect(page, rc);
}

void CreateSmartPage(HWND page, bool multi) {
    const ControlResource* cal = sidebar_layout("calendar");
    if (!cal) return;
    RECT rc;
    PageRect(page, &rc);
    const int W = rc.right - rc.left, B = rc.bottom, T = rc.top, L = rc.left;
    int e = B - cal->h - T;
    const ControlResource* title = sidebar_layout("multi_title");
    if (multi && title) e -= 2 * title->h;
    CreateList(page, L, T, W, e, kSmartColumns, 2);
    if (multi) {
        const ControlResource* combo = sidebar_layout("multi");
        if (title)
            CreateWindowEx(STATIC_CLASS_NAME, title->caption, kTitleStyle, WEXSTYLE_TRANSPARENT,
                           kIdMultiTitle, title->x, T + e + title->y, title->w, title->h, page, 0);
        if (combo && title)
            CreateWindowEx(COMBOBOX_CLASS_NAME, "", kComboStyle, 0, kIdMultiCombo, combo->x,
                           T + e + title->y, combo->w, combo->h, page, 0);
    }
    CreateCalendar(page, L, B - cal->h, W, cal->h);
}

// The channel page of the display d: the main side bar's first page and
// the auxiliary side bar's only one.
LRESULT ChannelPage(int d, HWND page, int message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (sidebar_common_message(page, message, wParam, lParam, &result)) return result;
    if (message == WMSG_INIT_PAGE) {
        sidebar_create_channel_page(d, page);
        return 0;
    }
    if (message == WMSG_COMMAND && HIWORD(wParam) == 0) {
        if (LOWORD(wParam) == kIdMaxSync) sidebar_on_max_sync(d, page);
        if (LOWORD(wParam) == kIdMinSync) sidebar_on_min_sync(d, page);
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

LRESULT ChannelPageProc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return ChannelPage(MainDisplayIndex, page, message, wParam, lParam);
}

LRESULT SmartPageProc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (sidebar_common_message(page, message, wParam, lParam, &result)) return result;
    if (message == WMSG_INIT_PAGE) {
        CreateSmartPage(page, false);
        sidebar_fill_smart_channels(MainDisplayIndex, Child(page, kIdSidebarList));
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

LRESULT MultiPageProc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (sidebar_common_message(page, message, wParam, lParam, &result)) return result;
    if (message == WMSG_INIT_PAGE) {
        CreateSmartPage(page, true);
        sidebar_fill_multi_channels(MainDisplayIndex, Child(page, kIdSidebarList));
        sidebar_fill_sync_combo(page);
        return 0;
    }
    if (message == WMSG_COMMAND && LOWORD(wParam) == kIdMultiCombo &&
        HIWORD(wParam) == COMBO_NOTE_CHANGED) {
        sidebar_on_sync_count(MainDisplayIndex, page, kIdMultiCombo);
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

HWND CreateSheet(HWND window, intptr_t id, DWORD style, int x, int top, int w, int h) {
    return CreateWindowEx(PROPSHEET_CLASS_NAME, "", style, 0, id, x, top, w, h < 0 ? 0 : h, window,
                          0);
}

void AddPage(HWND sheet, HWND window, WNDPROC proc) {
    DialogTemplate t{};
    t.caption = "";
    t.dwAddData = reinterpret_cast<uintptr_t>(window);
    SendMessage(sheet, SHEET_ADD_PAGE, reinterpret_cast<WPARAM>(&t),
                reinterpret_cast<LPARAM>(proc));
}

int Height(const char* key) {
    const ControlResource* r = playback_layout(key);
    return r ? r->h : 0;
}

void LoadPictures() {
    static const char* const kKeys[] = {"playback_search_bmp", "playback_back_bmp",
                                        "playback_refresh_bmp", "playback_refresh_dis_bmp",
                                        "playback_play_bmp"};
    for (const char* key : kKeys)
        playback_bitmap(key);
}

void ShowSheet(HWND window, intptr_t id, bool show) {
    const HWND sheet = Child(window, id);
    if (Valid(sheet)) ShowWindow(sheet, show ? SW_SHOW : SW_HIDE);
}

} // namespace

const ControlResource* sidebar_layout(const char* key) {
    return playback_layout_in(kSection, key);
}

int sidebar_width() {
    const ControlResource* r = sidebar_layout("win_sidebar");
    return r ? r->w : 0;
}

int sidebar_foot() {
    const int d = CurrentDisplayIndex;
    return d >= 1 && d <= 3 ? kSidebarFootMain : kSidebarFootAux;
}

HWND& sidebar_page_of(int display) {
    return Paired(display).page;
}

void set_sidebar_mark_source(sidebar_mark_source source) {
    g_markSource = source ? source : NoMarks;
}

const int32_t* sidebar_day_marks(int display) {
    static const std::array<int32_t, kMonthDays> kNone{};
    return Slot(display) ? g_marks[static_cast<size_t>(display)].data() : kNone.data();
}

void reset_sidebar_state() {
    g_paired = {};
    g_marks = {};
    g_syncCount = {};
    g_eventType = 0;
    g_ruleType = 0;
    g_markSource = NoMarks;
    reset_sidebar_search_state();
    picture_autoplay_running() = 0;
}

int& sidebar_event_type() {
    return g_eventType;
}

int& sidebar_rule_type() {
    return g_ruleType;
}

extern "C" {

void sidebar_create(int display, HWND window, const RECT* client) {
    (void)display;
    g_eventType = 0;
    g_ruleType = 0;
    const RECT rc = *client;
    // The side bar takes the client's right edge: the video area is the
    // client less its width (and the smart mode's left area).
    const int x = rc.right - sidebar_width();
    const int top = rc.top + Height("playback_top_area");
    const int bottom = rc.bottom - Height("playback_bottom_area");
    LoadPictures();
    // The list and page-bar pictures belong to the toolkit's resources of
    // this start.
    load_list_icons();
    area_search().load_result_bitmaps();
    const HWND sheet =
        CreateSheet(window, kIdSidebarSheet, kSheetStyle, x, top, rc.right - x, bottom - top);
    if (!Valid(sheet)) return;
    static const WNDPROC kPages[] = {
        ChannelPageProc,     sidebar_event_page_proc, sidebar_evres_proc, sidebar_tag_page_proc,
        sidebar_tagres_proc, SmartPageProc,           MultiPageProc};
    for (WNDPROC proc : kPages)
        AddPage(sheet, window, proc);
}

void sidebar_aux_create(HWND window, const RECT* client) {
    const RECT rc = *client;
    const int w = sidebar_width();
    const int top = rc.top + Height("playback_top_area");
    const int bottom = rc.bottom - Height("playback_bottom_area");
    const HWND sheet =
        CreateSheet(window, kIdSidebarSheet, kSheetStyle, rc.right - w, top, w, bottom - top);
    if (Valid(sheet)) AddPage(sheet, window, sidebar_aux_proc);
}

LRESULT sidebar_aux_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    // Its records come from the auxiliary layout whoever sends the message.
    const playback_layout_scope aux(true);
    return ChannelPage(AuxDisplayIndex, page, message, wParam, lParam);
}

void sidebar_create_picture_sheet(int display, HWND window, const RECT* client) {
    (void)display;
    const RECT rc = *client;
    const int x = rc.right - sidebar_width();
    const int top = rc.top + Height("playback_top_area");
    const int bottom = rc.bottom - Height("playback_pic_bottom_area");
    const HWND sheet =
        CreateSheet(window, kIdPictureSheet, kHiddenSheetStyle, x, top, rc.right - x, bottom - top);
    if (!Valid(sheet)) return;
    static const WNDPROC kPages[] = {sidebar_dev_proc, sidebar_pic_page_proc, sidebar_picres_proc};
    for (WNDPROC proc : kPages)
        AddPage(sheet, window, proc);
}

void sidebar_paint_background(HWND page, HDC dc, const RECT* rc) {
    const HDC use = dc ? dc : GetClientDC(page);
    if (use == HDC_INVALID) return;
    RECT client{};
    GetClientRect(page, &client);
    if (rc) {
        RECT local = *rc;
        IncludeClipRect(use, &local);
    }
    const int w = client.right - client.left, h = client.bottom - client.top;
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    FillBox(use, 0, 0, w, h);
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_BLACK]);
    FillBox(use, 0, h - 1, w, 1);
    if (!dc) ReleaseDC(use);
}

int sidebar_common_message(HWND page, int message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
        case WMSG_ERASE_BACKGROUND:
            sidebar_paint_background(page, reinterpret_cast<HDC>(wParam),
                                     reinterpret_cast<const RECT*>(lParam));
            *result = 0;
            return 1;
        case WMSG_SHEET_CMD:
            *result = 0;
            return 1;
        case kMsgPageMayLeave:
            *result = 1;
            return 1;
        case WMSG_DESTROY:
            // The page's handle must not outlive it.
            for (paired_side& p : g_paired)
                if (p.page == page) p.page = HWND_INVALID;
            return 0;
        default:
            return 0;
    }
}

void sidebar_create_channel_page(int display, HWND page) {
    RECT rc;
    PageRect(page, &rc);
    const int L = rc.left, T = rc.top, W = rc.right - rc.left, B = rc.bottom;
    int top = T;
    if (const ControlResource* r = sidebar_layout("max_sync_play"))
        CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kButtonStyle, 0, kIdMaxSync, L + r->x,
                       T + r->y, r->w, r->h, page, 0);
    if (const ControlResource* r = sidebar_layout("min_sync_play")) {
        CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kButtonStyle, 0, kIdMinSync, L + r->x,
                       T + r->y, r->w, r->h, page, 0);
        top = T + r->h + 2 * r->y;
    }
    const ControlResource* cal = sidebar_layout("calendar");
    if (!cal) return;
    const HWND list = CreateList(page, L, top, W, B - cal->h - top, kChannelColumns, 1);
    CreateCalendar(page, L, B - cal->h, W, cal->h);
    sidebar_fill_channel_list(display, list, kChannelListGeneral);
    sidebar_sync_calendar(display, page);
}

void sidebar_fill_channel_list(int display, HWND list, int kind) {
    if (!Valid(list)) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    for (int i = 1; i <= ChannelTotal(); ++i) {
        if (!Listed(display, i, kind)) continue;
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

void sidebar_add_file_row(HWND list, int value, const char* name) {
    ListViewItemRecord item{};
    item.value = value;
    item.height = RowHeight();
    item.addData = reinterpret_cast<uintptr_t>(name);
    const LRESULT row = SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
    if (row == -1 || row == 0) return;
    SetCell(list, row, 0, name, nullptr);
    SetCell(list, row, 1, "", &list_icons[0]);
}

void sidebar_refresh_day_marks(int display, HWND page, int year, int month) {
    LoadMarks(display, page, year, month);
    uint8_t flags[kMonthDays] = {};
    sidebar_day_flags(display, flags);
    ApplyMarks(Child(page, kIdSidebarCalendar), year, month, flags);
}

void sidebar_set_calendar_year(int display, int year) {
    Paired(display).calendar_year = year;
}

void sidebar_set_calendar_month(int display, int month) {
    Paired(display).calendar_month = month;
}

void sidebar_select_playing_channel(int display, HWND list) {
    if (!Valid(list)) return;
    UncheckRows(list, static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0)));
    int32_t playing[kSearchChannelMax] = {};
    playback_get_channels(display, playing);
    const LRESULT row = SendMessage(list, LISTVIEW_FIND_BY_VALUE, playing[0] - 1, 0);
    if (!row) return;
    SendMessage(list, LISTVIEW_SELECT_ITEM, 0, row);
    SendMessage(list, LISTVIEW_CHECK_ITEM, 0, row);
}

void sidebar_sync_calendar(int display, HWND page) {
    sidebar_select_playing_channel(display, Child(page, kIdSidebarList));
    const HWND cal = Child(page, kIdSidebarCalendar);
    if (!Valid(cal)) return;
    const tm at = UtcFields(search_state_of(display).start_time);
    CalendarDate date{at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, 0};
    SendMessage(cal, CALENDAR_SET_DATE, 0, reinterpret_cast<LPARAM>(&date));
    paired_side& p = Paired(display);
    p.calendar_year = static_cast<int>(SendMessage(cal, CALENDAR_GET_YEAR, 0, 0));
    p.calendar_month = static_cast<int>(SendMessage(cal, CALENDAR_GET_MONTH, 0, 0));
    sidebar_refresh_day_marks(display, page, p.calendar_year, p.calendar_month);
}

void sidebar_apply_channels(int display, HWND page, intptr_t listId) {
    const HWND window = get_playback_window_of(display);
    playback_time_bar_channels(display, window);
    int32_t chosen[kSearchChannelMax] = {};
    const int n = CheckedChannels(Child(page, listId), chosen, search_channel_slots());
    playback_store_bar_channels(display, n, chosen);
    search_set_channels(display, n, chosen);
    SearchTheCalendarDay(display, page);
    sidebar_refresh_day_marks(display, page, 0, 0);
    playback_reset_segment_query(display);
    playback_refresh_time_bar(display, window);
}

void sidebar_on_channel_check(int display, HWND list, int code, int row) {
    if (Mode(display) != kModeGeneral) return;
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
        sidebar_apply_channels(display, page, GetDlgCtrlID(list));
        return;
    }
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
    const int n = CheckedChannels(list, chosen, search_channel_slots());
    search_set_channels(display, n, chosen);
    playback_build_segments(display);
    int32_t playing[kSearchChannelMax] = {};
    const int count = playback_get_channels(display, playing);
    search_set_channels(display, std::clamp(count, 0, search_channel_slots()), playing);
    playback_time_bar_channels(display, window);
    playback_refresh_time_bar(display, window);
    SendMessage(list, LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(row), 0);
    playback_report_play_error(display, window, -1);
}

void sidebar_list_notify(HWND list, intptr_t id, int code, uintptr_t data) {
    (void)id;
    const int d = CurrentDisplayIndex;
    const int mode = Mode(d);
    const int row = static_cast<int>(static_cast<intptr_t>(data));
    const bool smart = mode == kModeSmart || mode == kModeMulti;
    const HWND page = GetParent(list);
    switch (code) {
        case LISTVIEW_NOTE_CHECKED:
        case LISTVIEW_NOTE_UNCHECKED:
            sidebar_on_channel_check(d, list, code, row);
            return;
        case LISTVIEW_NOTE_CELL_BASE + 1:
            if (smart) playback_play_selection(d, get_playback_window_of(d));
            return;
        case LISTVIEW_NOTE_CELL_BASE + 2:
            sidebar_on_result_cell(d, list, row);
            return;
        case LISTVIEW_NOTE_SEL_CHANGED:
            if (smart)
                sidebar_on_smart_channel(d, page);
            else if (mode != kModeGeneral)
                sidebar_on_result_selection(d, list);
            return;
        case LISTVIEW_NOTE_DBLCLK:
            if (mode != kModeGeneral) sidebar_on_result_open(d, list);
            return;
        default:
            return;
    }
}

void sidebar_calendar_notify(HWND cal, intptr_t id, int code, uintptr_t data) {
    (void)id;
    (void)data;
    const int d = CurrentDisplayIndex;
    const HWND page = GetParent(cal);
    const HWND window = get_playback_window_of(d);
    if (code == CALENDAR_NOTE_CHOSEN) {
        playback_play_selection(d, window);
        return;
    }
    if (code != CALENDAR_NOTE_CHANGED) return;
    const int year = static_cast<int>(SendMessage(cal, CALENDAR_GET_YEAR, 0, 0));
    const int month = static_cast<int>(SendMessage(cal, CALENDAR_GET_MONTH, 0, 0));
    paired_side& p = Paired(d);
    if (year != p.calendar_year || month != p.calendar_month) {
        p.calendar_year = year;
        p.calendar_month = month;
        sidebar_refresh_day_marks(d, page, year, month);
    }
    const int day = static_cast<int>(SendMessage(cal, CALENDAR_GET_DAY, 0, 0));
    if (!playback_stopped(d)) return;
    const tm shown = UtcFields(search_state_of(d).start_time);
    if (shown.tm_year + 1900 == year && shown.tm_mon + 1 == month && shown.tm_mday == day) return;
    int64_t start = 0, end = 0;
    playback_local_day(year, month, day, &start, &end);
    search_set_time_range(d, start, end);
    playback_build_segments(d);
    if (Mode(d) == kModeMulti) {
        big_bit set{};
        const int pane = playback_slot_read(d).selected_pane;
        if (pane >= 1) big_bit_set(&set, static_cast<uint32_t>(pane - 1));
        playback_update_play_window(d, &set);
    }
    playback_reset_segment_query(d);
    playback_refresh_time_bar(d, window);
}

void sidebar_on_max_sync(int display, HWND page) {
    if (Mode(display) != kModeGeneral || !playback_stopped(display)) return;
    const HWND list = Child(page, kIdSidebarList);
    if (!Valid(list)) return;
    UncheckRows(list, static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0)));
    sidebar_apply_channels(display, page, kIdSidebarList);
}

void sidebar_on_min_sync(int display, HWND page) {
    if (Mode(display) != kModeGeneral || !playback_stopped(display)) return;
    const HWND list = Child(page, kIdSidebarList);
    if (!Valid(list)) return;
    UncheckRows(list, ChannelTotal());
    sidebar_apply_channels(display, page, kIdSidebarList);
}

void sidebar_on_smart_channel(int display, HWND page) {
    int year = -1, month = -1, day = -1;
    CalendarDay(page, &year, &month, &day);
    Paired(display).calendar_year = year;
    Paired(display).calendar_month = month;
    sidebar_refresh_day_marks(display, page, year, month);
    if (!playback_stopped(display)) return;
    const int value = SelectedValue(Child(page, kIdSidebarList));
    const int32_t only[kSearchChannelMax] = {value >= 0 ? value + 1 : 1};
    playback_store_bar_channels(display, 1, only);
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
    SendMessage(combo, COMBO_RESET_CONTENT, 0, 0);
    const int n = playback_sync_limit();
    for (int i = 1; i <= n; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", i);
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(text));
    }
    const int shown = std::min(n, kSyncDefault);
    SendMessage(combo, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(shown), 0);
    const int d = MainDisplayIndex;
    if (Slot(d) && n > 0) g_syncCount[static_cast<size_t>(d)] = shown;
}

void sidebar_on_sync_count(int display, HWND page, intptr_t id) {
    const HWND combo = Child(page, id);
    if (!Valid(combo)) return;
    const int value = static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0));
    if (value > 0 && Slot(display)) g_syncCount[static_cast<size_t>(display)] = value;
    const HWND window = get_playback_window_of(display);
    playback_on_stop(display, window);
    playback_play_forward(display, window);
}

int playback_get_sync_count(int display) {
    const int d = Slot(display) ? display : CurrentDisplayIndex.load();
    if (!Slot(d)) return 0;
    const int chosen = g_syncCount[static_cast<size_t>(d)];
    // Before the multi page chose, one pane.
    return chosen > 0 ? chosen : std::min(1, playback_sync_limit());
}

void playback_sidebar_show_page(int display, HWND window, int mode) {
    const bool summary = mode == kModeSummary;
    const bool pictures = mode == kModePicture || mode == kModePictureResult || mode == kModeDevice;
    ShowSheet(window, kIdSidebarSheet, !summary && !pictures);
    ShowSheet(window, kIdPictureSheet, !summary && pictures);
    if (summary) return;
    const HWND sheet = Child(window, pictures ? kIdPictureSheet : kIdSidebarSheet);
    if (!Valid(sheet)) return;
    const int index = playback_sidebar_page_of_mode(mode);
    const auto page =
        static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, static_cast<WPARAM>(index), 0));
    if (!Valid(page)) return;
    sidebar_page_of(display) = page;
    // A page shown takes the focus; the screen's keys stay where they were.
    const HWND focus = GetFocusChild(window);
    SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(index), 0);
    if (Valid(focus) && GetFocusChild(window) != focus) SetFocusChild(focus);
    if (mode == kModeDevice) sidebar_dev_reset_filter(page);
}

void sidebar_enter_mode(int display, HWND window, int mode) {
    const HWND page = sidebar_page_of(display);
    if (!Valid(page)) return;
    if (mode == kModeGeneral) {
        int32_t chosen[kSearchChannelMax] = {};
        const int n = CheckedChannels(Child(page, kIdSidebarList), chosen, search_channel_slots());
        playback_store_bar_channels(display, n, chosen);
        SearchTheCalendarDay(display, page);
        playback_build_segments(display);
        playback_time_bar_channels(display, window);
    } else if (mode == kModeSmart || mode == kModeMulti) {
        sidebar_on_smart_channel(display, page);
    }
}

// The time bar's channels: the smart mode's one channel, the multi mode's
// selected pane, else the checked rows of the side bar's channel list.
void playback_time_bar_channels(int display, HWND window) {
    (void)window;
    big_bit set{};
    const int mode = Mode(display);
    if (mode == kModeSmart) {
        int32_t list[kSearchChannelMax] = {};
        playback_load_bar_channels(display, list);
        if (list[0] <= 0 || list[0] > ChannelTotal()) return;
        big_bit_set(&set, static_cast<uint32_t>(list[0] - 1));
    } else if (mode == kModeMulti) {
        const int pane = playback_slot_read(display).selected_pane;
        if (pane >= 1 && pane <= BIG_BIT_BITS) big_bit_set(&set, static_cast<uint32_t>(pane - 1));
    } else {
        const HWND list = Child(sidebar_page_of(display), kIdSidebarList);
        if (Valid(list)) get_checked_channel_set(list, &set);
    }
    playback_update_play_window(display, &set);
}

// The calendar's marks and day, and the channel chosen on the smart and
// multi pages, as the playback screen's day stepping reads them.
void sidebar_load_day_marks(int display, int year, int month) {
    LoadMarks(display, sidebar_page_of(display), year, month);
}

void sidebar_day_flags(int display, uint8_t flags[31]) {
    const int32_t* marks = sidebar_day_marks(display);
    for (int d = 0; d < kMonthDays; ++d)
        flags[d] = marks[d] == CALENDAR_MARK_ALARM || marks[d] == CALENDAR_MARK_PLAN
                       ? static_cast<uint8_t>(marks[d])
                       : uint8_t{0};
}

void sidebar_show_month(int display, int day, int year, int month) {
    const HWND cal = Child(sidebar_page_of(display), kIdSidebarCalendar);
    if (!Valid(cal)) return;
    CalendarDate date{year, month, day, 0};
    SendMessage(cal, CALENDAR_SET_DATE, 0, reinterpret_cast<LPARAM>(&date));
}

void sidebar_apply_day_marks(int display, const uint8_t flags[31]) {
    ApplyMarks(Child(sidebar_page_of(display), kIdSidebarCalendar), 0, 0, flags);
}

void sidebar_calendar_day(int display, int* year, int* month, int* day) {
    CalendarDay(sidebar_page_of(display), year, month, day);
}

int sidebar_selected_channel_row(int display) {
    return SelectedValue(Child(sidebar_page_of(display), kIdSidebarList));
}
}
