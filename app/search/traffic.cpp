// The people-counting page of the VCA-search frame: a camera, a report kind
// and a date; Calculate reads the period's enter and exit counts and draws
// them as two polylines over a grid, Export hands the period's report to
// the export dialog.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/dates.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/common/page_background.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/search/export_dialog.h"
#include "app/search/search.h"
#include "app/search/search_pages.h"
#include "app/search/statistics.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/framedraw.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/shapes.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "traffic";
constexpr DWORD kVisible = WSTYLE_CHILD | WSTYLE_VISIBLE;
// Neither axis style has WSTYLE_VISIBLE: the labels stay hidden until the layout functions have
// placed them.
constexpr DWORD kAxisStyle = WSTYLE_CHILD | STATIC_STYLE_NOTIFY | STATIC_TYPE_CENTER;
constexpr DWORD kYAxisStyle = WSTYLE_CHILD | STATIC_STYLE_NOTIFY | STATIC_TYPE_LEFT;
constexpr DWORD kCaptionStyle = kVisible | STATIC_STYLE_NOTIFY;
constexpr DWORD kAxisEx = kSearchScaleXW;
constexpr DWORD kTL = WEXSTYLE_CORNER_TOP_LEFT, kBL = WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kTR = WEXSTYLE_CORNER_TOP_RIGHT, kBR = WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr int kXLabelW = 40, kXLabelH = 20, kYLabelW = 80, kYLabelH = 12;
constexpr int kRows = 10;
constexpr int kLegendBox = 16;
constexpr int kPointRadius = 3;
constexpr int kTextSize = 64;
// The chart's frame has its four corners rounded.
constexpr DWORD kFrameFlags = kTL | kBL | kTR | kBR;
const char* const kWeekKeys[] = {"rect_mon", "rect_tue", "rect_wed", "rect_thu",
                                 "rect_fri", "rect_sat", "rect_sun"};

// The one state of the page, shared by the tab procedure, the drawing and the exported functions.
// chosen follows the controls, while shown_kind, records, slot_mask and maximum describe the chart
// last read.
traffic_state g_state;
// Valid only between the tab's WMSG_INIT_PAGE and WMSG_DESTROY. traffic_read_chart checks it, so a
// chart can also be read while no tab is open.
HWND g_tab = HWND_INVALID;

bool Exists(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// A key's rectangle: x and width scaled to the display, y and height as laid out.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    // Tells a key without a layout record from one laid out at 0,0.
    bool found = false;
};
Box ScaledX(const char* key, int display) {
    Box b;
    const ControlResource* r = layout_record(kSection, key);
    if (!r) return b;
    b = {r->x, r->y, r->w, r->h, true};
    ScaleDesignX(&b.x, &b.w, display);
    return b;
}

// The year and month come from chosen, so that must be filled before the count is asked for. The
// cap keeps the result within the labels that were created.
int Columns(int kind) {
    return std::min(statistics_column_count(kind, g_state.chosen.year, g_state.chosen.month),
                    kStatisticsColumns);
}

// Works out the area to invalidate when the chart changes. Unlike ScaledX it scales the height
// too: a frame 500 high on a 1080-line main screen gives 500 * 1080 / 768, rounded to 703. Without
// a "bg_rect" record the old rectangle stays, and an unknown screen height means no scaling.
void ChartRect(int display) {
    const Box b = ScaledX("bg_rect", display);
    if (!b.found) return;
    int screenW = 0, screenH = 0;
    GetScreenExtentEx(display, &screenW, &screenH);
    const double base = IsAuxOutput(display) ? 480.0 : 768.0;
    const int h = static_cast<int>(std::lround(b.h * (screenH > 0 ? screenH / base : 1.0)));
    g_state.chart = RECT{b.x, b.y, b.x + b.w, b.y + h};
}

void CreateKeyed(HWND tab, const char* cls, const char* key, DWORD style, DWORD ex, intptr_t id,
                 bool caption = true) {
    if (const ControlResource* r = layout_record(kSection, key))
        CreateWindowEx(cls, caption && r->caption ? r->caption : "", style, ex, id, r->x, r->y,
                       r->w, r->h, tab, 0);
}

constexpr statistics_ids kIds{kTrafficExportId, kTrafficCancelId, kTrafficChannelId,
                              kTrafficKindId,   kTrafficDateId,   kTrafficCalculateId};

void CreateControls(int display, HWND tab) {
    statistics_create_rows(tab, kSection, kIds);
    // A label is made for every possible column, at 0,0. traffic_layout_x_axis later moves and
    // shows as many as the report kind needs.
    for (int i = 0; i < kStatisticsColumns; ++i)
        CreateWindowEx(STATIC_CLASS_NAME, "", kAxisStyle, kAxisEx, kTrafficXLabelId + i, 0, 0,
                       kXLabelW, kXLabelH, tab, 0);
    for (int i = 0; i < kTrafficYLabels; ++i)
        CreateWindowEx(STATIC_CLASS_NAME, "", kYAxisStyle, kAxisEx, kTrafficYLabelId + i, 0, 0,
                       kYLabelW, kYLabelH, tab, 0);
    CreateKeyed(tab, STATIC_CLASS_NAME, "unit_axisx", WSTYLE_CHILD, kAxisEx, kTrafficUnitXId);
    CreateKeyed(tab, STATIC_CLASS_NAME, "unit_axisy", kVisible, kAxisEx, kTrafficUnitYId);
    CreateKeyed(tab, STATIC_CLASS_NAME, "enter", kCaptionStyle, kAxisEx, kTrafficEnterId);
    CreateKeyed(tab, STATIC_CLASS_NAME, "exit", kCaptionStyle, kAxisEx, kTrafficExitId);
    // The texts over the chart's frame take its fill.
    const auto fill = static_cast<LPARAM>(WinElementColors[WEC_BKC_CONTROL_NORMAL]);
    for (int i = 0; i < kStatisticsColumns; ++i)
        SendDlgItemMessage(tab, kTrafficXLabelId + i, WMSG_SET_BK_COLOR, 0, fill);
    for (int i = 0; i < kTrafficYLabels; ++i)
        SendDlgItemMessage(tab, kTrafficYLabelId + i, WMSG_SET_BK_COLOR, 0, fill);
    for (intptr_t id : {kTrafficUnitXId, kTrafficUnitYId, kTrafficEnterId, kTrafficExitId})
        SendDlgItemMessage(tab, id, WMSG_SET_BK_COLOR, 0, fill);
}

void InitState(int display) {
    // The chart rectangle outlives the reset because ChartRect leaves it alone when the layout has
    // no frame record.
    const RECT chart = g_state.chart;
    g_state = traffic_state{};
    g_state.chart = chart;
    ChartRect(display);
    refresh_display_context(display);
}

void FillControls(int display, HWND tab) {
    // Must come first: it fills chosen, from which the x axis then takes its number of columns.
    statistics_fill_rows(tab, kSection, kIds, &g_state.chosen);
    traffic_layout_x_axis(tab, display, kReportDay);
    traffic_layout_y_axis(display, tab);
}

// A null text keeps the label's present caption. A hidden label is moved as well, since
// LabelCentre takes a column's position from its label. MoveWindow does not repaint here; callers
// that change a drawn chart invalidate it themselves.
void Place(HWND tab, intptr_t id, int x, int y, int w, int h, const char* text, bool show) {
    const HWND label = GetDlgItem(tab, id);
    if (!Exists(label)) return;
    MoveWindow(label, x, y, w, h, FALSE);
    if (text) SetWindowText(label, text);
    ShowWindow(label, show ? SW_SHOWNORMAL : SW_HIDE);
}

// The label's middle is the x of its column's point: a label from 100 to 140 gives 120. If the
// label is missing, the centre of the column before is used again through last.
int LabelCentre(HWND tab, int i, int* last) {
    const HWND label = GetDlgItem(tab, kTrafficXLabelId + i);
    if (Exists(label)) {
        RECT rc{};
        GetWindowRect(label, &rc);
        *last = rc.left + (rc.right - rc.left) / 2;
    }
    return *last;
}

// Draws within area when one is given (the part being erased), so that an
// erase under one label leaves the drawn series elsewhere alone.
void DrawGrid(HWND tab, HDC given, const RECT* area) {
    // Without a given DC it takes one of its own, which the end of the function releases.
    const HDC dc = given ? given : GetClientDC(tab);
    if (area) {
        RECT local = *area;
        // For a tab that is not a control the area is in screen coordinates and has to be
        // converted; a control's area is used as it comes.
        if (!IsControl(tab)) {
            ScreenToClient(tab, &local.left, &local.top);
            ScreenToClient(tab, &local.right, &local.bottom);
        }
        IncludeClipRect(dc, &local);
    }
    const int display = CurrentDisplayIndex;
    if (const Box bg = ScaledX("bg_rect", display); bg.found) {
        const RECT rc{bg.x, bg.y, bg.x + bg.w, bg.y + bg.h};
        DrawEditFrame(dc, 0, kFrameFlags, &rc, 0, TRUE, WinElementColors[WEC_BKC_CONTROL_NORMAL]);
    }
    // Uses the kind last read, not the one chosen, so that picking another kind does not change
    // the grid under a drawn chart before Calculate.
    const int n = Columns(g_state.shown_kind);
    const Box g = ScaledX("traffic_rect", display);
    // Whole pixels only: a width of 700 over 24 columns gives cw 29, and the grid ends at 24 * 29
    // = 696. The lines below are drawn to that end, not to the laid out width. No columns would
    // otherwise divide by zero.
    const int cw = n > 0 ? g.w / n : 0, rh = g.h / kRows;
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_GRAY]);
    for (int k = 0; k <= n; ++k) {
        MoveTo(dc, g.x + k * cw, g.y);
        LineTo(dc, g.x + k * cw, g.y + kRows * rh);
    }
    for (int k = 0; k <= kRows; ++k) {
        MoveTo(dc, g.x, g.y + k * rh);
        LineTo(dc, g.x + n * cw, g.y + k * rh);
    }
    const struct {
        const char* key;
        // These colours must match those DrawSeries uses for enter and exit.
        int pixel;
    } legends[] = {{"color_enter", SYSPIXEL_GREEN}, {"color_exit", SYSPIXEL_YELLOW}};
    int screenW = 0, screenH = 0;
    GetScreenExtentEx(display, &screenW, &screenH);
    // Only the legend's x is scaled: on a main screen 1920 wide the factor is 1.875, so x 100
    // becomes 187. Its y and size stay as laid out.
    const double scale = screenW / (IsAuxOutput(display) ? 704.0 : 1024.0);
    for (const auto& l : legends)
        if (const ControlResource* r = layout_record(kSection, l.key)) {
            SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[l.pixel]);
            FillBox(dc, static_cast<int>(r->x * scale), r->y, kLegendBox, kLegendBox);
        }
    if (!given) ReleaseDC(dc);
}

void DrawSeries(HWND tab, HDC dc) {
    const ControlResource* g = layout_record(kSection, "traffic_rect");
    const int base = g ? g->y + g->h : 0;
    const int rh = g ? g->h / kRows : 0;
    const int n = Columns(g_state.shown_kind);
    // Counts are divided by this step, so it must not be 0. traffic_layout_y_axis uses the same
    // step, which keeps the points in line with the axis numbers.
    const int step = statistics_y_step(g_state.maximum);
    for (int series = 0; series < 2; ++series) {
        const uint32_t pixel = SysPixelIndex[series == 0 ? SYSPIXEL_GREEN : SYSPIXEL_YELLOW];
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, pixel);
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, pixel);
        // record moves on only at columns whose bit is set, because the records are packed without
        // gaps. With a slot_mask of 5, column 0 takes record 0, column 1 lies on the base line and
        // column 2 takes record 1.
        int record = 0, last = 0;
        for (int i = 0; i < n; ++i) {
            // The second series is shifted one pixel to the right, so that where both counts are
            // equal the first still shows.
            const int x = LabelCentre(tab, i, &last) + series;
            int y = base;
            if (g_state.slot_mask & (1u << i)) {
                const traffic_record& r = g_state.records[record++];
                // Multiplying before dividing keeps the height within a row: a count of 37 with
                // step 10 and rows of 30 pixels lies 37 * 30 / 10 = 111 above the base.
                y = base - (series == 0 ? r.enter : r.exit) * rh / step;
            }
            FillCircle(dc, x, y, kPointRadius);
            // The first point only sets the pen position; each later one draws the line from the
            // point before.
            if (i == 0)
                MoveTo(dc, x, y);
            else
                LineTo(dc, x, y);
        }
    }
}

// The frame and grid belong to the background, and WMSG_PAINT adds only the series. A change of
// counts therefore has to invalidate with erase on, or the old lines would stay under the new
// ones.
void Erase(HWND tab, HDC dc, const RECT* rc) {
    ipcmanage_erase_background(tab, dc, rc);
    DrawGrid(tab, dc, rc);
}

constexpr window_tail kTabTail{.kind = window_kind::page, .background = Erase, .may_leave = true};

void Forget() {
    g_tab = HWND_INVALID;
}

LRESULT TabProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            g_tab = tab;
            // The state is reset before the controls are made, because filling them writes the
            // first choice into it.
            InitState(MainDisplayIndex);
            CreateControls(MainDisplayIndex, tab);
            FillControls(MainDisplayIndex, tab);
            break;
        case WMSG_PAINT: {
            const HDC dc = BeginPaint(tab);
            DrawSeries(tab, dc);
            EndPaint(tab, dc);
            // Painting is complete here, so the message does not go on to window_tail_proc as the
            // others do.
            return 0;
        }
        case WMSG_DESTROY:
            Forget();
            break;
        case WMSG_COMMAND: {
            const int code = HIWORD(wParam);
            if (statistics_on_row_command(tab, kIds, LOWORD(wParam), code, &g_state.chosen)) break;
            switch (LOWORD(wParam)) {
                case kTrafficChannelId:
                    if (code != COMBO_NOTE_CHANGED) break;
                    // Only a real change of channel clears the chart; picking the same one again
                    // keeps it.
                    if (const int c = search_page_combo(tab, kTrafficChannelId);
                        c != g_state.chosen.channel) {
                        g_state.chosen.channel = c;
                        // The counts belong to the channel before. Nothing is read for the new one
                        // until Calculate or Export, so the chart stands empty meanwhile.
                        std::fill(std::begin(g_state.records), std::end(g_state.records),
                                  traffic_record{});
                        g_state.slot_mask = 0;
                        g_state.maximum = 0;
                        traffic_layout_x_axis(tab, MainDisplayIndex, g_state.chosen.kind);
                        traffic_layout_y_axis(MainDisplayIndex, tab);
                        InvalidateRect(tab, &g_state.chart, TRUE);
                    }
                    break;
                case kTrafficCalculateId:
                    // A read that fails says so, as Export's does.
                    if (const int r = traffic_read_chart(); r != 0)
                        traffic_report_read_error(tab, r);
                    break;
                case kTrafficExportId:
                    traffic_export(tab);
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

void CreatePage(HWND page) {
    search_page_build(page, kSection, "tab_traffic", "tab_traffic_base", TabProc);
}

} // namespace

const page_descriptor traffic_page{
    .section = kSection,
    .window_key = "win_traffic",
    .create = CreatePage,
};

// Hands out the live state, not a copy: changes made through it affect the next drawing or read.
traffic_state& traffic_page_state() {
    return g_state;
}

extern "C" {

void traffic_layout_x_axis(HWND tab, int display, int kind) {
    const int n = Columns(kind);
    if (n == 0) return;
    // Kinds differ in their number of columns, so all labels are hidden first. Going from 31
    // columns to 7 would otherwise leave 24 old labels showing.
    for (int i = 0; i < kStatisticsColumns; ++i)
        if (const HWND label = GetDlgItem(tab, kTrafficXLabelId + i); Exists(label))
            ShowWindow(label, SW_HIDE);
    const Box g = ScaledX("traffic_rect", display);
    const int cw = g.found ? g.w / n : 0;
    // Rounds the height down to whole rows, which is where DrawGrid puts its bottom line: 305
    // becomes 300. The labels start 4 pixels below it.
    const int h10 = g.h / kRows * kRows;
    for (int i = 0; i < n; ++i) {
        char text[kTextSize];
        const char* caption = text;
        if (kind == kReportWeek) {
            // The table has seven keys, and the check on i keeps a larger column count from
            // reading past it. The other kinds number their columns from 1.
            caption = i < 7 ? find_caption("scheduleset", kWeekKeys[i]) : nullptr;
        } else {
            snprintf(text, sizeof text, "%d", i + 1);
        }
        // Labels keep their place while one has no caption.
        Place(tab, kTrafficXLabelId + i, g.x + i * cw, g.y + h10 + 4, cw, kXLabelH, caption,
              caption != nullptr);
    }
    char unit[kTextSize] = {};
    lookup_option_caption(kSection, report_unit_table, kReportKindRows, kind, unit, sizeof unit);
    SIZE size{};
    GetTextExtent(HDC_SCREEN, unit, -1, &size);
    Box bg = ScaledX("bg_rect", display);
    // Without a frame record the unit is centred under the grid's columns instead.
    if (!bg.found) {
        bg.x = g.x;
        bg.w = n * cw;
    }
    if (const ControlResource* r = layout_record(kSection, "unit_axisx"))
        Place(tab, kTrafficUnitXId, bg.x + (bg.w - size.cx) / 2, r->y, size.cx, r->h, unit, true);
}

void traffic_layout_y_axis(int display, HWND tab) {
    const int step = statistics_y_step(g_state.maximum);
    for (int i = 0; i < kTrafficYLabels; ++i) {
        char text[kTextSize];
        // Labels run from the top down: with step 5 the first reads 50, the next 45, and the one
        // at i = 10 reads 0.
        snprintf(text, sizeof text, "%d", (kRows - i) * step);
        if (const HWND label = GetDlgItem(tab, kTrafficYLabelId + i); Exists(label))
            SetWindowText(label, text);
    }
    const Box bg = ScaledX("bg_rect", display);
    const Box g = ScaledX("traffic_rect", display);
    const int rh = g.h / kRows;
    char top[kTextSize] = {};
    // The top label holds the largest number, so its text sets the width for all of them.
    SendDlgItemMessage(tab, kTrafficYLabelId, WMSG_GET_TEXT, sizeof top - 1,
                       reinterpret_cast<LPARAM>(top));
    SIZE size{};
    GetTextExtent(HDC_SCREEN, top, -1, &size);
    // Capped by the room between the frame's left edge and the grid, less 8 pixels, so that long
    // numbers do not run over the frame.
    const int width = std::min(static_cast<int>(size.cx), g.x - bg.x - 8);
    for (int j = 0; j < kTrafficYLabels; ++j)
        Place(tab, kTrafficYLabelId + j, g.x - width - 4, g.y - 6 + j * rh, width, kYLabelH,
              nullptr, true);
}

int traffic_read_chart(void) {
    // From here on the grid is drawn for this kind. The old counts are cleared before the read, so
    // a failed one leaves an empty chart and not the previous figures.
    g_state.shown_kind = g_state.chosen.kind;
    std::fill(std::begin(g_state.records), std::end(g_state.records), traffic_record{});
    g_state.slot_mask = 0;
    g_state.maximum = 0;
    statistics_choice choice = g_state.chosen;
    const int columns = Columns(choice.kind);
    // The year counts from 1900 and the month from 0, as in struct tm: March 2024 becomes 124 and
    // 2.
    traffic_criteria criteria{
        0, choice.channel, choice.kind, choice.year - 1900, choice.month - 1, choice.day};
    int32_t bytes = 0;
    // The size passed is that of the period's columns, which Columns caps, and bytes receives how
    // much was read.
    const int r = statistics_reads().read_counts(
        &criteria, g_state.records, static_cast<int32_t>(columns * sizeof(traffic_record)), &bytes);
    if (r != 0) {
        printf("stor_read_pfs_info failed!\n");
        // Drops whatever the failed read may have written before it gave up.
        std::fill(std::begin(g_state.records), std::end(g_state.records), traffic_record{});
    } else {
        // The records come in column order: each marks its column and the
        // largest count sets the step.
        const int n = std::clamp(
            static_cast<int>(bytes / static_cast<int32_t>(sizeof(traffic_record))), 0, columns);
        for (int i = 0; i < n; ++i) {
            const int slot = statistics_slot(choice.kind, g_state.records[i].time);
            // Slots count from 1 and bits from 0, so slot 3 sets bit 2.
            if (slot >= 1 && slot <= columns) g_state.slot_mask |= 1u << (slot - 1);
            // One maximum over both counts gives the two series the same scale.
            g_state.maximum =
                std::max({g_state.maximum, g_state.records[i].enter, g_state.records[i].exit});
        }
    }
    // Runs after a failed read as well, so that the axes and the chart on screen match the cleared
    // state.
    if (Exists(g_tab)) {
        traffic_layout_x_axis(g_tab, MainDisplayIndex, g_state.shown_kind);
        traffic_layout_y_axis(MainDisplayIndex, g_tab);
        InvalidateRect(g_tab, &g_state.chart, TRUE);
    }
    if (r != 0) return r;
    // A read that worked but brought nothing has its own code, which lets the caller report it
    // apart from a failure.
    return bytes <= 0 ? kStatisticsNoData : 0;
}

void traffic_export(HWND tab) {
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    // The report is read before the chart: if it fails, the chart on screen stays as it was and no
    // dialog opens. The arrow cursor is put back on both paths, and before the message.
    const int r = traffic_read_report(g_state.chosen, &g_state.report);
    if (r != 0) {
        SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
        traffic_report_read_error(tab, r);
        return;
    }
    // Brings the chart in line with the period being exported. Its result is not looked at, so an
    // error here neither shows a message nor stops the export.
    traffic_read_chart();
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    statistics_open_export(tab, kExportKindPeopleCounting);
}

// Takes the code from traffic_read_chart or traffic_read_report, kStatisticsNoData included.
// Callers pass only non-zero codes.
void traffic_report_read_error(HWND tab, int code) {
    statistics_read_error(tab, kSection, "traffic_err_none", "traffic_err_fail", code);
}

int traffic_report_export_error(HWND owner, int code) {
    return statistics_export_error(owner, kSection, code, false);
}

} // extern "C"
