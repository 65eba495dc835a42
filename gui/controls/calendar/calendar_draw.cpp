// Painting of the month calendar: the title bar with the month, the year and
// their arrows, the week-day bar, and the day cells with marks, the chosen
// day and the days' own colours.
#include <algorithm>
#include <cstdio>

#include "base/display_model.h"
#include "gui/controls/calendar/calendar_internal.h"
#include "gui/controls/common/draw_util.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/text.h"

namespace {

// The month and year boxes: from their insets from the left and the right
// edge, on a main and on an auxiliary output, where the arrows are narrower.
struct TitleGeometry {
    // On a main output the month box spans 30 to 80. With a gap of 2 and arrows 24 wide, its
    // arrows span 4 to 28 and 82 to 106.
    int monthLeft, monthRight; // from the left edge
    // Both count from the right edge, so the left inset is the larger. At width 240 on a main
    // output the year box spans 160 to 210.
    int yearLeft, yearRight;   // inset from the right edge
    int arrowWidth;
};
constexpr TitleGeometry kTitleMain = {30, 80, 80, 30, 24};
constexpr TitleGeometry kTitleAux = {15, 75, 65, 15, 8};
// The click test widens the arrows by the same 2 pixels, so the gap beside the box belongs to the
// arrow.
constexpr int kArrowGap = 2;
constexpr int kTitleExtraColor = 8;

// These are lookup keys as well as the text shown when no caption is found, so their uneven
// spelling must match the resource.
const char* const kMonthKeys[12] = {"Jan",  "Feb", "Mar", "Apr", "May", "June",
                                    "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday comes first because grid columns and GetFirstWeekday count from Sunday as 0.
const char* const kDayKeys[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// Falls back to the key itself when the resource or its caption is missing, so the result is never
// null for the keys used here.
const char* Caption(const char* window, const char* key) {
    ControlResource* res = nullptr;
    if (GetControlResource(window, key, &res) && res && res->caption) return res->caption;
    return key;
}

int Height(const Bitmap* b) {
    return b ? static_cast<int>(b->height) : 0;
}

RECT Box(int left, int top, int right, int bottom) {
    return RECT{left, top, right, bottom};
}

void Text(HDC dc, const char* text, RECT r, DWORD color) {
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, color);
    DrawText(dc, text, -1, &r, DTF_CENTER | DTF_VCENTER | DTF_SINGLELINE);
}

// A filled triangle of lines, its tip towards the arrow's direction.
void Arrow(HDC dc, const RECT& r, bool right, DWORD color) {
    ctrl::SetPen(dc, color);
    const int cy = (r.top + r.bottom) / 2;
    // Half the base of the triangle, limited by both sides of the box and at least 2. A box 24
    // wide and 40 high gives min(10, 8) = 8.
    const int half = std::max(2, std::min((r.bottom - r.top) / 4, (r.right - r.left) / 3));
    const int cx = (r.left + r.right) / 2;
    for (int i = 0; i <= half; ++i) {
        // Each line is shorter than the last by one pixel at both ends, down to a point at the
        // tip. A right arrow advances to the right, a left one to the left.
        const int x = right ? cx - half / 2 + i : cx + half / 2 - i;
        ctrl::Line(dc, x, cy - (half - i), x, cy + (half - i));
    }
}

void DrawTitle(HDC dc, const CalendarState& s, const CalendarLayout& l, const Bitmap* year) {
    const int gridWidth = l.cellWidth * 7;
    // The title picture appears only in the idle view; any other view, or a missing picture, gets
    // the plain colour.
    if ((s.view & CALENDAR_VIEW_MASK) != CALENDAR_VIEW_IDLE || !year)
        ctrl::FillRect(dc, l.left, 0, gridWidth, l.title, GetExtraColorEx(kTitleExtraColor));
    else
        FillBoxWithBitmapEx(dc, l.left, 0, gridWidth, l.title, year, 0);
    if (l.title <= 0) return;
    const DWORD arrows = s.colors[2];
    Arrow(dc, l.monthLeft, false, arrows);
    Arrow(dc, l.monthRight, true, arrows);
    if (s.month >= 1 && s.month <= 12)
        Text(dc, Caption("commons", kMonthKeys[s.month - 1]), l.monthBox, s.colors[8]);
    // ButtonDown makes the same test before it reacts to the year arrows, so the two must change
    // together.
    if (s.firstYear == s.lastYear) return;
    Arrow(dc, l.yearLeft, false, arrows);
    Arrow(dc, l.yearRight, true, arrows);
    char text[16];
    std::snprintf(text, sizeof text, "%d", s.year);
    Text(dc, text, l.yearBox, s.colors[8]);
}

void DrawWeekBar(HDC dc, const CalendarState& s, const CalendarLayout& l, const Bitmap* week) {
    const int h = l.gridTop - l.title;
    if (h <= 0) return;
    if (week)
        FillBoxWithBitmapEx(dc, l.left, l.title, l.cellWidth * 7, h, week, 0);
    else
        ctrl::FillRect(dc, l.left, l.title, l.cellWidth * 7, h, s.colors[4]);
    for (int c = 0; c < 7; ++c) {
        const int x = l.left + c * l.cellWidth;
        Text(dc, Caption("commons", kDayKeys[c]), Box(x, l.title, x + l.cellWidth, l.gridTop),
             s.colors[5]);
    }
}

// Cells run from 0 along the rows: cell 17 lies in row 2, column 3.
RECT CellRect(const CalendarLayout& l, int cell) {
    const int x = l.left + (cell % 7) * l.cellWidth;
    const int y = l.gridTop + (cell / 7) * l.cellHeight;
    return Box(x, y, x + l.cellWidth, y + l.cellHeight);
}

const Bitmap* MarkPicture(const CalendarState& s, int mark) {
    switch (mark) {
        case CALENDAR_MARK_ALARM:
            return s.alarm;
        case CALENDAR_MARK_PLAN:
            return s.plan;
        case CALENDAR_MARK_RECORD:
            return s.record;
        default:
            return nullptr;
    }
}

void DrawDays(HDC dc, const CalendarState& s, const CalendarLayout& l, const Bitmap* dayPicture) {
    // The background of all six rows goes down first and the days over it. The fullest month, 31
    // days from column 6, needs 37 cells.
    for (int cell = 0; cell < 42; ++cell) {
        const RECT r = CellRect(l, cell);
        if (dayPicture)
            FillBoxWithBitmapEx(dc, r.left, r.top, l.cellWidth, l.cellHeight, dayPicture, 0);
        else
            ctrl::FillRect(dc, r.left, r.top, l.cellWidth, l.cellHeight, s.colors[6]);
    }
    // GetFirstWeekday gives -1 for a year or month it does not support; the grid then stays empty.
    if (s.firstWeekday < 0) return;
    const bool chosenShown = s.chosenYear == s.year && s.chosenMonth == s.month;
    for (int d = 1; d <= s.dayCount; ++d) {
        const RECT r = CellRect(l, s.firstWeekday + d - 1);
        DWORD color = s.colors[8];
        const int mark = s.month >= 1 && s.month <= 12 ? s.marks[s.month - 1][d - 1] : 0;
        // The order decides what wins. The chosen day's picture covers a mark and resets the text
        // colour, and a day's own colour overrides both for the text.
        if (const Bitmap* picture = MarkPicture(s, mark)) {
            FillBoxWithBitmapEx(dc, r.left, r.top, l.cellWidth, l.cellHeight, picture, 0);
            color = s.colors[1];
        }
        if (chosenShown && d == s.chosenDay) {
            if (s.focus)
                FillBoxWithBitmapEx(dc, r.left, r.top, l.cellWidth, l.cellHeight, s.focus, 0);
            color = s.colors[8];
        }
        if (s.dayColorMask & (1u << d)) color = s.dayColors[d - 1];
        // Room for any int, though a day has at most two digits.
        char text[12];
        // The leading space shifts a single digit to the right of centre, nearer the units of
        // two-digit days.
        std::snprintf(text, sizeof text, d < 10 ? " %d" : "%d", d);
        Text(dc, text, r, color);
    }
}

void DrawNoneCells(HDC dc, const CalendarState& s, const CalendarLayout& l) {
    int cell = s.firstWeekday + s.dayCount;
    int cells = s.noneCells;
    // Moved to the next row when it would pass the right margin.
    if (cell % 7 + cells > 7) {
        cell += 7 - cell % 7;
        ++cells;
    }
    if (cell + cells > 42) return;
    RECT r = CellRect(l, cell);
    // The move added one to cells, which tightened the check above; it is taken off again here, so
    // the caption keeps its noneCells width.
    r.right = r.left + (cells - (cells > s.noneCells ? 1 : 0)) * l.cellWidth;
    Text(dc, Caption("preview", "mc_none_static"), r, s.colors[8]);
}

bool OnAuxOutput() {
    return IsAuxOutput(CurrentDisplayIndex) != 0;
}

} // namespace

// The style selects between two picture sets. Callers other than Create accept a missing picture
// and fall back to colours or computed sizes.
void CalendarBars(HWND window, Bitmap** year, Bitmap** week, Bitmap** day) {
    const bool own = GetWindowStyle(window) & CALENDAR_STYLE_PICTURES;
    *year = ctrl::Stock(own ? "calendar_year" : "calendar_bk_year");
    *week = ctrl::Stock(own ? "calendar_week" : "calendar_bk_week");
    *day = ctrl::Stock(own ? "calendar_day" : "calendar_bk_day");
}

// Worked out anew from the window and the pictures on each call. Painting and the mouse both use
// it, so what is drawn and what is clicked agree.
CalendarLayout LayoutCalendar(HWND window) {
    CalendarLayout l{};
    RECT rc;
    GetClientRect(window, &rc);
    l.width = rc.right - rc.left;
    l.height = rc.bottom - rc.top;
    Bitmap *year, *week, *day;
    CalendarBars(window, &year, &week, &day);
    const int fontHeight = GetSysFontHeight(SYSFONT_CONTROL);
    if (year)
        l.title = Height(year);
    else
        l.title = (GetWindowStyle(window) & CALENDAR_STYLE_NO_TITLE) ? 0 : l.height / 8 - 1;
    l.cellWidth = l.width / 7;
    if (week) {
        // The pixels left over by seven equal cells become side margins: width 239 gives cells of
        // 34 and 1 spare, so left 0 and right 1. Without a week picture both stay 0.
        const int spare = l.width - l.cellWidth * 7;
        l.left = spare / 2;
        l.right = spare - l.left;
    }
    l.gridTop = l.title + (week ? Height(week) : fontHeight);
    // With a day picture the grid is exactly six pictures high, whatever the window's height;
    // without one it takes the rest of the window.
    l.gridBottom = day ? l.gridTop + 6 * Height(day) : l.height;
    l.cellHeight = (l.gridBottom - l.gridTop) / 6;
    const TitleGeometry& g = OnAuxOutput() ? kTitleAux : kTitleMain;
    l.monthBox = Box(g.monthLeft, 0, g.monthRight, l.title);
    l.yearBox = Box(l.width - g.yearLeft, 0, l.width - g.yearRight, l.title);
    auto beside = [&](const RECT& b, bool right) {
        return right ? Box(b.right + kArrowGap, 0, b.right + kArrowGap + g.arrowWidth, l.title)
                     : Box(b.left - kArrowGap - g.arrowWidth, 0, b.left - kArrowGap, l.title);
    };
    l.monthLeft = beside(l.monthBox, false);
    l.monthRight = beside(l.monthBox, true);
    l.yearLeft = beside(l.yearBox, false);
    l.yearRight = beside(l.yearBox, true);
    return l;
}

void PaintCalendar(HWND window, HDC dc, const CalendarState& s) {
    // The captions' font on a main output, the auxiliary output's own there.
    LogFont* font = g_SysLogFont[OnAuxOutput() ? SYSFONT_AUX : SYSFONT_CAPTION];
    if (font)
        SelectFont(dc, font);
    else
        SelectControlFont(window, dc);
    // Keeps the text from painting a background over the cell and title pictures.
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    Bitmap *year, *week, *day;
    CalendarBars(window, &year, &week, &day);
    const CalendarLayout l = LayoutCalendar(window);
    DrawTitle(dc, s, l, year);
    DrawWeekBar(dc, s, l, week);
    DrawDays(dc, s, l, day);
    // Must follow DrawDays, which fills all the cells and would cover the caption.
    if (GetWindowStyle(window) & CALENDAR_STYLE_NONE_CELLS) DrawNoneCells(dc, s, l);
}
