// The wizard's disk-mode page: the disk-mode switch of the storage mode
// page. The recorder lacks the network bandwidth for the disk mode, so Next
// with the switch on says so every time; with it off the wizard goes on.
#include "app/common/dialog_background.h"
#include "app/common/disks.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/wizard/wizard_pages.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/message.h"

namespace {

constexpr const char* kSection = "startdiskmode";
constexpr intptr_t kSwitchId = 20064;
constexpr intptr_t kPreviousId = 20065;
constexpr intptr_t kNextId = 20066;
constexpr DWORD kSwitchExStyle = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                                 WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;

const control_row kRows[] = {
    {"enable", BUTTON_CLASS_NAME, kSwitchId, kWizardCheck, kSwitchExStyle},
    foot_button("prev", kPreviousId),
    foot_button("next", kNextId),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

HWND g_page = HWND_INVALID;

void Forget(HWND) {
    g_page = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background, Forget, true};
constexpr modal_dialog kDialog{kSection, "win_startdiskmode", startdiskmode_proc};

void startdiskmode_next(int display, HWND page) {
    if (SendDlgItemMessage(page, kSwitchId, BUTTON_GET_CHECK, 0, 0) == 1) {
        show_bandwidth_refusal(page, display, kSection);
        return;
    }
    wizard_next(page, wizard_page::diskmode);
}

void OnCommand(HWND page, intptr_t id, int) {
    if (id == kNextId) startdiskmode_next(MainDisplayIndex, page);
}

void OnInit(HWND page) {
    g_page = page;
    create_rows(page, kTable, {.display = MainDisplayIndex});
    SetFocusChild(GetDlgItem(page, kNextId));
    // The switch is never kept: each opening starts with it off.
    SendDlgItemMessage(page, kSwitchId, BUTTON_SET_CHECK, 0, 0);
}

constexpr wizard_page_kind kPage{kTail, OnInit, OnCommand, kPreviousId};

} // namespace

HWND startdiskmode_window() {
    return g_page;
}

int startdiskmode_create(HWND host) {
    int none = 0;
    return run_wizard_page(kDialog, wizard_page::diskmode, host, none);
}

LRESULT startdiskmode_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return wizard_page_proc(kPage, page, message, wParam, lParam);
}
