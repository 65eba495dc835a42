#include "app/search/tag_custom.h"

#include <cstring>

#include "app/common/dates.h"
#include "app/common/dialog_background.h"
#include "app/common/labelled_controls.h"
#include "app/common/modal_dialog.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

constexpr char kSection[] = "tag_custom";
constexpr DWORD kDialogStyle =
    WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kTimeStyle = kVisibleChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr int kTimeTextSize = 64;

int g_mode = kTagDialogNew;
int g_result = 1;
tag_record g_record{};
char g_name[kTagNameMax + 1] = {};

const ControlResource* Layout(const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(kSection, key, &r) == 1 ? r : nullptr;
}

void CreateControls(HWND dialog) {
    if (const ControlResource* r = Layout("time"))
        create_labelled_control(STATIC_CLASS_NAME, r->caption, kTimeStyle, 0, kTagTimeId, r->x,
                                r->y, r->w, r->h, dialog, 0);
    if (const ControlResource* r = Layout("name")) {
        create_labelled_control(EDIT_CLASS_NAME, r->caption, kVisibleChild, 0, kTagNameId, r->x,
                                r->y, r->w, r->h, dialog, 0);
        SendDlgItemMessage(dialog, kTagNameId, EDIT_LIMIT_TEXT, kTagNameMax, 0);
    }
    create_foot_button(dialog, Layout("ok"), kTagOkId);
    const HWND cancel = create_foot_button(dialog, Layout("cancel"), kTagCancelId);
    if (IsWindow(cancel)) SetFocusChild(cancel);
}

void ShowValues(HWND dialog) {
    if (g_mode != kTagDialogNew && g_mode != kTagDialogEdit) return;
    char text[kTimeTextSize] = {};
    // A new tag's time is the play time, which this recorder does not give.
    format_date_time(g_mode == kTagDialogEdit ? g_record.time : 0, text, sizeof text);
    SetDlgItemText(dialog, kTagTimeId, text);
    if (g_mode == kTagDialogEdit) {
        char name[kTagNameMax + 1] = {};
        std::memcpy(name, g_record.name, kTagNameMax);
        SetDlgItemText(dialog, kTagNameId, name);
    }
}

void OnOk(HWND dialog) {
    if (g_mode != kTagDialogNew && g_mode != kTagDialogEdit) return;
    GetDlgItemText(dialog, kTagNameId, g_name, sizeof g_name);
    // No tag store answers here: a new tag is not kept, an edit is confirmed.
    g_result = g_mode == kTagDialogEdit ? 0 : 1;
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

} // namespace

int& tag_dialog_mode() {
    return g_mode;
}

tag_record& tag_dialog_record() {
    return g_record;
}

int tag_dialog_result() {
    return g_result;
}

const char* tag_dialog_name() {
    return g_name;
}

extern "C" {

int tag_custom_create(HWND owner) {
    const ControlResource* window = Layout("win_tag_custom");
    DialogTemplate t =
        centred_dialog_template(window, MainDisplayIndex, kDialogStyle, kDialogExStyle);
    if (g_mode == kTagDialogEdit)
        if (const ControlResource* title = Layout("tag_title_edit")) t.caption = title->caption;
    DialogBoxIndirectParam(&t, owner, tag_custom_proc, 0);
    return 0;
}

LRESULT tag_custom_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            g_result = 1;
            g_name[0] = '\0';
            CreateControls(dialog);
            ShowValues(dialog);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kTagCancelId) {
                g_result = 1;
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == kTagOkId) {
                OnOk(dialog);
                return 0;
            }
            break;
        default:
            break;
    }
    return titled_dialog_default_proc(dialog, message, wParam, lParam);
}
}
