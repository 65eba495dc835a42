// The format dialog: the question before a backup device is formatted or
// erased or disks are expanded. While it asks, the main display's menus do
// not time out.
#include <cstdio>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/storage/format.h"
#include "base/display_model.h"
#include "ov/ctrl/static.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/preview.h"
#include "ov/window.h"

namespace {

// The texts the dialog builds: the warning, and the partial-expand note in it.
constexpr int kWarnTextSize = 256;
constexpr int kPartNoteMax = 127;

struct format_state {
    // Until OK: a close gives the menus their time-out back.
    int pending = 1;
    // The dialog took the main display's menu time-out and still owes it.
    int saved_timeout = 0;
};

constexpr control_row kRows[] = {
    {"warn", STATIC_CLASS_NAME, kFormatWarnId, WSTYLE_CHILD | WSTYLE_VISIBLE, WEXSTYLE_TRANSPARENT},
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kFormatSection, kRows);

void GiveTimeoutBack(format_state* s) {
    set_idle_close_allowed(MainDisplayIndex, 1);
    s->saved_timeout = 0;
}

void SetWarning(HWND dialog) {
    char text[kWarnTextSize] = {};
    if (disk_op_type == kDiskOpFormatDevice) {
        const char* key = optical_device_flag ? "format_warn_erase" : "format_warn_format";
        const char* warning = find_caption(kFormatSection, key);
        if (!warning) return;
        snprintf(text, sizeof text, "%s", warning);
    } else if (disk_op_type == kDiskOpExpand) {
        const char* warning = find_caption(kFormatSection, "format_warn_expand");
        const char* part =
            partial_expand_flag ? find_caption(kFormatSection, "part_expand") : nullptr;
        snprintf(text, sizeof text, "%.*s%s", kPartNoteMax, part ? part : "",
                 warning ? warning : "");
    } else {
        return;
    }
    SetDlgItemText(dialog, kFormatWarnId, text);
}

void Init(HWND dialog, format_state* s) {
    s->pending = 1;
    s->saved_timeout = 0;
    if (get_idle_close_flag(MainDisplayIndex) == 1) {
        set_idle_close_allowed(MainDisplayIndex, 0);
        s->saved_timeout = 1;
    }
    // Without the operation's caption the dialog keeps its window's.
    if (const char* caption = format_operation_caption()) SetWindowCaption(dialog, caption);
    create_rows(dialog, kTable, row_creation{kAllRowGroups, MainDisplayIndex});
    SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
    SetWarning(dialog);
}

// Cancel, or a close such as the desktop's close-all: nothing runs.
void Close(HWND dialog, format_state* s) {
    if (s && s->pending && s->saved_timeout) GiveTimeoutBack(s);
    EndDialog(dialog, 0);
}

void Ok(HWND dialog, format_state* s) {
    s->pending = 0;
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
    if (disk_op_type != kDiskOpNone) {
        // A requester destroyed under the window (a close-all) gets no box.
        if (formating_create(disk_op_requester) != kFormatingHostGone)
            formating_report(disk_op_requester);
        disk_op_requester = HWND_INVALID;
    }
    // Playback keeps its own time-out.
    if (get_preview_mode(MainDisplayIndex) == PREVIEW_MODE_PLAYBACK) return;
    if (s->saved_timeout) GiveTimeoutBack(s);
}

// The dialogs' background with the warning sign beside the text.
void Paint(HWND dialog, HDC dc, const RECT* rc) {
    paint_small_dialog_background(dialog, dc, rc);
    Bitmap sign{};
    const ControlResource* at = layout_record(kFormatSection, "warn_bmp_pos");
    if (!at || !layout_bitmap(kFormatSection, "format_warn_bmp", &sign)) return;
    dialog_paint_dc paint(dialog, dc, rc);
    if (paint.ok())
        FillBoxWithBitmapEx(paint.dc(), at->x, at->y, static_cast<int>(sign.width),
                            static_cast<int>(sign.height), &sign, 0);
}

constexpr window_tail kTail{window_kind::modal_dialog, Paint};

LRESULT format_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    format_state* s = window_state<format_state>(dialog);
    switch (message) {
        case WMSG_INIT_DIALOG:
            if (s) Init(dialog, s);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == DIALOG_ID_CANCEL) {
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == DIALOG_ID_OK && s) {
                Ok(dialog, s);
                return 0;
            }
            break;
        case WMSG_CLOSE:
            Close(dialog, s);
            return 0;
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kFormatSection, "win_format", format_proc};

} // namespace

const char* format_operation_caption() {
    if (disk_op_type == kDiskOpFormatDevice)
        return find_caption(kFormatSection,
                            optical_device_flag ? "format_type_erase" : "format_type_format");
    if (disk_op_type == kDiskOpExpand) return find_caption(kFormatSection, "format_type_expand");
    return nullptr;
}

extern "C" int format_create(HWND parent) {
    format_state state;
    run_modal_dialog(kDialog, parent, state, MainDisplayIndex);
    return 0;
}
