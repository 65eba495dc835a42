// The RAID adapter's firmware upgrade: from a file of a storage device (the
// local tab's browser) or from an FTP address. A file is taken only as a
// firmware file lying on its device, its links followed; the adapter gets
// the checked path and nothing else.
#include <iterator>

#include "app/common/control_rows.h"
#include "app/common/device_files.h"
#include "app/common/file_browser.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/result_paging.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/storage/raid.h"
#include "app/storage/raid_device.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "adapter_upgrade";
constexpr intptr_t kLocalUpgradeId = 20000;
constexpr intptr_t kRefreshId = 4129;
constexpr intptr_t kFtpUpgradeId = 20017;
constexpr intptr_t kAddressId = 20016;

constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
// The firmware's files: the browser lists them (and folders), and only
// such a file is sent.
constexpr int kFirmwareFilter = 5;
// The null entry ends the list; resolve_device_file is given no count.
constexpr const char* kFirmwareExtensions[] = {".bin", nullptr};

constexpr control_row kLocalRows[] = {
    foot_button("upgrade", kLocalUpgradeId),
    foot_button("cancel", DIALOG_ID_CANCEL),
    {"devname", COMBOBOX_CLASS_NAME, kFileBrowserDeviceId, kComboStyle, 0, true},
    {"refresh", BUTTON_CLASS_NAME, kRefreshId, kVisibleChild},
    {.key = "devlistv",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kFileBrowserListId,
     .style = kListStyle,
     .text = "List View"},
};
constexpr row_table kLocalTable = row_table_of(kSection, kLocalRows);

// Each column brings its own comparison: names and sizes have special ones, the type and date
// columns compare as text, and the last two get compare_list_none.
constexpr list_column_desc kColumns[] = {
    {"listv_filename", 0, compare_file_names}, {"listv_filesize", 5, compare_list_size},
    {"listv_filetype", 0, compare_list_text},  {"listv_modify", 0, compare_list_text},
    {"listv_delete", 0, compare_list_none},    {"listv_play", 0, compare_list_none},
};

constexpr control_row kFtpRows[] = {
    foot_button("upgrade", kFtpUpgradeId),
    foot_button("cancel", DIALOG_ID_CANCEL),
    {"addr", IPEDIT_CLASS_NAME, kAddressId, kVisibleChild, 0, true},
};
constexpr row_table kFtpTable = row_table_of(kSection, kFtpRows);

// The files the browser last listed. One instance lives in adapter_upgrade_create for as long as
// the dialog runs, and the tab's handlers share it.
struct upgrade_state {
    device_files browsed;
};

// The state hangs on the dialog, not on the tab, so the lookup goes through the tab's owner. It
// can be null, which the callers test.
upgrade_state* StateOf(HWND tab) {
    return window_state<upgrade_state>(sheet_tab_owner(tab));
}

// One message for each cause: no file selected, a file that does not resolve, or an adapter that
// refuses. The user is not told which it was.
void Failed(HWND window) {
    show_msg_box(window, kSection, "updating_err", MSGBOX_ICON_INFO);
}

// The adapter takes the file only once it is known to be firmware on the
// device; whatever it answers but done is a failed upgrade.
void Upgrade(HWND tab, const upgrade_state& s) {
    char path[kFileNameBufferSize] = {};
    const export_file* chosen = selected_device_file(tab, s.browsed);
    // The order matters: the null test guards chosen->name, and resolve_device_file must have
    // filled path before the adapter is given it. An adapter answer of 0 leads on to the success
    // box; any other value ends in Failed.
    if (!chosen ||
        !resolve_device_file(s.browsed, chosen->name, kFirmwareExtensions, path, sizeof path) ||
        raid_calls().upgrade(path) != 0) {
        Failed(tab);
        return;
    }
    show_msg_box(tab, kSection, "updating_ok", MSGBOX_ICON_INFO);
}

// The path fetched here only shows that a file is chosen and is then dropped, as Upgrade resolves
// the file again itself. The early test lets an empty selection ask the user to pick an item
// instead of reporting a failed upgrade.
void OnUpgrade(HWND tab) {
    const upgrade_state* s = StateOf(tab);
    char path[kFileNameBufferSize] = {};
    if (!s || !chosen_device_file(tab, s->browsed, path, sizeof path)) {
        show_msg_box(tab, "commons", "itemselect", MSGBOX_ICON_INFO);
        return;
    }
    Upgrade(tab, *s);
}

// A double click on a file upgrades with it.
void OnFileChosen(int, HWND tab, char*) {
    // The name passed in is ignored. Upgrade takes the list's selected entry, so a double click
    // and the button go through the same checks.
    if (const upgrade_state* s = StateOf(tab)) Upgrade(tab, *s);
}

int ListNotify(HWND list, intptr_t, int code, uintptr_t) {
    file_browser_notify(list, code, OnFileChosen);
    return 0;
}

// Called after the files have been listed anew, by Refresh and by a change of device, so the
// button is visible whatever the refill did.
void ShowUpgrade(HWND tab) {
    ShowWindow(GetDlgItem(tab, kLocalUpgradeId), SW_SHOW);
}

// The filter is a global shared with the file browser, so it is set before fill_device_combo
// starts the listing. Filled first, the list would follow whichever filter was used last.
void Refresh(HWND tab) {
    upgrade_state* s = StateOf(tab);
    if (!s) return;
    export_filter_index = kFirmwareFilter;
    fill_device_combo(tab, s->browsed, 0);
    ShowUpgrade(tab);
}

// The rows create the list, the list then gets its callback and columns, and only then does
// Refresh fill it. File entries need the columns to be there already.
void InitLocal(HWND tab) {
    create_rows(tab, kLocalTable);
    if (const HWND list = GetDlgItem(tab, kFileBrowserListId); IsWindow(list)) {
        SetNotificationCallback(list, ListNotify);
        add_list_columns(tab, kFileBrowserListId, kSection, kColumns,
                         static_cast<int>(std::size(kColumns)), 0);
    }
    Refresh(tab);
}

constexpr window_tail kTabTail{window_kind::page, ipcadding_paint_background, nullptr, false, true};

// Commands end here with 0, known or not. Page initialisation and the other messages go on to the
// shared tail.
LRESULT adapter_upgrade_local_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            InitLocal(tab);
            break;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case kLocalUpgradeId:
                    OnUpgrade(tab);
                    break;
                case kRefreshId:
                    Refresh(tab);
                    break;
                case kFileBrowserDeviceId:
                    // The combo sends other notifications under the same id; only a changed device
                    // needs its files listed again.
                    if (HIWORD(wParam) == COMBO_NOTE_CHANGED) {
                        if (upgrade_state* s = StateOf(tab)) show_device_files(tab, s->browsed, 0);
                        ShowUpgrade(tab);
                    }
                    break;
                case DIALOG_ID_CANCEL:
                    // The tab is only a page, so cancelling has to close the dialog that hosts it.
                    close_host_window(tab);
                    break;
                default:
                    break;
            }
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

LRESULT adapter_upgrade_ftp_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            create_rows(tab, kFtpTable);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kFtpUpgradeId) Failed(tab);
            if (LOWORD(wParam) == DIALOG_ID_CANCEL) close_host_window(tab);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

// The tabs appear in this order. Each pairs its caption key with the procedure that builds and
// serves the page.
constexpr sheet_tab kTabs[] = {{"tab_adapter_upgrade_local", adapter_upgrade_local_proc},
                               {"tab_adapter_upgrade_ftp", adapter_upgrade_ftp_proc}};
constexpr property_sheet kSheet{kSection, "tab_adapter_upgrade",
                                WSTYLE_VISIBLE | SHEET_STYLE_COMPACT_TABS, true};

void adapter_upgrade_build_tabs(HWND dialog) {
    build_property_sheet(dialog, kSheet, kTabs);
}

constexpr window_tail kTail{window_kind::modal_dialog, searchresult_paint_background};

// The dialog itself only builds the sheet and passes on keys; the upgrade work is done in the
// tabs' procedures.
LRESULT adapter_upgrade_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            adapter_upgrade_build_tabs(dialog);
            return 0;
        case WMSG_KEY_DOWN:
            // An answer of 0 means the key was used up here. Other keys go on to the tail for the
            // usual dialog handling.
            if (switch_tab_by_key(dialog, static_cast<int>(wParam)) == 0) return 0;
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "win_adapter_upgrade", adapter_upgrade_proc};

} // namespace

// The state sits on this function's stack. That works because the modal dialog is over before
// run_modal_dialog returns; a dialog that outlived the call would leave its tabs with a dangling
// pointer.
extern "C" int adapter_upgrade_create(HWND parent) {
    upgrade_state state;
    return run_modal_dialog(kDialog, parent, state, MainDisplayIndex);
}
