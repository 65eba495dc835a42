// The restore-default-password dialog, opened from the login dialog's
// hidden corner: the recorder's serial number and a field for the security
// code that would restore the administrator's password. No code is ever
// accepted here: each one is refused and the field emptied for another
// try. The code is never kept, shown elsewhere or printed.
#include <cstring>

#include "app/common/control_rows.h"
#include "app/common/device_info.h"
#include "app/common/dialog_background.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/common/wiped.h"
#include "app/core/display_state.h"
#include "app/system/maint_pages.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "defaultpasswd";
constexpr int kCodeMax = 48;

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButton = kShown | BUTTON_TYPE_PUSH | BUTTON_STYLE_AUTOSIZE;

constexpr control_row kRows[] = {
    {"sequence", STATIC_CLASS_NAME, kDefaultPasswdSerialId,
     kShown | STATIC_TYPE_EDIT_FRAMED_TEXT | STATIC_STYLE_FIT_LINE, 0, true},
    {"securecode", EDIT_CLASS_NAME, kDefaultPasswdCodeId, kShown | EDIT_STYLE_NO_PINYIN, 0, true},
    {"ok", BUTTON_CLASS_NAME, DIALOG_ID_OK, kButton},
    {"cancel", BUTTON_CLASS_NAME, DIALOG_ID_CANCEL, kButton},
};

struct defaultpasswd_state {
    Bitmap title{};
};

// Everything the dialog reads comes from its display's own layout.
layout_source Source() {
    return CurrentDisplayIndex == MainDisplayIndex ? layout_source::main : layout_source::aux;
}

void PaintBackground(HWND dialog, HDC dc, const RECT* rc) {
    const defaultpasswd_state* s = window_state<defaultpasswd_state>(dialog);
    paint_titled_dialog_background(dialog, dc, rc, s ? &s->title : nullptr, TipLayout::kDisplay);
}

constexpr window_tail kTail{window_kind::modal_dialog, PaintBackground};

// The code is typed on the recorder's own keys: its field never asks for
// the soft keyboard, neither on a click nor on Enter, and takes typing as
// any field does.
WNDPROC g_edit_proc = nullptr;

LRESULT CodeFieldProc(HWND field, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_QUERY_INPUT_KIND) return 0;
    if (message == WMSG_OPEN_IME && lParam != 0) return 0;
    return g_edit_proc ? g_edit_proc(field, message, wParam, lParam) : 0;
}

void KeepSoftKeyboardAway(HWND field) {
    if (!IsWindow(field)) return;
    const WNDPROC old = SetWindowCallbackProc(field, CodeFieldProc);
    if (old != CodeFieldProc) g_edit_proc = old;
}

void OnInit(HWND dialog) {
    if (defaultpasswd_state* s = window_state<defaultpasswd_state>(dialog))
        load_dialog_title(&s->title, TipLayout::kDisplay);
    create_rows(dialog, row_table_of(kSection, kRows, Source()));
    char serial[sizeof device_info::serial + 1] = {};
    defaultpasswd_serial_number(CurrentDisplayIndex, serial, sizeof serial);
    SetDlgItemText(dialog, kDefaultPasswdSerialId, serial);
    SendDlgItemMessage(dialog, kDefaultPasswdCodeId, EDIT_LIMIT_TEXT, kCodeMax, 0);
    KeepSoftKeyboardAway(GetDlgItem(dialog, kDefaultPasswdCodeId));
    SetFocusChild(GetDlgItem(dialog, kDefaultPasswdCodeId));
}

// Every code is refused, an empty one too; the field is emptied for the
// next try and the copy read from it wiped.
void OnOk(HWND dialog) {
    const HWND field = GetDlgItem(dialog, kDefaultPasswdCodeId);
    {
        wiped<char[kCodeMax + 1]> code;
        GetWindowText(field, code.value, sizeof code.value);
        show_msg_box(dialog, kSection, "err_hint", kMsgBoxError);
    }
    SetWindowText(field, "");
    SetFocusChild(field);
}

LRESULT defaultpasswd_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            OnInit(dialog);
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == DIALOG_ID_CANCEL) {
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == DIALOG_ID_OK && HIWORD(wParam) == BUTTON_NOTE_CLICKED) {
                OnOk(dialog);
                return 0;
            }
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // namespace

void defaultpasswd_serial_number(int display, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = '\0';
    // Read afresh: the recovery code belongs to the recorder answering now.
    const auto* context = static_cast<const display_context*>(get_display_context(display));
    if (reload_device_info(context ? context->user_handle : 0) != 0) return;
    const device_info& info = app_device_info();
    const size_t n = strnlen(info.serial, sizeof info.serial);
    const size_t kept = n < static_cast<size_t>(size) ? n : static_cast<size_t>(size) - 1;
    std::memcpy(out, info.serial, kept);
    out[kept] = '\0';
}

extern "C" int defaultpasswd_create(HWND parent) {
    modal_dialog dialog{kSection, "defaultmenu_rect", defaultpasswd_proc, kModalDialogStyle,
                        kModalDialogExStyle};
    dialog.from = Source();
    defaultpasswd_state state;
    run_modal_dialog(dialog, parent, state);
    return 0;
}
