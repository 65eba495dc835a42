/*
 * Carries the steps the maintenance tabs have in common. Whatever is asked of the recorder goes
 * through the one table that g_requests points to. A browsing tab attaches the list's columns and
 * callback after making its controls, refreshes the devices and files, and hands its combo
 * commands on here. A tab's procedure ends in maint_tab_tail, which finds the hosting frame
 * through maint_frame_of, as the reboot window does.
 */
#include "app/system/maint_pages.h"

#include <atomic>
#include <iterator>

#include "app/common/file_browser.h"
#include "app/common/list_columns.h"
#include "app/common/property_sheet.h"
#include "app/core/menu_frame.h"
#include "app/core/shutdown_hint.h"
#include "ov/ctrl/combobox.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/resource.h"
#include "ov/input.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

// The entries are positional, so their order must stay that of the members of maint_requests.
constexpr maint_requests kSimulatedRecorder{
    sim_get_config_file,  sim_set_config_file, sim_upgrade_firmware, sim_get_rs232_config,
    sim_set_rs232_config, sim_get_baud_rates,  sim_get_net_config,   netda_get_nic_info,
    netda_get_traffic,    sim_get_time_of_day,
};

// The detection tick reads it on the page's thread only; a test swaps it
// between pages.
std::atomic<const maint_requests*> g_requests{&kSimulatedRecorder};

constexpr list_column_desc kFileColumns[] = {
    {"listv_filename", 0, compare_file_names}, {"listv_filesize", 5, compare_list_size},
    {"listv_filetype", 0, compare_list_text},  {"listv_modify", 0, compare_list_text},
    {"listv_delete", 0, compare_list_none},    {"listv_play", 0, compare_list_none},
};

} // namespace

const maint_requests& maint_recorder() {
    // The acquire pairs with the release in set_maint_recorder: whoever sees a new pointer also
    // sees the table's contents written before it was set.
    return *g_requests.load(std::memory_order_acquire);
}

void set_maint_recorder(const maint_requests* requests) {
    // Null is replaced here, so g_requests always points to a table and maint_recorder can
    // dereference it unchecked.
    g_requests.store(requests ? requests : &kSimulatedRecorder, std::memory_order_release);
}

void maint_browser_create(HWND tab, const maint_browser& how, NOTIFPROC notify) {
    const HWND list = GetDlgItem(tab, kFileBrowserListId);
    if (!IsWindow(list)) return;
    SetNotificationCallback(list, notify);
    add_list_columns(tab, kFileBrowserListId, how.section, kFileColumns,
                     static_cast<int>(std::size(kFileColumns)), 0);
}

void maint_browser_refresh(HWND tab, const maint_browser& how, device_files& browsed) {
    export_filter_index = how.filter;
    export_fill_filters(tab);
    fill_device_combo(tab, browsed, how.free_id);
    // Comes last, so the buttons are judged with the devices already read.
    how.show_buttons(tab);
}

bool maint_browser_command(HWND tab, const maint_browser& how, device_files& browsed,
                           WPARAM command) {
    const intptr_t id = LOWORD(command);
    if (id != kFileBrowserDeviceId && id != kFileBrowserFilterId) return false;
    // Runs for every notification of the filter combo, while the files are listed again only when
    // a choice changed.
    if (id == kFileBrowserFilterId) select_export_device(tab, command);
    if (HIWORD(command) == COMBO_NOTE_CHANGED) {
        show_device_files(tab, browsed, how.free_id);
        how.show_buttons(tab);
    }
    // Other notifications of the two combos also count as handled, so the caller need not look at
    // them.
    return true;
}

LRESULT maint_tab_tail(HWND tab, int message, WPARAM wParam, LPARAM lParam, intptr_t exit_id,
                       background_painter background) {
    if (message == WMSG_COMMAND && LOWORD(wParam) == exit_id) {
        // Queued: the frame's close destroys this tab, still in its command.
        SendNotifyMessage(maint_frame_of(tab), WMSG_CLOSE, 0, 0);
        return 0;
    }
    const window_tail tail{window_kind::page, background, nullptr, false, true};
    return window_tail_proc(tail, tab, message, wParam, lParam);
}

void maint_page_coloured(HWND tab, const intptr_t* ids, int count) {
    for (int i = 0; i < count; ++i)
        if (const HWND text = GetDlgItem(tab, ids[i]); IsWindow(text))
            SetWindowBkColor(text, static_cast<DWORD>(SystemInfo.menu_bkcolor));
}

maint_busy_cursor::maint_busy_cursor() {
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
}

maint_busy_cursor::~maint_busy_cursor() {
    // Sets the arrow, not the cursor that stood before: of two nested objects the inner one's end
    // already shows the arrow.
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}

HWND maint_frame_of(HWND window) {
    const hosted_page* hosted = hosted_page_of(window);
    // A tab is not hosted itself, so its sheet's owner, the page, is looked up instead.
    if (!hosted && IsWindow(window)) hosted = hosted_page_of(sheet_tab_owner(window));
    return hosted && hosted->area && hosted->area->state ? hosted->area->state->frame
                                                         : HWND_INVALID;
}

void maint_reboot_window(HWND owner, int kind) {
    const HWND frame = maint_frame_of(owner);
    SetPowerKeyDownFlag(1);
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    shutdownhint_create(owner, kind);
    // Given back should the window be closed from outside.
    SetPowerKeyDownFlag(0);
    // Checked again because the frame may have gone while the window was open.
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
}
