/*
 * Lets the user tick target channels in a modal dialog and leaves the choice in the global
 * copychan_result. copychan_create passes the channel and mode as window state; opening empties
 * the result and builds the boxes, and OK gathers the ticks into it. The caller reads the result
 * after copychan_create returns.
 */
#include "app/event/copy_channels.h"

#include "app/common/channel_checks.h"
#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "ov/ctrl/button.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/window.h"

big_bit copychan_result{};

namespace {

constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER | WSTYLE_EXTRA_CAPTION;
constexpr DWORD kBoxStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr int kBoxColumns = 6;

struct copychan_state {
    int channel = 0;
    int mode = kCopyAnalogChannels;
};

constexpr control_row kRows[] = {
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kCopyChannelsSection, kRows);

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background};
constexpr modal_dialog kDialog{kCopyChannelsSection, "win_copychan", copychan_proc, kDialogStyle};

void copychan_build_controls(HWND dialog, const copychan_state& s) {
    const bool all = s.mode == kCopyAllChannels;
    // The mode sets two things that belong together: whether the all-IP box exists and which
    // channels the filter lets in.
    create_channel_check_list(dialog, kCopyChannelsSection, "cam_chkbox_rect", "cam_all_analog",
                              all ? "cam_all_ipc" : nullptr, "cam_camera", kBoxStyle, 0, -1,
                              kBoxColumns, all ? kCheckFilterRightsAllIp : kCheckFilterRightsActive,
                              0);
    create_rows(dialog, kTable);
}

// Nothing ticked, the page's own channel not offered, the focus on Cancel.
void copychan_init_state(HWND dialog, const copychan_state& s) {
    set_all_channel_checks(dialog, 0, 0);
    // Follows the clearing of all boxes, so the source channel ends up both unticked and disabled.
    disable_channel_check(dialog, s.channel, 0);
    const HWND cancel = GetDlgItem(dialog, DIALOG_ID_CANCEL);
    SetFocusChild(IsWindow(cancel) ? cancel : HWND_INVALID);
}

} // namespace

extern "C" {

void copychan_create(HWND parent, int channel, int mode) {
    // May live on the stack, as the modal run lasts until the dialog is closed.
    copychan_state state{channel, mode};
    run_modal_dialog(kDialog, parent, state);
}

LRESULT copychan_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    const copychan_state* s = window_state<copychan_state>(dialog);
    if (!s) return window_tail_proc(kTail, dialog, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            // Emptied before the user can act, so leaving without OK yields no channels.
            big_bit_zero(&copychan_result);
            copychan_build_controls(dialog, *s);
            copychan_init_state(dialog, *s);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == DIALOG_ID_OK) {
                // Gathered before the close, while the boxes still exist.
                get_channel_check_set(dialog, 0, &copychan_result);
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
            } else if (LOWORD(wParam) == DIALOG_ID_CANCEL) {
                big_bit_zero(&copychan_result);
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            break;
        case WMSG_CONTAINER_CMD:
            if (HIWORD(wParam) == BUTTON_NOTE_CLICKED) {
                // A click goes to both helpers, without a test here of which box it came from.
                on_channel_all_check(dialog, wParam, lParam, 0);
                on_channel_check(dialog, wParam, lParam, 0);
            }
            break;
        case WMSG_KEY_DOWN:
            // Left and right stop here and do not reach window_tail_proc; other keys go on to it.
            if (wParam == SCANCODE_CURSORBLOCKLEFT || wParam == SCANCODE_CURSORBLOCKRIGHT) return 0;
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // extern "C"
