/*
 * Builds and runs a modal tip with an icon, a text and two buttons, placed by the layout records
 * of the main or the auxiliary display. newvertip_create takes its size from the login dialog's
 * record, puts in its own caption and waits in run_modal_template. Meanwhile newvertip_proc
 * creates the controls on init and turns either button into a WMSG_CLOSE, the one place that ends
 * the dialog. g_tip holds the window from init to close, and messages not finished here go on to
 * window_tail_proc.
 */
#include "app/core/newver_tip.h"

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_tail.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButton = kShown | BUTTON_STYLE_AUTOSIZE;
constexpr int kInformationIcon = 4;
// Characters without the terminator; the buffer in OnInit is one byte longer.
constexpr int kTipTextMax = 511;
constexpr int kResultClosed = 1;

HWND g_tip = HWND_INVALID;

bool OnAuxDisplay() {
    return CurrentDisplayIndex != MainDisplayIndex;
}

layout_source Source() {
    return OnAuxDisplay() ? layout_source::aux_or_main : layout_source::main;
}

// On the main display the buttons sit in the band at the foot, on the
// auxiliary one at their layout rectangles.
constexpr control_row kButtons[] = {
    foot_button("newver_ok", kNewVerOkId, kButton),
    foot_button("newver_cencel", kNewVerCancelId, kButton),
};

void Forget(HWND) {
    g_tip = HWND_INVALID;
}

// Forget is handed over here and also called on WMSG_CLOSE; it only stores a constant, so running
// twice changes nothing.
constexpr window_tail kTail{window_kind::modal_dialog, paint_dialog_background, Forget};

// The version the recorder offers; the simulated recorder reports none.
const char* NewVersionText() {
    return "";
}

void CreateButtons(HWND dialog) {
    const row_table table = row_table_of(kNewVerTipSection, kButtons, Source());
    // Each row is copied because kButtons is constant: the auxiliary display changes the placement
    // in the copy alone.
    for (control_row row : kButtons) {
        if (OnAuxDisplay()) row.place = row_place::layout;
        create_row(dialog, table, row, 0, MainDisplayIndex);
    }
}

void OnInit(HWND dialog) {
    g_tip = dialog;
    // A missing record leaves out just this control; the text and the buttons are still made.
    if (const ControlResource* r = layout_record(kNewVerTipSection, "newver_info", Source()))
        CreateWindowEx(STATIC_CLASS_NAME, "", kShown | STATIC_TYPE_ICON, WEXSTYLE_TRANSPARENT,
                       kNewVerIconId, r->x, r->y, r->w, r->h, dialog,
                       reinterpret_cast<uintptr_t>(LargeSystemIcon[kInformationIcon]));
    if (const ControlResource* r = layout_record(kNewVerTipSection, "newver_tip", Source())) {
        char text[kTipTextMax + 1] = {};
        // The version is the format's one argument; a translation that asks
        // for anything else is shown as it stands.
        if (const ControlResource* f = layout_record("commons", "newver_tip"); f && f->caption)
            FormatChecked(text, sizeof text, f->caption, "s", NewVersionText());
        CreateWindowEx(STATIC_CLASS_NAME, text, kShown | STATIC_TYPE_LEFT, WEXSTYLE_TRANSPARENT,
                       kNewVerTextId, r->x, r->y, r->w, r->h, dialog, 0);
    }
    CreateButtons(dialog);
    // GetDlgItem can find Cancel only after CreateButtons has made it, so the focus is set last.
    SetFocusChild(GetDlgItem(dialog, kNewVerCancelId));
}

} // namespace

HWND newvertip_window() {
    return g_tip;
}

extern "C" {

int newvertip_create(HWND owner) {
    // The login dialog's size, the tip's own title.
    const ControlResource* size = layout_record("login", "loginmenu_rect", Source());
    DialogTemplate t =
        centred_dialog_template(size, CurrentDisplayIndex, kModalDialogStyle, kModalDialogExStyle);
    // Only the caption of this record is used; without one the template keeps what
    // centred_dialog_template gave it.
    if (const ControlResource* own = layout_record(kNewVerTipSection, "newvertip_rect");
        own && own->caption)
        t.caption = own->caption;
    return run_modal_template(t, owner, newvertip_proc, nullptr);
}

LRESULT newvertip_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            OnInit(dialog);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kNewVerOkId) {
                // The tip is hidden but not yet closed, because it still owns the message box; the
                // close follows once show_msg_box returns.
                ShowWindow(dialog, SW_HIDE);
                show_msg_box(dialog, kNewVerTipSection, "error_processing", MSGBOX_ICON_SYS3);
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
            } else if (LOWORD(wParam) == kNewVerCancelId) {
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
            }
            break;
        // A close-all code in lParam is handed on as the result, so the caller can tell it from a
        // button, whose message carries 0 and gives 1.
        case WMSG_CLOSE:
            Forget(dialog);
            // Both buttons close with one code: the caller cannot tell them apart.
            EndDialog(dialog, lParam == CLOSE_ALL_CODE ? CLOSE_ALL_CODE : kResultClosed);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // extern "C"
