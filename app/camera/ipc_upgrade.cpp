/*
 * Runs the modal dialog in which the user picks a file on a storage device and sends it to a set
 * of IP cameras. ipc_upgrade_create keeps the dialog's state on its own stack for as long as the
 * dialog runs, and the handlers reach it through window_state. Init and Refresh fill the filter,
 * device and file controls; the upgrade button and a choice in the list both end in
 * ipc_upgrade_run, which records the outcome. Closing hands that outcome back to the caller.
 */
#include "app/camera/ipc_upgrade.h"

#include <iterator>

#include "app/camera/ipc_device.h"
#include "app/camera/ipc_fields.h"
#include "app/common/control_rows.h"
#include "app/common/device_files.h"
#include "app/common/file_browser.h"
#include "app/common/foot_buttons.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = kIpcUpgradeSection;
constexpr intptr_t kCloseId = DIALOG_ID_CANCEL;

// set holds the cameras to upgrade, copied from the caller. result is what the dialog will answer,
// and browsed is the file list that chosen_device_file reads the selection from.
struct upgrade_state {
    big_bit set{};
    int result = 0;
    device_files browsed;
};

HWND g_dialog = HWND_INVALID;

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButton = kShown | WSTYLE_NO_FRAME_HILITE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kListStyle = kShown | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;

constexpr control_row kRows[] = {
    {"devname", COMBOBOX_CLASS_NAME, kFileBrowserDeviceId, kCombo, 0, true},
    {"refresh", BUTTON_CLASS_NAME, kIpcUpgradeRefreshId, kButton},
    {"filter", COMBOBOX_CLASS_NAME, kFileBrowserFilterId, kCombo},
    {.key = "devlistv",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kFileBrowserListId,
     .style = kListStyle,
     .text = "List View"},
    foot_button("upgrade", kIpcUpgradeRunId),
    foot_button("close", kCloseId),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

constexpr list_column_desc kColumns[] = {
    {"listv_filename", 0, compare_file_names}, {"listv_filesize", 5, compare_list_size},
    {"listv_filetype", 0, compare_list_text},  {"listv_modify", 0, compare_list_text},
    {"listv_delete", 0, compare_list_none},    {"listv_play", 0, compare_list_none},
};

// Without a storage device there is no file to upgrade with, so the button is hidden rather than
// left to fail.
void ipc_upgrade_show_button(HWND dialog) {
    ShowWindow(GetDlgItem(dialog, kIpcUpgradeRunId), has_storage_device() ? SW_SHOW : SW_HIDE);
}

// The upgrade button follows the chosen entry: an index below 0 or past the known devices hides
// it, for instance index 2 with only 2 devices.
void ipc_upgrade_on_device(HWND dialog, upgrade_state& s) {
    show_device_files(dialog, s.browsed, 0);
    const int chosen =
        static_cast<int>(SendDlgItemMessage(dialog, kFileBrowserDeviceId, COMBO_GET_CUR_SEL, 0, 0));
    const bool present = chosen >= 0 && chosen < export_devices().count();
    ShowWindow(GetDlgItem(dialog, kIpcUpgradeRunId), present ? SW_SHOW : SW_HIDE);
}

// Does not close the dialog, so it may run several times. The latest run decides the answer: a
// failure after a success sets result back to 0.
void ipc_upgrade_run(HWND dialog, const char* file) {
    upgrade_state* s = window_state<upgrade_state>(dialog);
    if (!s || !file) return;
    int code = 0;
    {
        busy_cursor busy;
        code = ipc_requests().upgrade(&s->set, file);
    }
    if (code != 0) {
        s->result = 0;
        show_msg_box(dialog, kSection, "updating_err_param", kMsgBoxError);
        return;
    }
    s->result = 1;
}

// The name buffer lives only during this call, and ipc_upgrade_run is done with its request before
// returning to it.
void ipc_upgrade_on_upgrade(HWND dialog, const upgrade_state& s) {
    char file[kFileNameBufferSize] = {};
    if (!chosen_device_file(dialog, s.browsed, file, sizeof file)) {
        show_msg_box(dialog, "commons", "itemselect", kMsgBoxInfo);
        return;
    }
    ipc_upgrade_run(dialog, file);
}

// A double click on a file upgrades with it.
void OnFileChosen(int, HWND dialog, char* file) {
    const upgrade_state* s = window_state<upgrade_state>(dialog);
    if (s && chosen_device_file(dialog, s->browsed, file, kFileNameBufferSize))
        ipc_upgrade_run(dialog, file);
}

// The toolkit hands over only the list, so the dialog reaches OnFileChosen through
// file_browser_notify and the state is looked up from it there.
int ListNotify(HWND list, intptr_t, int code, uintptr_t) {
    file_browser_notify(list, code, OnFileChosen);
    return 0;
}

// Used both at init and for the refresh button. The filter index is put back to kIpcUpgradeFilter
// before the controls are filled, so the filter combo and the device combo are built with it.
void ipc_upgrade_refresh(HWND dialog, upgrade_state& s) {
    export_filter_index = kIpcUpgradeFilter;
    export_fill_filters(dialog);
    fill_device_combo(dialog, s.browsed, 0);
    ipc_upgrade_show_button(dialog);
}

// The rows must exist before anything else here, since the list, the combo boxes and the focus are
// all found by their ids.
void ipc_upgrade_init(HWND dialog, upgrade_state& s) {
    g_dialog = dialog;
    s.result = 0;
    create_rows(dialog, kTable);
    if (const HWND list = GetDlgItem(dialog, kFileBrowserListId); IsWindow(list)) {
        SetNotificationCallback(list, ListNotify);
        add_list_columns(dialog, kFileBrowserListId, kSection, kColumns,
                         static_cast<int>(std::size(kColumns)), 0);
    }
    ipc_upgrade_refresh(dialog, s);
    SetFocusChild(GetDlgItem(dialog, kCloseId));
}

// The check keeps a dialog that goes late from clearing the handle of another one.
void Forget(HWND dialog) {
    if (g_dialog == dialog) g_dialog = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background, Forget, true};

LRESULT ipc_upgrade_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    upgrade_state* s = window_state<upgrade_state>(dialog);
    // Messages that come while the window has no state skip the handlers and go straight to the
    // shared tail.
    if (s) switch (message) {
            case WMSG_INIT_DIALOG:
                ipc_upgrade_init(dialog, *s);
                break;
            case WMSG_COMMAND:
                switch (LOWORD(wParam)) {
                    case kCloseId:
                        // The result travels in lParam of the close message, and the shared tail
                        // deals with the close itself.
                        SendMessage(dialog, WMSG_CLOSE, 0, s->result);
                        return 0;
                    case kIpcUpgradeRefreshId:
                        ipc_upgrade_refresh(dialog, *s);
                        return 0;
                    case kFileBrowserDeviceId:
                        if (HIWORD(wParam) == COMBO_NOTE_CHANGED) ipc_upgrade_on_device(dialog, *s);
                        return 0;
                    case kFileBrowserFilterId:
                        select_export_device(dialog, wParam);
                        if (HIWORD(wParam) == COMBO_NOTE_CHANGED)
                            show_device_files(dialog, s->browsed, 0);
                        return 0;
                    case kIpcUpgradeRunId:
                        ipc_upgrade_on_upgrade(dialog, *s);
                        return 0;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "win_ipc_upgrade", ipc_upgrade_proc, kIpcDialogStyle};

} // namespace

HWND ipc_upgrade_window() {
    return g_dialog;
}

// A null set leaves the state's set empty. Any answer of the dialog other than 1 counts as no
// upgrade.
extern "C" int ipc_upgrade_create(HWND parent, const big_bit* set) {
    upgrade_state state;
    if (set) state.set = *set;
    return run_modal_dialog(kDialog, parent, state) == 1 ? 1 : 0;
}
