// The week grid of the schedule tabs: 24 hour columns over the seven week
// rows and the holiday row (drawn as lines only: drags never reach it), the
// legend of schedule types, and the drags that paint or erase whole hours.
#include <algorithm>
#include <cstdio>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/layout.h"
#include "app/common/overlay.h"
#include "app/common/schedule_times.h"
#include "app/record/schedule_merge.h"
#include "app/record/schedule_page.h"
#include "app/record/schedule_state.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/ctrl/button.h"
#include "ov/control.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/framedraw.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr int kHours = 24;
constexpr int kSwatch = 24;
// Added around repainted areas so that outlines drawn on their edges are renewed too.
constexpr int kGrow = 2;
constexpr int kCursorArrow = 0;
constexpr int kCursorHand = 2;
constexpr DWORD kFrameCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                                WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
// Where the hour numbers and ticks stand above the grid.
constexpr int kHourTextLift = 30;
constexpr int kHourTextShift = 8;
constexpr int kTickHeight = 10;
// Keeps the grid lines this far short of the frame.
constexpr int kLineInset = 2;
// The legend frame's margin beside the entries, and how many rows it spans.
constexpr int kLegendMarginMain = 10;
constexpr int kLegendMarginAux = 2;
constexpr int kLegendFrameRows = 5;

// The two tabs name their legend entries differently in the layout, though they share the table of
// types.
const char* LegendKey(const schedule_tab_state& t, int row) {
    return t.desc->which == 0 ? kScheduleTypeRows[row].record_key
                              : kScheduleTypeRows[row].capture_key;
}

// The capture tab leaves out the time type unless the device supports it; the other rows are
// offered on both tabs.
bool Offered(const schedule_tab_state& t, int row) {
    return t.desc->which == 0 || kScheduleTypeRows[row].type != kScheduleTime ||
           is_schedule_type_supported(kScheduleTime);
}

void SetCursor(int index) {
    SetCursorEx(GetSystemCursor(index), FALSE);
}

RECT Grown(RECT r) {
    return RECT{r.left - kGrow, r.top - kGrow, r.right + kGrow, r.bottom + kGrow};
}

// Four zeros mark an entry that is not there. A band without width or height elsewhere on the page
// is not empty in this sense.
bool Empty(const RECT& r) {
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

void Invalidate(HWND tab, const RECT& r) {
    InvalidateRect(tab, &r, FALSE);
}

// The seven legend rectangles' union (zero ones left out), grown by 2.
RECT LegendArea(const schedule_tab_state& t) {
    RECT area{0, 0, 0, 0};
    bool any = false;
    for (const RECT& r : t.grid.legend) {
        if (Empty(r)) continue;
        if (!any)
            area = r;
        else
            GetBoundRect(&area, &area, &r);
        any = true;
    }
    return Grown(area);
}

void SetNote(const schedule_tab_state& t, const char* text) {
    const HWND note = GetDlgItem(t.page, t.desc->note_id);
    if (IsWindow(note)) SetWindowText(note, text);
}

// The hour cells a drag covers on each day row it crosses: -1 when it
// reaches no cell of the week rows.
struct drag_cells {
    int first_row, last_row, first_hour, last_hour;
};
// Turns a drag in pixels into inclusive rows and hours. With the grid at (100, 50), cells 30 wide
// and rows 20 high, a drag from (170, 75) to (235, 95) gives rows 25/20 = 1 to 45/20 = 2 and hours
// 70/30 = 2 to 135/30 = 4. The output is written only on success.
int CellsOf(const schedule_tab_state& t, RECT drag, const RECT& grid, drag_cells* out) {
    if (grid.left == grid.right || grid.top == grid.bottom) return -1;
    // Guards the divisions below while the grid has not been laid out.
    if (t.grid.cell_width <= 0 || t.grid.row_height <= 0) return -1;
    // A drag may run up or to the left; after this the first row and hour are not above the last,
    // so testing the first ones for negatives is enough.
    NormalizeRect(&drag);
    drag_cells c{
        (drag.top - grid.top) / t.grid.row_height, (drag.bottom - grid.top) / t.grid.row_height,
        (drag.left - grid.left) / t.grid.cell_width, (drag.right - grid.left) / t.grid.cell_width};
    if (c.first_row < 0 || c.first_hour < 0) return -1;
    if (c.first_row >= kScheduleDays || c.last_row >= kScheduleDays) return -1;
    if (c.first_hour >= kHours || c.last_hour >= kHours) return -1;
    *out = c;
    return 0;
}

} // namespace

// Includes the margin, so the yellow outline around the grid is repainted or removed with it.
void schedule_invalidate_grid(schedule_tab_state& t) {
    Invalidate(t.page, Grown(t.grid.area));
}

// Works out the pixel geometry that painting and dragging share, and drops the bars and selection
// that belonged to the old one. Bars come back with scheduleset_record_to_grid, which has to run
// after this.
void scheduleset_grid_layout(schedule_page_state& s, schedule_tab_state& t, int display) {
    schedule_grid& g = t.grid;
    if (const ControlResource* r = layout_record(kScheduleSection, "rect_schedule")) {
        const ControlResource* mon = layout_record(kScheduleSection, "rect_mon");
        const int lw = mon ? mon->w : 0;
        // The width left of the day labels is split in 25: 24 hours and a last column for the row
        // numbers. The height is split in 9, the top part being the room for the hour numbers. A
        // width of 600 with labels of 100 gives cells of 500/25 = 20; a height of 270 gives rows
        // of 30.
        int left = r->x + lw, cell = (r->w - lw) / (kHours + 1);
        g.row_height = r->h / (kScheduleDays + 1);
        g.top = r->y + g.row_height;
        ScaleDesignX(&left, &cell, CurrentDisplayIndex);
        g.left = left;
        g.cell_width = cell;
        // Built from the whole-pixel cell, not from the layout's width, so that bars and hour
        // lines agree.
        g.width = kHours * cell;
        // Covers the seven week rows only. Drags are tested against this area, which is what keeps
        // them off the holiday row.
        g.area = RECT{g.left, g.top, g.left + g.width, g.top + kScheduleWeekDays * g.row_height};
    }
    int x = 0, w = 0;
    // Position and width come from the first entry for the whole legend; the others supply just
    // their height on the page, so the column stays aligned.
    if (const ControlResource* first = layout_record(kScheduleSection, LegendKey(t, 0))) {
        x = first->x;
        w = first->w;
        ScaleDesignX(&x, &w, display);
    }
    for (int i = 0; i < kScheduleLegendRows; ++i) {
        // Zeroed first, so an entry that is missing or not offered is skipped by painting and
        // mouse handling alike.
        g.legend[i] = RECT{0, 0, 0, 0};
        const ControlResource* r = layout_record(kScheduleSection, LegendKey(t, i));
        if (!r || !Offered(t, i)) continue;
        const int top = r->y + (r->h - kSwatch) / 2;
        g.legend[i] = RECT{x, top, x + w, top + kSwatch};
    }
    for (auto& row : g.bars)
        for (schedule_grid_segment& b : row)
            b = schedule_grid_segment{};
    // A drag or selection must not outlive the geometry it was made on.
    s.drag.dragging = false;
    s.drag.selected = -1;
}

// Rebuilds the enable box and the bars from the record. The bars are a derived copy, so this has
// to follow a change to the record before the grid shows it.
void scheduleset_record_to_grid(schedule_tab_state& t) {
    const void* record = t.in_use();
    const schedule_layout& layout = *t.desc->layout;
    SendDlgItemMessage(t.page, t.desc->enable_id, BUTTON_SET_CHECK, layout.enabled(record) ? 1 : 0,
                       0);
    schedule_grid& g = t.grid;
    for (int row = 0; row < kScheduleDays; ++row) {
        const int top = g.top + row * g.row_height, bottom = top + g.row_height;
        const schedule_day day = layout.get_day(record, row);
        // Clears the row first, so that segments skipped below leave no bar from an earlier
        // schedule.
        for (schedule_grid_segment& b : g.bars[row])
            b = schedule_grid_segment{};
        // An all-day day is one bar over the full width in slot 0; its segments, though still in
        // the record, are not drawn.
        if (day.all_day) {
            g.bars[row][0] =
                schedule_grid_segment{day.type, RECT{g.left, top, g.left + g.width, bottom}};
            continue;
        }
        for (int k = 0; k < kScheduleDaySegments; ++k) {
            const int a = segment_start(day.segments[k]), e = segment_end(day.segments[k]);
            // Unused and reversed segments get no bar.
            if (a >= e) continue;
            // Multiplying before dividing keeps the minutes exact. On a width of 480, 08:30 to
            // 10:00 is minutes 510 to 600: left is 510 * 480 / 1440 = 170 and the width is 90 *
            // 480 / 1440 = 30.
            const int left = g.left + a * g.width / kMinutesPerDay;
            const int right = left + (e - a) * g.width / kMinutesPerDay;
            g.bars[row][k] =
                schedule_grid_segment{day.segments[k].type, RECT{left, top, right, bottom}};
        }
    }
}

// The whole layout rectangle, with the hour numbers and day labels, unlike the grid's area. Four
// zeros when the layout lacks it.
RECT scheduleset_grid_frame() {
    const ControlResource* r = layout_record(kScheduleSection, "rect_schedule");
    if (!r) return RECT{0, 0, 0, 0};
    int x = r->x, w = r->w;
    ScaleDesignX(&x, &w, CurrentDisplayIndex);
    return RECT{x, r->y, x + w, r->y + r->h};
}

// Draws into the given context, or into one of its own that it releases at the end. Bars come
// before the lines, so the hour lines stay visible across them.
void scheduleset_grid_draw(schedule_tab_state& t, HDC given) {
    const HDC dc = given ? given : GetClientDC(t.page);
    if (dc == HDC_INVALID) return;
    const schedule_grid& g = t.grid;
    const RECT frame = scheduleset_grid_frame();
    if (!Empty(frame))
        DrawEditFrame(dc, 0, kFrameCorners, &frame, 0, TRUE,
                      WinElementColors[WEC_BKC_CONTROL_NORMAL]);
    // A quarter of the row stays free above and below, so a bar fills about the middle half: in a
    // row of 30, 7 are left on each side and the bar is 16 high.
    const int q = g.row_height / 4;
    for (int row = 0; row < kScheduleWeekDays; ++row) {
        for (const schedule_grid_segment& b : g.bars[row]) {
            if (b.type < 0) continue;
            SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, get_record_type_color(b.type));
            const int top = b.rect.top + q, bottom = b.rect.bottom - q;
            // The left edge is rounded up and the width down to even pixels: a bar at 171 that is
            // 31 wide is drawn at 172, 30 wide.
            FillBox(dc, (b.rect.left + 1) & ~1, top, (b.rect.right - b.rect.left) & ~1,
                    bottom - top);
        }
    }
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_BLACK]);
    // One line more than there are hours, to close the last column; each continues upwards as a
    // tick towards its number.
    for (int j = 0; j <= kHours; ++j) {
        const int x = g.left + j * g.cell_width;
        MoveTo(dc, x, g.top);
        LineTo(dc, x, g.top + kScheduleDays * g.row_height - kLineInset);
        MoveTo(dc, x, g.top - kTickHeight);
        LineTo(dc, x, g.top);
    }
    for (int k = 0; k < kScheduleDays; ++k) {
        const int y = g.top + k * g.row_height;
        MoveTo(dc, frame.left + kLineInset, y);
        LineTo(dc, frame.right - kLineInset, y);
    }
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, SysPixelIndex[SYSPIXEL_WHITE]);
    char text[8];
    // Every second hour is numbered, 0 to 24, since numbers on every line would crowd the columns.
    for (int j = 0; j <= kHours; j += 2) {
        const int n = std::snprintf(text, sizeof text, "%d", j);
        TextOutLen(dc, g.left + j * g.cell_width - kHourTextShift, g.top - kHourTextLift, text, n);
    }
    for (int row = 0; row < kScheduleWeekDays; ++row) {
        const int n = std::snprintf(text, sizeof text, "%d", row + 1);
        // The row numbers stand in the spare column between hour 24 and the frame's right edge.
        RECT box{g.left + kHours * g.cell_width, g.top + row * g.row_height, frame.right,
                 g.top + (row + 1) * g.row_height};
        DrawTextEx2(dc, text, n, &box, 0, DTF_SINGLELINE | DTF_CENTER | DTF_VCENTER, nullptr);
    }
    if (!given) ReleaseDC(dc);
}

// Paints the page in layers: legend, grid, selection outline, drag band, and last the frame around
// the legend. The band lies over the grid, so moving it means repainting what was underneath.
void scheduleset_paint(schedule_page_state& s, schedule_tab_state& t, int display) {
    const HDC dc = BeginPaint(t.page);
    const schedule_grid& g = t.grid;
    for (int i = 0; i < kScheduleLegendRows; ++i) {
        const RECT& r = g.legend[i];
        if (Empty(r)) continue;
        const schedule_type_row& row = kScheduleTypeRows[i];
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, row.r, row.g, row.b));
        FillBox(dc, r.left, r.top, kSwatch, kSwatch);
        // The selected type's swatch gets a yellow border, and the grid gets one below to show
        // that it can now be painted.
        if (s.drag.selected == row.type) {
            SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_YELLOW]);
            Rectangle2(dc, r.left, r.top, r.left + kSwatch, r.top + kSwatch);
        }
    }
    scheduleset_grid_draw(t, dc);
    if (s.drag.selected >= 0) {
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_YELLOW]);
        Rectangle(dc, g.area.left, g.area.top, g.area.right, g.area.bottom);
    }
    if (s.drag.dragging) {
        RECT band = s.drag.rect;
        NormalizeRect(&band);
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_RED]);
        const int w = band.right - band.left, h = band.bottom - band.top;
        // A band without height or width is drawn as a line, so that a straight drag is visible;
        // at the moment of the press it is a single point and nothing is drawn.
        if (w > 0 && h > 0) {
            Rectangle2(dc, band.left, band.top, band.right, band.bottom);
        } else if (w > 0 || h > 0) {
            MoveTo(dc, band.left, band.top);
            LineTo(dc, band.right, band.bottom);
        }
    }
    const char* eventKey = t.desc->which == 0 ? "rectype_event" : "snaptype_event";
    if (const ControlResource* r = layout_record(kScheduleSection, eventKey)) {
        int x = r->x, w = r->w;
        ScaleDesignX(&x, &w, display);
        const int m = IsAuxOutput(display) ? kLegendMarginAux : kLegendMarginMain;
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_BLACK]);
        Rectangle(dc, x - m, r->y, x + w + m, r->y + kLegendFrameRows * r->h);
    }
    EndPaint(t.page, dc);
}

// Handles a press. In the grid it starts a drag if a type is selected, on a legend entry it
// selects that type, and anywhere else it drops the selection.
void scheduleset_pick_type(schedule_page_state& s, schedule_tab_state& t, POINT p) {
    schedule_drag& d = s.drag;
    if (PtInRect(&t.grid.area, p.x, p.y) && d.selected >= 0) {
        d.start = p;
        d.rect = RECT{p.x, p.y, p.x, p.y};
        // The band starts as a point at the press, so the first move has a valid old band to
        // repaint.
        d.band = RECT{p.x, p.y, p.x, p.y};
        d.dragging = true;
        SetCursor(kCursorHand);
        // The release reaches the tab even outside it.
        SetCapture(t.page);
        return;
    }
    for (int i = 0; i < kScheduleLegendRows; ++i) {
        if (Empty(t.grid.legend[i]) || !PtInRect(&t.grid.legend[i], p.x, p.y)) continue;
        const int type = kScheduleTypeRows[i].type;
        // Pressing the selected type again keeps it; it does not toggle.
        if (type == d.selected) return;
        const bool none = d.selected < 0;
        d.selected = type;
        SetCursor(kCursorHand);
        Invalidate(t.page, LegendArea(t));
        // The grid's outline depends on whether a type is selected, not on which one, so changing
        // from one type to another needs no repaint of the grid.
        if (none) schedule_invalidate_grid(t);
        SetNote(t, find_caption(kScheduleSection, t.desc->note_key));
        return;
    }
    if (d.selected < 0) return;
    d.selected = -1;
    SetCursor(kCursorArrow);
    Invalidate(t.page, LegendArea(t));
    schedule_invalidate_grid(t);
    SetNote(t, "");
}

// The band follows the pointer only inside the grid. Outside, the rectangle keeps its last inside
// position, so the release still describes cells of the week rows.
void scheduleset_mouse_move(schedule_page_state& s, schedule_tab_state& t, POINT p) {
    schedule_drag& d = s.drag;
    if (PtInRect(&t.grid.area, p.x, p.y) && d.selected >= 0) {
        SetCursor(kCursorHand);
        if (!d.dragging) return;
        // Kept as start and pointer, in whatever direction; the band is the same rectangle put in
        // order.
        d.rect = RECT{d.start.x, d.start.y, p.x, p.y};
        d.band_moved = true;
        RECT band = d.rect;
        NormalizeRect(&band);
        RECT both{};
        // Repaints the old and the new band together. When the pointer moves back and the band
        // shrinks, the old outline lies outside the new one and would otherwise remain.
        GetBoundRect(&both, &d.band, &band);
        Invalidate(t.page, Grown(both));
        d.band = band;
        return;
    }
    bool overLegend = false;
    for (const RECT& r : t.grid.legend)
        overLegend = overLegend || (!Empty(r) && PtInRect(&r, p.x, p.y));
    SetCursor(overLegend ? kCursorHand : kCursorArrow);
}

// Repaints the band once more when the mouse has come to rest, then clears the flag so that
// further idle calls do nothing. If the drag has ended meanwhile, only the flag is cleared.
void scheduleset_on_idle(schedule_page_state& s, schedule_tab_state& t) {
    if (!s.drag.band_moved) return;
    if (s.drag.dragging) Invalidate(t.page, Grown(s.drag.band));
    s.drag.band_moved = false;
}

// Writes the selected type into the record for the hours the drag touches. Refusals come before
// the first write, so -1 means the record is unchanged. The segments are not put in order here;
// scheduleset_drag_end does that.
int scheduleset_paint_rect(schedule_page_state& s, schedule_tab_state& t, RECT drag, RECT grid) {
    if (s.drag.selected < 0) return -1;
    drag_cells c{};
    if (CellsOf(t, drag, grid, &c) != 0) return -1;
    void* record = t.in_use();
    const schedule_layout& layout = *t.desc->layout;
    for (int row = c.first_row; row <= c.last_row; ++row) {
        schedule_day day = layout.get_day(record, row);
        // The last hour counts in full, hence the + 1: hours 2 to 4 become minutes 120 to 300,
        // that is 02:00 to 05:00.
        paint_schedule_day(day, c.first_hour * 60, (c.last_hour + 1) * 60,
                           static_cast<uint8_t>(s.drag.selected));
        layout.put_day(record, row, day);
    }
    return 0;
}

// The counterpart of scheduleset_paint_rect with the same rounding to whole hours; it needs no
// selected type.
int scheduleset_erase_rect(schedule_tab_state& t, RECT drag, RECT grid) {
    drag_cells c{};
    if (CellsOf(t, drag, grid, &c) != 0) return -1;
    void* record = t.in_use();
    const schedule_layout& layout = *t.desc->layout;
    for (int row = c.first_row; row <= c.last_row; ++row) {
        schedule_day day = layout.get_day(record, row);
        erase_schedule_day(day, c.first_hour * 60, (c.last_hour + 1) * 60);
        layout.put_day(record, row, day);
    }
    return 0;
}

void scheduleset_sort_day(schedule_tab_state& t, int day) {
    // The holiday is a valid day here; indexes outside the record are ignored.
    if (day < 0 || day > kScheduleHoliday) return;
    const schedule_layout& layout = *t.desc->layout;
    schedule_day d = layout.get_day(t.in_use(), day);
    sort_schedule_segments(d.segments);
    layout.put_day(t.in_use(), day, d);
}

// Finishes a drag on release: changes the record, sorts the days touched, rebuilds the bars and
// repaints. A click without movement is a drag over one point and so covers a single hour.
void scheduleset_drag_end(schedule_page_state& s, schedule_tab_state& t) {
    schedule_drag& d = s.drag;
    if (!d.dragging) return;
    // Cleared before the capture is let go, so a second call finds no drag to finish.
    d.dragging = false;
    if (GetCapture() == t.page) ReleaseCapture();
    // The legend's kScheduleNone entry is the eraser; the other types paint.
    const int done = d.selected == kScheduleNone
                         ? scheduleset_erase_rect(t, d.rect, t.grid.area)
                         : scheduleset_paint_rect(s, t, d.rect, t.grid.area);
    if (done == 0) {
        RECT r = d.rect;
        NormalizeRect(&r);
        // The same division as in CellsOf, which has already refused a row height of zero when
        // done is 0.
        const int first = (r.top - t.grid.top) / t.grid.row_height;
        const int last = (r.bottom - t.grid.top) / t.grid.row_height;
        if (first <= kScheduleHoliday && last <= kScheduleHoliday)
            for (int row = std::max(first, 0); row <= last; ++row)
                scheduleset_sort_day(t, row);
        // The record has changed, so the bars must be rebuilt before the repaint below.
        scheduleset_record_to_grid(t);
    }
    d.rect = RECT{0, 0, 0, 0};
    d.band = RECT{0, 0, 0, 0};
    // Needed after a refused drag as well, to take the red band off the grid.
    schedule_invalidate_grid(t);
    SendDlgItemMessage(t.page, kPageApplyId, WMSG_ENABLE, 1, 0);
}
