// The upgrade page of the maintenance frame: a firmware package (".dav" or
// ".mav") chosen on a backup device, or an FTP server. The package is handed
// to the recorder only once it is found to be a plain file of the chosen
// device's folder with a package's extension; the recorder then restarts.
#include "app/common/control_rows.h"
#include "app/common/device_files.h"
#include "app/common/disks.h"
#include "app/common/file_browser.h"
#include "app/common/foot_buttons.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/property_sheet.h"
#include "app/core/display_state.h"
#include "app/core/shutdown_hint.h"
#include "app/system/maint_pages.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ctrl/listview.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

// Shows a two-tab property sheet and, on its local tab, sends a firmware package from a backup
// device to the recorder. CreatePage makes the page's state before the sheet, and the tab
// procedures reach it through StateOf. The shared browser helpers fill the tab's list and work on
// state.browsed, so the row a user picks and the file that is resolved come from the same listing.
// The upgrade button and an activated row both end in upgrade_local_start, which resolves the
// package, calls the recorder and opens the reboot window only on code 0.
constexpr const char* kSection = kUpgradeSection;
// The array is passed on without a count, so the closing nullptr has to stay last.
constexpr const char* kExtensions[] = {".dav", ".mav", nullptr};
constexpr int kMsgBoxWarning = static_cast<int>(MSGBOX_ICON_SYS3 | MSGBOX_OK);

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kButton = kShown | WSTYLE_NO_FRAME_HILITE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kListStyle = kShown | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kAddressStyle = kShown | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_FIRST_HOST_A;

// The device box, the filter box and the list carry the file browser's ids: its helpers are given
// only the tab and find the controls by them.
constexpr control_row kLocalRows[] = {
    foot_button("local_upgrade", kUpgradeLocalId, kButton, kScaled),
    foot_button("local_close", kPageExitId, kButton, kScaled),
    {"device", COMBOBOX_CLASS_NAME, kFileBrowserDeviceId, kCombo, kScaled, true},
    {"refresh", BUTTON_CLASS_NAME, kUpgradeRefreshId, kButton, kScaled},
    {"filter", COMBOBOX_CLASS_NAME, kFileBrowserFilterId, kCombo, kScaled},
    {.key = "devlist",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kFileBrowserListId,
     .style = kListStyle,
     .ex_style = kScaled,
     .text = "List View"},
};
constexpr row_table kLocalTable = row_table_of(kSection, kLocalRows);

constexpr control_row kFtpRows[] = {
    foot_button("ftp_upgrade", kUpgradeFtpId, kButton, kScaled),
    foot_button("ftp_close", kPageExitId, kButton, kScaled),
    {"ftpserver", IPEDIT_CLASS_NAME, kUpgradeFtpServerId, kAddressStyle, kScaled, true},
};
constexpr row_table kFtpTable = row_table_of(kSection, kFtpRows);

// browsed is handed to the browser helpers on every refresh and command, and upgrade_local_start
// looks the selected row up in it.
struct upgrade_state {
    HWND page = HWND_INVALID;
    device_files browsed;
};
maint_page_state<upgrade_state> g_state;

// The result can be null, so each caller tests it before use.
upgrade_state* StateOf(HWND tab) {
    return g_state.of_tab(tab);
}

// Hides the button while optical_device_flag is set. The browser gets this function through
// kBrowser, so the tab procedure does not call it itself.
void ShowUpgradeButton(HWND tab) {
    ShowWindow(GetDlgItem(tab, kUpgradeLocalId), optical_device_flag ? SW_HIDE : SW_SHOW);
}

constexpr maint_browser kBrowser{kSection, kUpgradeFilter, 0, ShowUpgradeButton};

void upgrade_refresh(HWND tab) {
    if (upgrade_state* s = StateOf(tab)) maint_browser_refresh(tab, kBrowser, s->browsed);
}

void ProcessingFailed(HWND tab) {
    show_msg_box(tab, kSection, "error_processing", kMsgBoxWarning);
}

// Nothing chosen asks for a file; a chosen row that is no package of the
// device, or a package the recorder refuses, fails; a package it takes
// restarts it.
void upgrade_local_start(HWND tab) {
    upgrade_state* s = StateOf(tab);
    const HWND list = GetDlgItem(tab, kFileBrowserListId);
    if (!s || !IsWindow(list)) {
        ProcessingFailed(tab);
        return;
    }
    // Asked before the row is looked up, so that an empty selection gets the hint to choose a file
    // and not the failure box.
    if (!SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, 0)) {
        show_msg_box(tab, kSection, "itemselect", kMsgBoxInfo);
        return;
    }
    const export_file* chosen = selected_device_file(tab, s->browsed);
    char path[kFileNameBufferSize] = {};
    // The tests run in this order because chosen may be null, and a folder is refused before its
    // name is resolved. Only the listed name goes in; path is what resolve_device_file writes for
    // it, and the recorder gets nothing else.
    if (!chosen || chosen->folder ||
        !resolve_device_file(s->browsed, chosen->name, kExtensions, path, sizeof path)) {
        ProcessingFailed(tab);
        return;
    }
    int code = 0;
    {
        // The block ends the busy cursor's life before the code is judged, so it is gone when the
        // failure box or the reboot window opens.
        maint_busy_cursor busy;
        get_display_context(MainDisplayIndex);
        code = maint_recorder().upgrade_firmware(path);
    }
    if (code != 0) {
        ProcessingFailed(tab);
        return;
    }
    maint_reboot_window(tab, kShutdownUpgradeReboot);
}

// An activated row upgrades as the button does with that row.
void upgrade_file_chosen(int, HWND tab, char*) {
    upgrade_local_start(tab);
}

int upgrade_list_notify(HWND list, intptr_t, int code, uintptr_t) {
    file_browser_notify(list, code, upgrade_file_chosen);
    return 0;
}

// The rows come first, since the browser is then set up on the list and combo boxes they make.
void upgrade_local_create_controls(HWND tab) {
    create_rows(tab, kLocalTable);
    maint_browser_create(tab, kBrowser, upgrade_list_notify);
}

// A handled command returns 0 here. Everything else, the close button and the page's own
// initialisation included, goes on to maint_tab_tail.
LRESULT upgrade_local_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            upgrade_local_create_controls(tab);
            upgrade_refresh(tab);
            break;
        case WMSG_COMMAND:
            // The browser sees a command before the tab's own buttons do. Without a state it is
            // skipped, and the upgrade button then ends in the failure box.
            if (upgrade_state* s = StateOf(tab);
                s && maint_browser_command(tab, kBrowser, s->browsed, wParam))
                return 0;
            if (LOWORD(wParam) == kUpgradeRefreshId) {
                upgrade_refresh(tab);
                return 0;
            }
            if (LOWORD(wParam) == kUpgradeLocalId) {
                upgrade_local_start(tab);
                return 0;
            }
            break;
        default:
            break;
    }
    return maint_tab_tail(tab, message, wParam, lParam);
}

void upgrade_ftp_create_controls(HWND tab) {
    create_rows(tab, kFtpTable);
}

// No FTP transfer exists: the button fails whatever address is typed.
LRESULT upgrade_ftp_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        upgrade_ftp_create_controls(tab);
    } else if (message == WMSG_COMMAND && LOWORD(wParam) == kUpgradeFtpId) {
        show_msg_box(tab, kSection, "error_processing", kMsgBoxError);
        return 0;
    }
    return maint_tab_tail(tab, message, wParam, lParam);
}

constexpr sheet_tab kTabs[] = {{"tab_upgrade_local", upgrade_local_page_proc},
                               {"tab_upgrade_ftp", upgrade_ftp_page_proc}};
constexpr property_sheet kSheet{kSection, "tab_upgrade", kMaintSheetStyle};

void CreatePage(HWND page) {
    // The state must exist before the sheet is built: a tab that gets WMSG_INIT_PAGE without it
    // would skip its first refresh and stay without a listing.
    g_state.make(page);
    build_property_sheet(page, kSheet, kTabs);
}

// Drops the state when the page is destroyed, the counterpart of make in CreatePage. The result is
// false for this message too, and the LRESULT is never written.
bool OnPageMessage(HWND page, int message, WPARAM, LPARAM, LRESULT*) {
    if (message == WMSG_DESTROY) g_state.forget(page);
    return false;
}

} // namespace

const page_descriptor upgrade_page{
    .section = kSection,
    .window_key = "win_upgrade",
    .create = CreatePage,
    .on_message = OnPageMessage,
};
