// What the side bar's pages build their controls from: the page's box,
// titles, combos, channel, check and result lists, the calendar, the start
// and end time rows and the bottom-centre button, all from section
// "sidebar" of the display's layout; and what they read of their lists and
// calendar.
#pragma once

#include <cstdint>

#include "app/common/list_columns.h"
#include "ov/resource.h"
#include "ov/types.h"
#include "ov/window.h"

namespace sidebar_parts {

constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
extern const list_column_desc kChannelColumns[1];

bool Valid(HWND w);
HWND Child(HWND parent, intptr_t id);
void ShowControl(HWND page, intptr_t id, bool show);

// The page's client box: left, top, width and bottom.
struct PageBox {
    int L, T, W, B;
};
PageBox PageBoxOf(HWND page);

// A title or a combo of the record's size at (x, y).
HWND CreateStatic(HWND page, intptr_t id, const ControlResource* r, int x, int y,
                  bool shown = true);
HWND CreateCombo(HWND page, intptr_t id, const ControlResource* r, int x, int y, bool shown = true);
// A list with a check box per row (one column), or a result list of three
// columns; both report to the side bar's list callback.
HWND CreateCheckList(HWND page, intptr_t id, int x, int y, int w, int h,
                     const list_column_desc* columns, bool shown);
HWND CreateResultList(HWND page, int x, int y, int w, int h, const list_column_desc* columns);
// The start and end rows of prefix ("event", "tag", "pic") from y, and the
// height they take.
void CreateTimeRows(HWND page, const char* prefix, int y);
int TimeRowsHeight(const char* prefix);
// The picture button at the page's bottom centre; a search page's with the
// hidden caption button of the key beside it.
HWND CreateFootButton(HWND page, intptr_t id, const char* key, const char* picture, bool caption);

// A list of n columns with id kIdSidebarList, reporting to the side bar's
// list callback (the channel, smart and multi pages').
HWND CreateChannelList(HWND page, int x, int y, int w, int h, const list_column_desc* columns,
                       int n);
// The month calendar (kIdSidebarCalendar), reporting to the side bar's
// calendar callback.
HWND CreateCalendar(HWND page, int x, int y, int w, int h);

// A channel list row's height on the current display.
int ListRowHeight();
// A cell of a list row in white, with the picture image when given.
void SetCell(HWND list, LRESULT row, int column, const char* text, void* image, uint32_t flags = 0);
// The selected row's value, -1 without a selection.
int SelectedValue(HWND list);
// The value + 1 of every checked row, in row order, at most max.
int CheckedChannels(HWND list, int32_t* out, int max);
void UncheckRows(HWND list, int rows);

// The calendar's year, month and day on page, -1 each without a calendar.
void CalendarDay(HWND page, int* year, int* month, int* day);
// The search range of display becomes the day of page's calendar, 00:00:00
// to 23:59:59 local; false without a calendar.
bool SearchTheCalendarDay(int display, HWND page);

} // namespace sidebar_parts
