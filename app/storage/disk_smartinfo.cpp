// The disk detection page: a sheet of the S.M.A.R.T. tab and the bad-track
// tab, each only where the recorder offers it. Closing the page stops the
// tabs' refresh timers and gives the menus their time-out back.
#include "app/common/property_sheet.h"
#include "app/core/live_view.h"
#include "app/core/menu_frame.h"
#include "app/storage/detect_tabs.h"
#include "app/storage/disk_detect.h"
#include "app/storage/storage.h"
#include "base/display_model.h"
#include "ov/ctrl/propsheet.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/timer.h"
#include "ov/window.h"

namespace {

// Only an answer of exactly 1 offers the tab; an error code or another value leaves it out.
bool SmartOffered(HWND) {
    return is_smart_supported() == 1;
}

bool BadtrackOffered(HWND) {
    return is_badtrack_detect_supported() == 1;
}

constexpr sheet_tab kTabs[] = {
    {"tab_disk_smartinfo_smart", disk_smartinfo_smart_proc, SmartOffered},
    {"tab_disk_detect_badtrack", disk_detect_proc, BadtrackOffered},
};
constexpr property_sheet kSheet{kSmartSection, "tab_disk_smartinfo",
                                WSTYLE_VISIBLE | SHEET_STYLE_COMPACT_TABS};

void disk_smartinfo_build_tabs(HWND page) {
    build_property_sheet(page, kSheet, kTabs);
}

// Which tab owns which timer is not known here, so both are stopped on each tab; stop_detect_timer
// ignores one that is not installed.
void StopTimers(HWND page) {
    const HWND sheet = GetDlgItem(page, kPageSheetId);
    // Also covers a page closed before its sheet was built.
    if (!IsWindow(sheet)) return;
    const int count = static_cast<int>(SendMessage(sheet, SHEET_GET_PAGE_COUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, i, 0));
        if (!IsWindow(tab)) continue;
        stop_detect_timer(tab, kSmartTimer);
        stop_detect_timer(tab, kBadtrackTimer);
    }
}

bool OnPageMessage(HWND page, int message, WPARAM wParam, LPARAM, LRESULT*) {
    switch (message) {
        case WMSG_COMMAND:
            // The map is painted whole when its tab shows.
            if (LOWORD(wParam) == kPageSheetId && HIWORD(wParam) == SHEET_NOTE_ACTIVE_CHANGED) {
                const auto tab = static_cast<HWND>(
                    SendDlgItemMessage(page, kPageSheetId, SHEET_GET_ACTIVE_PAGE, 0, 0));
                // The bad-track tab is recognised by its disk control rather than by position,
                // which changes when the S.M.A.R.T. tab is not offered.
                if (IsWindow(tab) && IsWindow(GetDlgItem(tab, kBadtrackDiskId)))
                    badtrack_mark_all(badtrack_map());
            }
            break;
        // Handles both messages, since a page may go without a close. A second pass finds no
        // timers and does nothing.
        case WMSG_CLOSE:
        case WMSG_DESTROY:
            StopTimers(page);
            break;
        default:
            break;
    }
    return false;
}

} // namespace

const page_descriptor disk_smartinfo_page{
    .section = kSmartSection,
    .window_key = "win_disk_smartinfo",
    .create = disk_smartinfo_build_tabs,
    .on_message = OnPageMessage,
};

// A running timer is reset instead of set again, so its interval starts over. The menus' idle
// close is switched off on the main display while the tab refreshes.
void start_detect_timer(HWND tab, int id) {
    if (IsTimerInstalled(tab, id))
        ResetTimer(tab, id, kDetectTimerInterval);
    else
        SetTimer(tab, id, kDetectTimerInterval);
    set_idle_close_allowed(MainDisplayIndex, 0);
}

void stop_detect_timer(HWND tab, int id) {
    // Returning early keeps a tab that never started a timer from switching the idle close back
    // on.
    if (!IsTimerInstalled(tab, id)) return;
    KillTimer(tab, id);
    set_idle_close_allowed(MainDisplayIndex, 1);
}

// Goes from the tab to the page that owns its sheet, then to that page's menu area. A page hosted
// without an area gives HWND_INVALID.
HWND detect_frame(HWND tab) {
    const hosted_page* hosted = hosted_page_of(sheet_tab_owner(tab));
    return hosted && hosted->area ? hosted->area->state->frame : HWND_INVALID;
}
