#include "app/core/newver_tip.h"

#include "app/common/dialog_background.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/core/popup_parts.h"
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

constexpr DWORD kDialogStyle = WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButton = kShown | BUTTON_STYLE_AUTOSIZE;
constexpr int kInformationIcon = 4;
constexpr int kTipTextMax = 511;
constexpr int kResultClosed = 1;

HWND g_tip = HWND_INVALID;

bool OnAuxDisplay() {
    return CurrentDisplayIndex != MainDisplayIndex;
}

// The version the recorder offers; the simulated recorder reports none.
const char* NewVersionText() {
    return "";
}

void CreateButton(HWND dialog, const char* key, intptr_t id) {
    const bool aux = OnAuxDisplay();
    const ControlResource* r = popup_layout_key(kNewVerTipSection, key, aux);
    if (!r) return;
    int y = r->y;
    if (!aux) {
        // On the main display the buttons sit in the band at the foot.
        RECT client{};
        GetClientRect(dialog, &client);
        y = client.bottom - popup_foot_offset(MainDisplayIndex);
    }
    CreateWindowEx(BUTTON_CLASS_NAME, r->caption ? r->caption : "", kButton, 0, id, r->x, y, r->w,
                   r->h, dialog, 0);
}

void OnInit(HWND dialog) {
    g_tip = dialog;
    const bool aux = OnAuxDisplay();
    if (const ControlResource* r = popup_layout_key(kNewVerTipSection, "newver_info", aux))
        CreateWindowEx(STATIC_CLASS_NAME, "", kShown | STATIC_TYPE_ICON, WEXSTYLE_TRANSPARENT,
                       kNewVerIconId, r->x, r->y, r->w, r->h, dialog,
                       reinterpret_cast<uintptr_t>(LargeSystemIcon[kInformationIcon]));
    if (const ControlResource* r = popup_layout_key(kNewVerTipSection, "newver_tip", aux)) {
        char text[kTipTextMax + 1] = {};
        // The version is the format's one argument; a translation that asks
        // for anything else is shown as it stands.
        if (const ControlResource* f = popup_layout_key("commons", "newver_tip"); f && f->caption)
            FormatChecked(text, sizeof text, f->caption, "s", NewVersionText());
        CreateWindowEx(STATIC_CLASS_NAME, text, kShown | STATIC_TYPE_LEFT, WEXSTYLE_TRANSPARENT,
                       kNewVerTextId, r->x, r->y, r->w, r->h, dialog, 0);
    }
    CreateButton(dialog, "newver_ok", kNewVerOkId);
    CreateButton(dialog, "newver_cencel", kNewVerCancelId);
    SetFocusChild(GetDlgItem(dialog, kNewVerCancelId));
}

} // namespace

HWND newvertip_window() {
    return g_tip;
}

extern "C" {

int newvertip_create(HWND owner) {
    const bool aux = OnAuxDisplay();
    const ControlResource* size = popup_layout_key("login", "loginmenu_rect", aux);
    DialogTemplate t =
        centred_dialog_template(size, CurrentDisplayIndex, kDialogStyle, WEXSTYLE_NO_CLOSE_BOX);
    if (const ControlResource* own = popup_layout_key(kNewVerTipSection, "newvertip_rect");
        own && own->caption)
        t.caption = own->caption;
    return DialogBoxIndirectParam(&t, owner, newvertip_proc, 0);
}

LRESULT newvertip_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            OnInit(dialog);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kNewVerOkId) {
                ShowWindow(dialog, SW_HIDE);
                show_msg_box(dialog, kNewVerTipSection, "error_processing", MSGBOX_ICON_SYS3);
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
            } else if (LOWORD(wParam) == kNewVerCancelId) {
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
            }
            break;
        case WMSG_ERASE_BACKGROUND:
            paint_titled_dialog_background(dialog, reinterpret_cast<HDC>(wParam),
                                           reinterpret_cast<const RECT*>(lParam), nullptr,
                                           TipLayout::kDisplay);
            return 0;
        case WMSG_PAINT:
            EndPaint(dialog, BeginPaint(dialog));
            break;
        case WMSG_CLOSE:
            g_tip = HWND_INVALID;
            // Both buttons close with one code: the caller cannot tell them apart.
            EndDialog(dialog, lParam == CLOSE_ALL_CODE ? CLOSE_ALL_CODE : kResultClosed);
            return 0;
        case WMSG_DESTROY:
            DestroyAllControls(dialog);
            return 0;
        default:
            break;
    }
    return DialogDefaultProc(dialog, message, wParam, lParam);
}

} // extern "C"
