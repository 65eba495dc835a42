/* The "monthcalendar" control: one month of one year as a grid of day cells
   under a title bar (month and year with their arrows) and a bar of week-day
   names, stepped by mouse and arrow keys within a year range, with day marks
   and day colours. The date combo box drops it down. */
#ifndef OV_CTRL_CALENDAR_H
#define OV_CTRL_CALENDAR_H

#include <stdint.h>

#include "ov/types.h"

OV_BEGIN_DECLS

#define CALENDAR_CLASS_NAME "monthcalendar"

/* Style bits. */
#define CALENDAR_STYLE_NOTIFY 0x8u      /* send the notifications not marked always */
#define CALENDAR_STYLE_PICTURES 0x10u   /* "calendar_year/_week/_day" instead of "calendar_bk_*" */
#define CALENDAR_STYLE_NO_TITLE 0x20u   /* no title bar when the pictures are missing */
#define CALENDAR_STYLE_NONE_CELLS 0x40u /* the none cells; clicks keep the view */

/* The year range at its widest. */
#define CALENDAR_FIRST_YEAR 2004
#define CALENDAR_LAST_YEAR 2037
#define CALENDAR_MIN_WIDTH 200
#define CALENDAR_MIN_HEIGHT 120
#define CALENDAR_COLOR_COUNT 11

/* View word, low two bits. */
#define CALENDAR_VIEW_IDLE 0
#define CALENDAR_VIEW_DAYS 1
#define CALENDAR_VIEW_MONTHS 2
#define CALENDAR_VIEW_YEARS 3
#define CALENDAR_VIEW_MASK 3

/* Day marks. */
#define CALENDAR_MARK_NONE 0
#define CALENDAR_MARK_ALARM 1
#define CALENDAR_MARK_PLAN 2
#define CALENDAR_MARK_RECORD 3

/* The calendar's dialog codes: idle, and while the arrows belong to it. */
#define CALENDAR_DLG_CODE 0x13
#define CALENDAR_DLG_CODE_EDITING 0x17

/* Messages. */
#define CALENDAR_GET_DAY_MARK 0xF2FE /* month << 16 | day */
#define CALENDAR_SET_DAY_MARK 0xF2FF /* month << 16 | day, mark */
#define CALENDAR_GET_DAY 0xF300
#define CALENDAR_GET_MONTH 0xF301
#define CALENDAR_GET_YEAR 0xF302
#define CALENDAR_GET_WEEKDAY 0xF303
#define CALENDAR_GET_DAY_COUNT 0xF304
#define CALENDAR_SET_DAY 0xF305
#define CALENDAR_SET_MONTH 0xF306
#define CALENDAR_SET_YEAR 0xF307
#define CALENDAR_GOTO_INITIAL 0xF308
#define CALENDAR_GET_FIRST_WEEKDAY 0xF309
#define CALENDAR_SET_MONTH_MARKS 0xF30A /* month index 0..11 (low byte), 31 bytes */
#define CALENDAR_GET_DATE 0xF310        /* -, CalendarDate* */
#define CALENDAR_GET_INITIAL_DATE 0xF311
#define CALENDAR_GET_MIN_WIDTH 0xF312
#define CALENDAR_GET_MIN_HEIGHT 0xF313
#define CALENDAR_SET_DATE 0xF314   /* -, CalendarDate* (weekday not read) */
#define CALENDAR_SET_COLORS 0xF315 /* -, 11 pixels; negative entries kept */
#define CALENDAR_GET_COLORS 0xF316
#define CALENDAR_SET_DAY_COLOR 0xF317 /* day 1..31, pixel */
#define CALENDAR_CLEAR_DAY_COLORS 0xF318
#define CALENDAR_GET_DAYS_IN_MONTH 0xF319 /* year, month */
#define CALENDAR_SET_YEAR_RANGE 0xF31A    /* first, last */
#define CALENDAR_GET_YEAR_RANGE 0xF31B    /* int* first, int* last */
#define CALENDAR_GET_VIEW 0xF31C
#define CALENDAR_SET_VIEW 0xF31D

/* Notification codes; CALENDAR_STYLE_NOTIFY unless said always. */
#define CALENDAR_NOTE_CHANGED 1
#define CALENDAR_NOTE_DAY_CLICKED 2
#define CALENDAR_NOTE_CURRENT_CLICKED 3
#define CALENDAR_NOTE_CHOSEN 4 /* always: a double click, or Delete while editing */
#define CALENDAR_NOTE_KEY_STEP 5
#define CALENDAR_NOTE_MONTH_STEP 6
#define CALENDAR_NOTE_YEAR_STEP 7

/* Key that cycles the view (days, months, idle). */
#define CALENDAR_KEY_VIEW 147
#define CALENDAR_KEY_DELETE 127

typedef struct CalendarDate {
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t weekday; /* column of the day */
} CalendarDate;

LRESULT MonthCalendarCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);
int RegisterMonthCalendarClass(void);

int IsLeapYear(int year);
/* 28 to 31; -1 for a month outside 1 to 12. */
int GetDaysInMonth(int year, int month);
/* 0 Sunday .. 6 Saturday of the 1st; -1 outside 2004..2037 or months 1..12. */
int GetFirstWeekday(int year, int month);

/* The toolkit's clock for today's date: local seconds since 1970 (the zone
   already applied). NULL restores the host's local time. Tests fix it. */
typedef int64_t (*LocalClock)(void);
void SetLocalClock(LocalClock clock);
/* Today by that clock. */
void GetLocalToday(int* year, int* month, int* day);

OV_END_DECLS

#endif
