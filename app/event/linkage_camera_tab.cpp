// The camera tab of the linkage dialog: the channels the event triggers, as
// a channel check-box group.
#include "app/common/channel_checks.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/event/linkage_dialog.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/propsheet.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kBoxStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr int kBoxColumns = 6;

constexpr control_row kButtons[] = {
    foot_button("cam_ok", DIALOG_ID_OK),
    foot_button("cam_cancel", DIALOG_ID_CANCEL),
};
constexpr control_row kApply[] = {
    foot_button("cam_apply", kPageApplyId, kFootButtonStyle | WSTYLE_DISABLED),
};

// True only for a kind that has triggers and whose source handed them in, so OnInit and Store may
// dereference s.parts.triggers once this holds.
bool HasTriggers(const linkage_dialog_state& s) {
    return s.parts.triggers &&
           (s.kind == kLinkageMotion || s.kind == kLinkageAlarmIn || s.kind == kLinkageVca);
}

// Loads the working set, creates the boxes, then ticks them; set_channel_check_set must come last
// because it works on the boxes created just before.
void OnInit(HWND tab, linkage_dialog_state& s) {
    if (HasTriggers(s))
        s.triggers = *s.parts.triggers;
    else
        big_bit_zero(&s.triggers);
    create_rows(tab, row_table_of(kLinkageSection, kButtons));
    create_channel_check_list(tab, kLinkageSection, "cam_chkbox_rect", "cam_all_analog",
                              "cam_all_ipc", "cam_camera", kBoxStyle, 0, -1, kBoxColumns,
                              kCheckFilterRightsActive, 0);
    create_rows(tab, row_table_of(kLinkageSection, kApply));
    set_channel_check_set(tab, s.triggers);
}

// Only the channels the tab lists change: a channel without a box (an IP
// channel without a camera now) keeps what the source had.
void Store(HWND tab, linkage_dialog_state& s) {
    if (!HasTriggers(s)) return;
    big_bit checked;
    get_channel_check_set(tab, 0, &checked);
    // Without the device's abilities the count is 0, so the loop below does nothing and the stored
    // set stays as it was.
    const int channels =
        g_dev_ability ? g_dev_ability->analog_channels + g_dev_ability->ip_channels : 0;
    big_bit& stored = *s.parts.triggers;
    for (int c = 1; c <= channels; ++c) {
        if (channel_check_box(tab, c, 0) == HWND_INVALID) continue;
        // Channels count from 1 and bits from 0: channel 1 is bit 0, channel 16 is bit 15.
        const auto bit = static_cast<uint32_t>(c - 1);
        if (big_bit_check(&checked, bit))
            big_bit_set(&stored, bit);
        else
            big_bit_umask(&stored, bit);
    }
    // The working copy takes the merged set, including the bits of channels that have no box, so
    // it equals the source again after Apply.
    s.triggers = stored;
}

} // namespace

extern "C" LRESULT handleset_camera_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    linkage_dialog_state* s = linkage_state_of(tab);
    if (!s) return linkage_tab_tail(tab, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_PAGE:
            OnInit(tab, *s);
            break;
        case WMSG_CONTAINER_CMD:
            // Both handlers get each click with the same arguments; a click in the group also
            // enables Apply, whether or not the set ends up different.
            if (HIWORD(wParam) == BUTTON_NOTE_CLICKED) {
                on_channel_all_check(tab, wParam, lParam, 0);
                on_channel_check(tab, wParam, lParam, 0);
                SendDlgItemMessage(tab, kPageApplyId, WMSG_ENABLE, 1, 0);
            }
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == DIALOG_ID_OK || LOWORD(wParam) == kPageApplyId) {
                Store(tab, *s);
                // After OK the tab is gone, so nothing may touch it and the procedure returns at
                // once. Apply gives false and goes on to the tail.
                if (linkage_tab_stored(tab, LOWORD(wParam))) return 0;
            }
            break;
        default:
            break;
    }
    return linkage_tab_tail(tab, message, wParam, lParam);
}
