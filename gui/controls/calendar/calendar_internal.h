// What the calendar's procedure, keys, mouse and painter share.
#pragma once

#include <cstdint>

#include "gui/controls/common/control_class.h"
#include "ov/bitmap.h"
#include "ov/ctrl/calendar.h"

struct CalendarState {
    int initialMonth, initialYear, initialDay, initialColumn;
    int lastYear, firstYear;
    int month, year, day;
    int chosenMonth, chosenYear, chosenDay;
    int row, column;
    int firstWeekday;
    int dayCount;
    int noneCells;
    DWORD colors[CALENDAR_COLOR_COUNT];
    int view;
    Bitmap* focus;
    Bitmap* plan;
    Bitmap* alarm;
    Bitmap* record;
    int8_t marks[12][31];
    uint32_t dayColorMask;
    DWORD dayColors[31];
    bool creating; // the first size request is still to come
};

// Geometry of the control's parts in client coordinates.
struct CalendarLayout {
    int width, height;
    int title;                  // title bar height
    int left, right;            // grid margins
    int gridTop, gridBottom;    // the six rows
    int cellWidth, cellHeight;  //
    RECT monthBox, yearBox;     //
    RECT monthLeft, monthRight; // arrows beside the month box
    RECT yearLeft, yearRight;   // and the year box
};

extern const ControlClassDescriptor kMonthCalendarClass;

// The three bar pictures by the style (null where missing).
void CalendarBars(HWND window, Bitmap** year, Bitmap** week, Bitmap** day);
CalendarLayout LayoutCalendar(HWND window);
void PaintCalendar(HWND window, HDC dc, const CalendarState& s);
