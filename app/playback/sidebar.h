// The playback screen's side bar: two property sheets at the right of the
// video area whose pages follow the playback mode. The main sheet holds the
// channel list over the month calendar (general mode), the event and tag
// searches with their result pages, and the smart and multi channel pages;
// the picture sheet holds the device files, the picture search and its
// results. Pages act on the main display index; the callbacks of the lists
// and calendars act on the current display.
#pragma once

#include <cstdint>

#include "app/common/selection_state.h"
#include "app/common/window_tail.h"
#include "base/big_bit.h"
#include "ov/resource.h"
#include "ov/types.h"

// The side bar's layout section.
constexpr const char* kSidebarSection = "sidebar";

// Sheets, and the controls the pages share.
constexpr intptr_t kIdSidebarSheet = 4101;
constexpr intptr_t kIdPictureSheet = 17587;
constexpr intptr_t kIdSidebarCaption = 4098;
constexpr intptr_t kIdSidebarList = 17584;
constexpr intptr_t kIdSidebarCalendar = 17585;
constexpr intptr_t kIdMaxSync = 17588;
constexpr intptr_t kIdMinSync = 17589;
constexpr intptr_t kIdMultiTitle = 17712;
constexpr intptr_t kIdMultiCombo = 17713;

// Pages of the main sheet, then of the picture sheet.
constexpr int kPageChannels = 0;
constexpr int kPageEventSearch = 1;
constexpr int kPageEventResults = 2;
constexpr int kPageTagSearch = 3;
constexpr int kPageTagResults = 4;
constexpr int kPageSmart = 5;
constexpr int kPageMulti = 6;
constexpr int kPageDevice = 0;
constexpr int kPagePictureSearch = 1;
constexpr int kPagePictureResults = 2;

// What a channel list lists: every channel the user may play back, the
// motion search's channels, or the channels the smart rules allow.
constexpr int kChannelListGeneral = 1;
constexpr int kChannelListMotion = 6;
constexpr int kChannelListSmartRules = 7;

// The side bar's width (0 without the layout).
int sidebar_width();
// How far above a page's bottom its lists end on the current display: the
// main inset on display indexes 1 to 3, the auxiliary one elsewhere (the
// pages' bottom buttons sit at foot_inset, app/common/foot_buttons.h).
int sidebar_list_foot();

// The display's side-bar page: the page of its mode (HWND_INVALID before
// one shows). One copy for the main display, one for the others.
HWND& sidebar_page_of(int display);

// Where the month's record marks come from: 31 marks (1 or 2 mark a day,
// anything else none) of the channels in set for the range start..end. The
// recorder's record calendar answers no marks in this system; tests give
// their own.
using sidebar_mark_source = void (*)(const big_bit& set, int64_t start, int64_t end,
                                     int32_t marks[31]);
void set_sidebar_mark_source(sidebar_mark_source source);
// The marks last loaded for display index 0..3 (zeros for any other).
const int32_t* sidebar_day_marks(int display);
// Back to the start state: marks, months, counts, pages, choices (tests).
void reset_sidebar_state();

// The event search's choices, cleared when the side bar is created.
int& sidebar_event_type();
int& sidebar_rule_type();
// Event types whose lists the event page shows.
constexpr int kEventTypeAlarmIn = 4098;
constexpr int kEventTypeMotion = 4099;
constexpr int kEventTypeSmart = 4104;

extern "C" {
void sidebar_create(int display, HWND window, const RECT* client);
void sidebar_create_picture_sheet(int display, HWND window, const RECT* client);
// The page index of window's sheet sheetId with its controls, built now if
// it never was (HWND_INVALID without one). The two sheets make their pages
// bare; a page's controls are made when it is first shown or reached
// through here, and kept until the screen closes.
HWND sidebar_sheet_page(HWND window, intptr_t sheetId, int index);
// Builds page's controls if they wait.
void sidebar_build_page(HWND page);
// The auxiliary playback window's side bar: one sheet with the channel page
// of the auxiliary display, from the auxiliary layout.
void sidebar_aux_create(HWND window, const RECT* client);
LRESULT sidebar_aux_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
void sidebar_paint_background(HWND page, HDC dc, const RECT* rc);
// A page destroyed is no longer the page of any display.
void sidebar_forget_page(HWND page);
int sidebar_list_notify(HWND list, intptr_t id, int code, uintptr_t row);
int sidebar_calendar_notify(HWND calendar, intptr_t id, int code, uintptr_t data);
void sidebar_fill_channel_list(int display, HWND list, int kind);
void sidebar_fill_smart_channels(int display, HWND list);
void sidebar_fill_multi_channels(int display, HWND list);
// A file row: its name, pointed at by the row's data, and the play cell.
void sidebar_add_file_row(HWND list, int value, const char* name);
// The channel page's controls on page (the auxiliary side bar's too).
void sidebar_create_channel_page(int display, HWND page);
void sidebar_refresh_day_marks(int display, HWND page, int year, int month);
void sidebar_set_calendar_year(int display, int year);
void sidebar_set_calendar_month(int display, int month);
void sidebar_select_playing_channel(int display, HWND list);
void sidebar_sync_calendar(int display, HWND page);
void sidebar_apply_channels(int display, HWND page, intptr_t listId);
void sidebar_on_channel_check(int display, HWND list, int code, int row);
// The general page's channel list takes the screen's Up and Down, which the
// screen has no use for, and with them the focus; while it has the focus,
// Enter checks or unchecks its selected row as a click on the row's box
// does. True when the key was the list's.
bool sidebar_channel_list_key(int display, HWND window, int key);
void sidebar_on_max_sync(int display, HWND page);
void sidebar_on_min_sync(int display, HWND page);
void sidebar_on_smart_channel(int display, HWND page);
void sidebar_fill_sync_combo(HWND page);
void sidebar_on_sync_count(int display, HWND page, intptr_t id);
// The sheet and page of a mode: the right sheet shown, its page active and
// made the display's side-bar page (summary mode hides both sheets).
void playback_sidebar_show_page(int display, HWND window, int mode);
// What a mode switch asks of the side bar once the bars are in place: the
// general page's checked channels and day, or the smart and multi choice.
void sidebar_enter_mode(int display, HWND window, int mode);
// The time bar's channel set: the smart mode's channel, the multi mode's
// selected pane or the checked rows; the play window follows it.
void playback_time_bar_channels(int display, HWND window);
}

// What the screen's day stepping and time bar read of the display's page.
extern "C" {
// The month's marks loaded (year or month 0: the calendar's), the month's
// 31 marks as day flags (non-zero: the day has records), a month shown on
// the calendar, and the flags set as the calendar's marks.
void sidebar_load_day_marks(int display, int year, int month);
void sidebar_day_flags(int display, uint8_t flags[31]);
void sidebar_show_month(int display, int day, int year, int month);
void sidebar_apply_day_marks(int display, const uint8_t flags[31]);
// The calendar's day (-1 each without one) and the channel (row value) of
// the list's selected row (-1: none).
void sidebar_calendar_day(int display, int* year, int* month, int* day);
int sidebar_selected_channel_row(int display);
// The channels (row value + 1) of the channel list's checked rows, in row
// order, at most max; 0 without a list.
int sidebar_checked_channels(int display, int32_t* out, int max);
// The calendar moved to year-month: a month other than the one whose marks
// were loaded last becomes that month, its marks loaded and applied.
void sidebar_follow_month(int display, int year, int month);
}

// The tail of every page's procedure: the side bar's background, the page
// may always be left, and a page destroyed is forgotten.
constexpr window_tail kSidebarPageTail{window_kind::page, sidebar_paint_background,
                                       sidebar_forget_page, false, true};
