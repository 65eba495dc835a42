// The storage mode page: its sheet of up to three tabs, and the disk-mode
// tab, whose switch the recorder refuses for want of network bandwidth.
#include "app/storage/disk_advance.h"

#include "app/common/control_rows.h"
#include "app/common/disks.h"
#include "app/common/page_background.h"
#include "app/common/window_tail.h"
#include "app/core/login.h"
#include "app/storage/storage.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/propsheet.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Builds the storage mode page, disables its storage mode tab where no channel could use it, and
// handles the messages of the disk-mode tab. Whether a tab is offered is read from the capability
// record g_dev_ability by the small tests named in disk_advance_tabs. In the disk-mode tab a click
// on the switch enables Apply, and Apply then reads the switch to choose between disabling itself
// and showing the refusal. The check mark is the tab's only state, and nothing is stored when the
// tab is left.
constexpr DWORD kSwitchStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kSwitchCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                                 WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;

constexpr control_row kDiskModeRows[] = {
    settings_apply_button("diskmode_apply"),
    settings_exit_button("diskmode_close"),
    {"diskmode_enable", BUTTON_CLASS_NAME, kDiskModeEnableId, kSwitchStyle, kSwitchCorners},
};
constexpr row_table kDiskModeTable = row_table_of(kDiskAdvanceSection, kDiskModeRows);

// One bit decides: features1 of 0x240 & 0x200 gives 0x200, so the tab is offered, while 0x140 &
// 0x200 gives 0. Without a capability record the answer is no.
bool DiskModeOffered(HWND) {
    return g_dev_ability && (g_dev_ability->features1 & kFeatureDiskModeTab);
}

bool CloneOffered(HWND) {
    return g_dev_ability && g_dev_ability->esata_ports != 0;
}

// Switched off, Apply has nothing to do; switched on, the recorder refuses
// with its idle bandwidth, and Apply stays for another try.
void disk_advance_diskmode_apply(HWND tab, int display) {
    if (SendDlgItemMessage(tab, kDiskModeEnableId, BUTTON_GET_CHECK, 0, 0) !=
        BUTTON_STATE_CHECKED) {
        // Apply stays disabled until the next click on the switch, where the tab's procedure
        // enables it again.
        SendDlgItemMessage(tab, kPageApplyId, WMSG_ENABLE, 0, 0);
        return;
    }
    show_bandwidth_refusal(tab, display, kDiskAdvanceSection);
}

// The switch always starts off.
void disk_advance_diskmode_load(HWND tab) {
    SendDlgItemMessage(tab, kDiskModeEnableId, BUTTON_SET_CHECK, 0, 0);
}

constexpr window_tail kTabTail{window_kind::page, paint_page_background};

// Behind the disk-mode tab, the storage mode tab needs a channel to set:
// without one its tab cannot be chosen.
void disk_advance_init(HWND window) {
    // The page is built first, because both the settings page and the sheet are looked up from it
    // below.
    settings_page_create(window);
    const settings_page* s = settings_page_of(window);
    if (!s || !DiskModeOffered(window) || has_available_channel(kQuotaChannelKind)) return;
    const HWND sheet = GetDlgItem(window, kPageSheetId);
    const LRESULT index = SendMessage(sheet, SHEET_GET_PAGE_INDEX, static_cast<WPARAM>(s->page), 0);
    // A negative index means the sheet did not find the page; cast to WPARAM it would turn into a
    // huge number, hence the test.
    if (index >= 0) SendMessage(sheet, SHEET_ENABLE_PAGE, static_cast<WPARAM>(index), 0);
}

} // namespace

LRESULT disk_advance_diskmode_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            create_rows(tab, kDiskModeTable);
            disk_advance_diskmode_load(tab);
            break;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case kPageApplyId:
                    disk_advance_diskmode_apply(tab, MainDisplayIndex);
                    return 0;
                case kPageExitId:
                    SendNotifyMessage(diskmenu_state.frame, WMSG_CLOSE, 0, 0);
                    return 0;
                case kDiskModeEnableId:
                    // Only the control's id is looked at, so Apply becomes available whichever way
                    // the switch was turned.
                    SendDlgItemMessage(tab, kPageApplyId, WMSG_ENABLE, 1, 0);
                    return 0;
                default:
                    break;
            }
            break;
        case SHEET_PAGE_MAY_LEAVE:
            // The tab may be left at any time, even with the switch on and not applied.
            return 1;
        case WMSG_SHEET_CMD:
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

// The entry without key and procedure keeps the place of the storage mode tab, which comes from
// the page's settings part.
const sheet_tab disk_advance_tabs[kDiskAdvanceTabs] = {
    {"tab_disk_advance_diskmode", disk_advance_diskmode_page_proc, DiskModeOffered},
    {nullptr, nullptr},
    {"tab_disk_advance_clone", disk_advance_clone_page_proc, CloneOffered},
};

const page_descriptor disk_advance_page{
    .section = kDiskAdvanceSection,
    .window_key = "win_disk_advance",
    .create = disk_advance_init,
    .settings = &disk_advance_quota_part,
};
