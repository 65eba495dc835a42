// The side bar's sheets and what every page shares: the two sheets and their
// pages, the page shown for a mode, the pages' background and tail, the
// callback of every list, and the side bar's record (app/playback/
// sidebar_state.h). The pages are in sidebar_channels.cpp (general),
// sidebar_smart.cpp (smart and multi), sidebar_search.cpp and
// sidebar_results.cpp (searches and results) and sidebar_device.cpp; the
// calendar in sidebar_calendar.cpp.
#include "app/playback/sidebar.h"

#include <algorithm>
#include <vector>

#include "app/common/channel_checks.h"
#include "app/common/foot_buttons.h"
#include "app/common/list_columns.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/selection_state.h"
#include "app/core/search_hooks.h"
#include "app/playback/picture_step.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/sidebar_device.h"
#include "app/playback/sidebar_page_parts.h"
#include "app/playback/sidebar_pages.h"
#include "app/playback/sidebar_search.h"
#include "app/playback/sidebar_state.h"
#include "app/playback/start_play.h"
#include "app/playback/time_bar.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/dc.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

using namespace sidebar_parts;

namespace {

constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_NO_TABS | SHEET_STYLE_SCROLL_TABS;
constexpr DWORD kHiddenSheetStyle = SHEET_STYLE_NO_TABS | SHEET_STYLE_SCROLL_TABS;

// The pages whose controls are not made yet.
std::vector<HWND>& Unbuilt() {
    static std::vector<HWND> pages;
    return pages;
}

// The init message's wParam when the page is to be built at last.
constexpr WPARAM kBuildNow = 1;

// A page made without its controls: the screen opens on one page of each
// sheet and most others are never shown, so a page builds them (its init)
// when it is first shown or reached (sidebar_build_page).
template <WNDPROC Proc> LRESULT Deferred(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        if (wParam != kBuildNow) {
            Unbuilt().push_back(page);
            return 0;
        }
        wParam = 0;
    } else if (message == WMSG_DESTROY) {
        std::erase(Unbuilt(), page);
    }
    return Proc(page, message, wParam, lParam);
}

// The sheets' pages, untitled, in the order sidebar.h numbers them.
constexpr sheet_tab kMainPages[] = {
    {nullptr, Deferred<sidebar_channel_page_proc>}, {nullptr, Deferred<sidebar_event_page_proc>},
    {nullptr, Deferred<sidebar_evres_proc>},        {nullptr, Deferred<sidebar_tag_page_proc>},
    {nullptr, Deferred<sidebar_tagres_proc>},       {nullptr, Deferred<sidebar_smart_page_proc>},
    {nullptr, Deferred<sidebar_multi_page_proc>}};
constexpr sheet_tab kAuxPages[] = {{nullptr, sidebar_aux_proc}};
constexpr sheet_tab kPicturePages[] = {{nullptr, Deferred<sidebar_dev_proc>},
                                       {nullptr, Deferred<sidebar_pic_page_proc>},
                                       {nullptr, Deferred<sidebar_picres_proc>}};

// A page the sheet switches to by itself (a key or a click) is built before
// it is shown and takes the focus.
int OnSheetNote(HWND sheet, intptr_t id, int code, uintptr_t data) {
    (void)id;
    (void)data;
    if (code != SHEET_NOTE_ACTIVE_CHANGED) return 0;
    const LRESULT active = SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0);
    sidebar_build_page(
        static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, static_cast<WPARAM>(active), 0)));
    return 0;
}

int Height(const char* key) {
    const ControlResource* r = layout_record(kPlaybackSection, key, playback_layout_from());
    return r ? r->h : 0;
}

// A sheet of the side bar: width wide at the client's right edge, between
// the top bar and the bottom bar of bottomKey.
template <size_t N>
HWND BuildSheet(HWND window, intptr_t id, DWORD style, const RECT& client, int width,
                const char* bottomKey, const sheet_tab (&pages)[N]) {
    const int top = client.top + Height("playback_top_area");
    const int bottom = std::max(client.bottom - Height(bottomKey), top);
    const RECT area{client.right - width, top, client.right, bottom};
    property_sheet sheet{kSidebarSection, nullptr, style};
    sheet.start = sheet_start::none;
    sheet.id = id;
    return build_property_sheet(window, sheet, pages, nullptr, &area);
}

// A sheet of deferred pages.
template <size_t N>
void BuildDeferredSheet(HWND window, intptr_t id, DWORD style, const RECT& client,
                        const char* bottomKey, const sheet_tab (&pages)[N]) {
    const HWND sheet = BuildSheet(window, id, style, client, sidebar_width(), bottomKey, pages);
    if (Valid(sheet)) SetNotificationCallback(sheet, OnSheetNote);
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

sidebar_state& sidebar_now() {
    static sidebar_state state;
    return state;
}

sidebar_side& sidebar_side_of(int display) {
    return sidebar_now().sides[display == MainDisplayIndex ? 0 : 1];
}

bool sidebar_slot(int display) {
    return display >= 0 && display < kDisplaySlots;
}

int sidebar_width() {
    const ControlResource* r =
        layout_record(kSidebarSection, "win_sidebar", playback_layout_from());
    return r ? r->w : 0;
}

int sidebar_list_foot() {
    const int d = CurrentDisplayIndex;
    return d >= 1 && d <= 3 ? kFootInsetMain : kFootInsetAux;
}

HWND& sidebar_page_of(int display) {
    return sidebar_side_of(display).page;
}

void reset_sidebar_state() {
    sidebar_now() = {};
    reset_sidebar_search_state();
    picture_autoplay_running() = 0;
}

int& sidebar_event_type() {
    return sidebar_now().event_type;
}

int& sidebar_rule_type() {
    return sidebar_now().rule_type;
}

extern "C" {

void sidebar_create(int display, HWND window, const RECT* client) {
    (void)display;
    sidebar_now().event_type = 0;
    sidebar_now().rule_type = 0;
    // The side bar takes the client's right edge: the video area is the
    // client less its width (and the smart mode's left area).
    LoadPictures();
    // The list and page-bar pictures belong to the toolkit's resources of
    // this start.
    load_list_icons();
    area_search().load_result_bitmaps();
    BuildDeferredSheet(window, kIdSidebarSheet, kSheetStyle, *client, "playback_bottom_area",
                       kMainPages);
}

void sidebar_aux_create(HWND window, const RECT* client) {
    BuildSheet(window, kIdSidebarSheet, kSheetStyle, *client, sidebar_width(),
               "playback_bottom_area", kAuxPages);
}

void sidebar_create_picture_sheet(int display, HWND window, const RECT* client) {
    (void)display;
    BuildDeferredSheet(window, kIdPictureSheet, kHiddenSheetStyle, *client,
                       "playback_pic_bottom_area", kPicturePages);
}

void sidebar_build_page(HWND page) {
    const auto at = std::find(Unbuilt().begin(), Unbuilt().end(), page);
    if (at == Unbuilt().end()) return;
    Unbuilt().erase(at);
    SendMessage(page, WMSG_INIT_PAGE, kBuildNow, static_cast<LPARAM>(sheet_tab_owner(page)));
}

HWND sidebar_sheet_page(HWND window, intptr_t sheetId, int index) {
    const HWND sheet = Child(window, sheetId);
    if (!Valid(sheet)) return HWND_INVALID;
    const auto page =
        static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, static_cast<WPARAM>(index), 0));
    if (Valid(page)) sidebar_build_page(page);
    return page;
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
    // The menu's colour around the page's lists and the controls whose own
    // erase follows (they fill their boxes themselves), over the rows above
    // the black foot line.
    const RECT foot{0, h - 1, w, h};
    paint_background_around(page, use, nullptr, std::nullopt, erase_rect::client, &foot, 1);
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_BLACK]);
    FillBox(use, 0, h - 1, w, 1);
    if (!dc) ReleaseDC(use);
}

void sidebar_forget_page(HWND page) {
    // The page's handle must not outlive it.
    for (sidebar_side& side : sidebar_now().sides)
        if (side.page == page) side.page = HWND_INVALID;
}

int sidebar_list_notify(HWND list, intptr_t id, int code, uintptr_t data) {
    (void)id;
    const int d = CurrentDisplayIndex;
    const int mode = playback_state_of(d).mode;
    const int row = static_cast<int>(static_cast<intptr_t>(data));
    const bool smart = mode == kModeSmart || mode == kModeMulti;
    const HWND page = GetParent(list);
    switch (code) {
        case LISTVIEW_NOTE_CHECKED:
        case LISTVIEW_NOTE_UNCHECKED:
            sidebar_on_channel_check(d, list, code, row);
            return 0;
        case LISTVIEW_NOTE_CELL_BASE + 1:
            if (smart) playback_play_selection(d, get_playback_window_of(d));
            return 0;
        case LISTVIEW_NOTE_CELL_BASE + 2:
            sidebar_on_result_cell(d, list, row);
            return 0;
        case LISTVIEW_NOTE_SEL_CHANGED:
            if (smart)
                sidebar_on_smart_channel(d, page);
            else if (mode != kModeGeneral)
                sidebar_on_result_selection(d, list);
            return 0;
        case LISTVIEW_NOTE_DBLCLK:
            if (mode != kModeGeneral) sidebar_on_result_open(d, list);
            return 0;
        default:
            return 0;
    }
    return 0;
}
void playback_sidebar_show_page(int display, HWND window, int mode) {
    const bool summary = mode == kModeSummary;
    const bool pictures = mode == kModePicture || mode == kModePictureResult || mode == kModeDevice;
    ShowSheet(window, kIdSidebarSheet, !summary && !pictures);
    ShowSheet(window, kIdPictureSheet, !summary && pictures);
    if (summary) return;
    const intptr_t sheetId = pictures ? kIdPictureSheet : kIdSidebarSheet;
    const int index = playback_sidebar_page_of_mode(mode);
    const HWND page = sidebar_sheet_page(window, sheetId, index);
    if (!Valid(page)) return;
    const HWND sheet = Child(window, sheetId);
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
void playback_time_bar_channels(int display, HWND window) {
    big_bit set{};
    const int mode = playback_state_of(display).mode;
    if (mode == kModeSmart) {
        int32_t list[kSearchChannelMax] = {};
        playback_load_bar_channels(display, list);
        if (list[0] <= 0 || list[0] > search_channel_slots()) return;
        big_bit_set(&set, static_cast<uint32_t>(list[0] - 1));
    } else if (mode == kModeMulti) {
        const int pane = playback_slot_read(display).selected_pane;
        if (pane >= 1 && pane <= BIG_BIT_BITS) big_bit_set(&set, static_cast<uint32_t>(pane - 1));
    } else {
        const HWND list = Child(sidebar_page_of(display), kIdSidebarList);
        if (Valid(list)) get_checked_channel_set(list, &set);
    }
    area_search().reset_time_spans(&set);
    area_search().show_time_span(window, kIdDurationText, &set);
    playback_update_play_window(display, &set);
}
}
