/*
 * Runs a modal dialog of day boxes and leaves the ticked days as bits in copyweek_result.
 * copyweek_create stores the caller's day and starts the dialog; on WMSG_INIT_DIALOG the procedure
 * clears the result, builds the boxes from the layout and sets their first state. Clicks keep the
 * all-days box and the day boxes in step, and OK gathers the ticks before the dialog closes. The
 * caller then asks copyweek_chosen day by day. The result and the caller's day are globals, so one
 * dialog's answer has to be read before the next is opened.
 */
#include "app/common/copy_week.h"

#include <cstdio>

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/framedraw.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"

// Eight days fit in the first word; the second is only ever cleared here.
uint32_t copyweek_result[2] = {0, 0};

namespace {

constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER | WSTYLE_EXTRA_CAPTION;
constexpr DWORD kDayBoxStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kAllBoxStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_NOTIFY |
                               BUTTON_SUB_CAPTION | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr int kWeekDays = 7;
constexpr int kBoxColumns = 6;
// The holiday box spans five cells of its row.
constexpr int kHolidayCells = 5;
// The frame round the boxes reaches this far below the last row.
constexpr int kFrameBelowGrid = 8;
constexpr DWORD kFrameCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                                WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;

// The caller's day, kept for the next dialog as well.
int g_day = -1;

// The bottom edge of the last row of boxes, set when the controls are built and read when the
// frame is painted.
struct copyweek_state {
    int grid_bottom = 0;
};

constexpr control_row kButtons[] = {
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};

// The background goes first, since the frame is drawn over it. The frame is left out when the
// window has no state or the layout lacks its key.
void PaintBackground(HWND dialog, HDC given, const RECT* rc) {
    paint_small_dialog_background(dialog, given, rc);
    const copyweek_state* s = window_state<copyweek_state>(dialog);
    const ControlResource* r = layout_record(kCopyWeekSection, "week_chkbox_rect");
    if (!s || !r) return;
    dialog_paint_dc paint(dialog, given, rc);
    if (!paint.ok()) return;
    // The key gives left, top and width, but its height is not used: the bottom follows the boxes.
    // With a grid at y 60 and cells 30 high, two rows end at 120 and the frame at 128.
    const RECT frame{r->x, r->y, r->x + r->w, s->grid_bottom + kFrameBelowGrid};
    DrawEditFrame(paint.dc(), 0, kFrameCorners, &frame, 0, TRUE,
                  WinElementColors[WEC_BKC_CONTROL_NORMAL]);
}

constexpr window_tail kTail{window_kind::modal_dialog, PaintBackground};
constexpr modal_dialog kDialog{kCopyWeekSection, "win_copyweek", copyweek_proc, kDialogStyle};

// The boxes stand in rows of six from the grid's origin: Monday to Saturday,
// then Sunday and the holiday. Positions are the layout's own, unscaled.
void copyweek_build_controls(HWND dialog, copyweek_state& s) {
    const ControlResource* grid = layout_record(kCopyWeekSection, "week_day");
    const int x0 = grid ? grid->x : 0, y0 = grid ? grid->y : 0;
    const int cw = grid ? grid->w : 0, ch = grid ? grid->h : 0;
    if (const ControlResource* all = layout_record(kCopyWeekSection, "week_all"))
        CreateWindowEx(BUTTON_CLASS_NAME, all->caption, kAllBoxStyle, 0, kCopyWeekAllId, all->x,
                       all->y, all->w, all->h, dialog, 0);
    const ControlResource* holiday = layout_record("scheduleset", "rect_hol");
    // Without the holiday key only the seven weekdays are made. This also guards the loop, which
    // reads holiday->caption only for box 7.
    const int boxes = holiday ? kCopyWeekDays : kWeekDays;
    int lastY = y0;
    for (int n = 0; n < boxes; ++n) {
        // Box 6, Sunday, falls in column 0 of the second row; box 7, the holiday, in column 1,
        // where its five cells fill the row to the end.
        const int x = x0 + (n % kBoxColumns) * cw;
        const int y = y0 + (n / kBoxColumns) * ch;
        char number[8];
        std::snprintf(number, sizeof number, "%d", n + 1);
        const bool isHoliday = n == kCopyWeekHoliday;
        CreateWindowEx(BUTTON_CLASS_NAME, isHoliday ? holiday->caption : number,
                       isHoliday ? kAllBoxStyle : kDayBoxStyle, 0, kCopyWeekDayBoxId + n, x, y,
                       isHoliday ? kHolidayCells * cw : cw, ch, dialog, 0);
        lastY = y;
    }
    s.grid_bottom = lastY + ch;
    create_rows(dialog, row_table_of(kCopyWeekSection, kButtons));
}

void SetCheck(HWND dialog, intptr_t id, bool on) {
    SendDlgItemMessage(dialog, id, BUTTON_SET_CHECK, on ? BUTTON_CHECKED : BUTTON_UNCHECKED, 0);
}

bool Checked(HWND dialog, intptr_t id) {
    return SendDlgItemMessage(dialog, id, BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
}

// Nothing ticked; the holiday never offered, the caller's day disabled; the
// focus on Cancel.
void copyweek_init_state(HWND dialog) {
    SetCheck(dialog, kCopyWeekAllId, false);
    for (int d = 0; d < kCopyWeekDays; ++d)
        SetCheck(dialog, kCopyWeekDayBoxId + d, false);
    const HWND holiday = GetDlgItem(dialog, kCopyWeekDayBoxId + kCopyWeekHoliday);
    if (IsWindow(holiday)) {
        // Hiding alone would not do: copyweek_on_all skips disabled boxes, not hidden ones, so an
        // enabled holiday box would be ticked with the rest and collected.
        SendMessage(holiday, WMSG_ENABLE, 0, 0);
        ShowWindow(holiday, SW_HIDE);
    }
    // A day out of range matches no box, so every weekday stays open to choice.
    if (g_day >= 0 && g_day < kCopyWeekDays) {
        const HWND own = GetDlgItem(dialog, kCopyWeekDayBoxId + g_day);
        if (IsWindow(own)) SendMessage(own, WMSG_ENABLE, 0, 0);
    }
    const HWND cancel = GetDlgItem(dialog, DIALOG_ID_CANCEL);
    SetFocusChild(IsWindow(cancel) ? cancel : HWND_INVALID);
}

// The all-days box ticks or clears every day box it may change.
void copyweek_on_all(HWND dialog) {
    const bool on = Checked(dialog, kCopyWeekAllId);
    for (int d = 0; d < kCopyWeekDays; ++d) {
        const HWND box = GetDlgItem(dialog, kCopyWeekDayBoxId + d);
        // Skipping disabled boxes keeps the caller's day and the holiday unticked, so a day is not
        // copied onto itself.
        if (IsWindow(box) && IsWindowEnabled(box)) SetCheck(dialog, kCopyWeekDayBoxId + d, on);
    }
}

// Reads disabled boxes too, and relies on copyweek_init_state and copyweek_on_all having left them
// clear. Monday, Wednesday and Saturday give bits 0, 2 and 5, the value 37.
void copyweek_collect(HWND dialog) {
    copyweek_result[0] = copyweek_result[1] = 0;
    for (int d = 0; d < kCopyWeekDays; ++d)
        if (Checked(dialog, kCopyWeekDayBoxId + d)) copyweek_result[0] |= 1u << d;
}

} // namespace

// The range is tested before the shift, as a negative or too large shift count is undefined.
bool copyweek_chosen(int day) {
    return day >= 0 && day < kCopyWeekDays && (copyweek_result[0] >> day & 1u) != 0;
}

extern "C" {

void copyweek_create(HWND owner, int day) {
    // Set before the dialog runs, because copyweek_init_state reads it while the dialog is being
    // initialised.
    g_day = day;
    copyweek_state state;
    run_modal_dialog(kDialog, owner, state);
}

LRESULT copyweek_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    copyweek_state* s = window_state<copyweek_state>(dialog);
    // Until the state is attached there is nothing to build or collect, so such messages go
    // straight to the shared tail.
    if (!s) return window_tail_proc(kTail, dialog, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            // Clearing at the start makes any way of closing other than OK read as no days chosen.
            copyweek_result[0] = copyweek_result[1] = 0;
            copyweek_build_controls(dialog, *s);
            copyweek_init_state(dialog);
            break;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            if (id == kCopyWeekAllId && code == BUTTON_NOTE_CLICKED) {
                copyweek_on_all(dialog);
            } else if (id >= kCopyWeekDayBoxId && id < kCopyWeekDayBoxId + kCopyWeekDays &&
                       code == BUTTON_NOTE_CLICKED) {
                // This works one way only: clearing a day clears the all-days box, but ticking the
                // last free day does not tick it.
                if (!Checked(dialog, id)) SetCheck(dialog, kCopyWeekAllId, false);
            } else if (id == DIALOG_ID_OK) {
                // The ticks live in the boxes, so they are gathered before the close message is
                // sent.
                copyweek_collect(dialog);
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
            } else if (id == DIALOG_ID_CANCEL) {
                copyweek_result[0] = copyweek_result[1] = 0;
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            break;
        }
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // extern "C"
