/*
 * Lets the user tick the channels a copy should go to and leaves the choice in
 * imagecopychan_result; the copying itself is not done here. imagecopychan_run clears the set,
 * places the dialog and waits for it to close, while the window procedure works on a
 * copy_dialog_state from its stack. OK reads the ticks into the set and Cancel empties it, each
 * before closing. While open, the dialog holds the display's pop-up slot and preview mode, which
 * Forget gives back.
 */
#include "app/camera/imagecopychan.h"

#include "app/common/channel_checks.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view_popups.h"
#include "app/core/window_drag.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/preview.h"
#include "ov/window.h"
#include "sim/device.h"

big_bit imagecopychan_result{};

namespace {

constexpr DWORD kDialogStyle =
    WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kBoxStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr int kBoxColumns = 4;

// last stays all zero until WMSG_DESTROY fills it, so imagecopychan_run can tell by its width
// whether there is a rectangle to hand on.
struct copy_dialog_state {
    int channel = 0;
    window_drag_state drag;
    RECT last{0, 0, 0, 0};
};

constexpr control_row kRows[] = {
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kImageCopySection, kRows);

// Forgotten at the close: the live view's pop-up slot, back to the panel's mode.
void Forget(HWND dialog) {
    // If the slot names another window by now, it is left alone, so this close can't take the slot
    // and the mode from their new owner.
    if (preview_popup_window(PREVIEW_MODE_COPY_DIALOG) != dialog) return;
    set_preview_popup_window(PREVIEW_MODE_COPY_DIALOG, HWND_INVALID);
    set_preview_mode(CurrentDisplayIndex, PREVIEW_MODE_COLOR_PANEL);
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background, Forget};
// Channels count from 1, analog ones first, but each kind has its own run of ids. With 16 analog
// channels, channel 5 is the first analog id + 4 and channel 18 the first IP id + 1. Without a
// device ability the analog count is 0, so every channel gets an IP id.
intptr_t BoxId(int channel) {
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    return channel <= analog ? kCheckGroupFirstAnalogId + channel - 1
                             : kCheckGroupFirstIpId + channel - analog - 1;
}

bool IsChannelBox(intptr_t id) {
    return (id >= kCheckGroupFirstAnalogId &&
            id < kCheckGroupFirstAnalogId + kCheckGroupMaxAnalog) ||
           (id >= kCheckGroupFirstIpId && id < kCheckGroupFirstIpId + kCheckGroupMaxIp);
}

// Every box unchecked, the current channel's disabled, the focus on Cancel.
void imagecopychan_init_checks(HWND dialog, int channel) {
    set_all_channel_checks(dialog, 0, 0);
    const HWND group = GetDlgItem(dialog, kCheckGroupWindowId);
    if (channel > 0 && IsWindow(group)) {
        // The boxes belong to the scrolling group, so the group is asked for them and not the
        // dialog. An IP channel without a camera has no box, hence the test of the answer.
        const HWND box = static_cast<HWND>(
            SendMessage(group, SCROLLWND_GET_CONTROL, static_cast<WPARAM>(BoxId(channel)), 0));
        if (IsWindow(box)) SendMessage(box, WMSG_ENABLE, 0, 0);
    }
    const HWND cancel = GetDlgItem(dialog, DIALOG_ID_CANCEL);
    if (IsWindow(cancel)) SetFocusChild(cancel);
}

void imagecopychan_on_init(HWND dialog, copy_dialog_state& s) {
    big_bit_zero(&imagecopychan_result);
    set_preview_popup_window(PREVIEW_MODE_COPY_DIALOG, dialog);
    set_preview_mode(CurrentDisplayIndex, PREVIEW_MODE_COPY_DIALOG);
    // The all-IP box is left out; IP channels get boxes only with a camera.
    create_channel_check_list(dialog, kImageCopySection, "cam_chkbox_rect", "cam_all_analog",
                              nullptr, "cam_camera", kBoxStyle, 0, -1, kBoxColumns,
                              kCheckFilterRightsActive, 0);
    create_rows(dialog, kTable);
    // Has to come last: it unticks the boxes and focuses the button that the two calls before it
    // create.
    imagecopychan_init_checks(dialog, s.channel);
}

void OnContainerCommand(HWND dialog, WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BUTTON_NOTE_CLICKED) return;
    const intptr_t id = LOWORD(wParam);
    if (id == kCheckGroupAllAnalogId || id == kCheckGroupAllIpId)
        on_channel_all_check(dialog, wParam, lParam, 0);
    else if (IsChannelBox(id))
        on_channel_check(dialog, wParam, lParam, 0);
}

void StartCaptionDrag(HWND dialog, copy_dialog_state& s, LPARAM p) {
    // The casts keep the sign, so a point left of or above the origin stays negative: 0xFFF6
    // becomes -10 and not 65526.
    int x = static_cast<int16_t>(LOWORD(p)), y = static_cast<int16_t>(HIWORD(p));
    ScreenToClient(dialog, &x, &y);
    drag_on_press(dialog, s.drag, MAKELONG(x, y));
}

} // namespace

int imagecopychan_run(HWND parent, int channel, RECT* last) {
    copy_dialog_state state;
    state.channel = channel;
    // A close of the desktop's (close-all) leaves the set as it started.
    big_bit_zero(&imagecopychan_result);
    // Over the panel, in its place; without a panel to lie over, where the
    // layout puts it; without its key, of no size at all.
    DialogTemplate t{};
    t.dwStyle = kDialogStyle;
    t.caption = "";
    if (const ControlResource* r = layout_record(kImageCopySection, "win_copychan")) {
        t.caption = r->caption ? r->caption : "";
        RECT over{r->x, r->y, r->x + r->w, r->y + r->h};
        // The parent's rectangle replaces the layout's in size as well as place: corners 100,80
        // and 500,380 give a dialog at 100,80, 400 wide and 300 high.
        if (parent != __ov_hwnd_desktop && IsWindow(parent)) GetWindowRect(parent, &over);
        t.x = over.left;
        t.y = over.top;
        t.w = over.right - over.left;
        t.h = over.bottom - over.top;
    }
    // The dialog is modal, so state outlives the procedure's use of the pointer.
    run_modal_template(t, parent, imagecopychan_proc, &state);
    if (last && state.last.right > state.last.left) *last = state.last;
    return 0;
}

extern "C" {

int imagecopychan_create(HWND parent, int channel) {
    return imagecopychan_run(parent, channel, nullptr);
}

LRESULT imagecopychan_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    copy_dialog_state* s = window_state<copy_dialog_state>(dialog);
    if (!s) return window_tail_proc(kTail, dialog, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            imagecopychan_on_init(dialog, *s);
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == DIALOG_ID_OK) {
                // The ticks are read before the close, while the boxes still exist.
                get_channel_check_set(dialog, 0, &imagecopychan_result);
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == DIALOG_ID_CANCEL) {
                big_bit_zero(&imagecopychan_result);
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            break;
        case WMSG_CONTAINER_CMD:
            OnContainerCommand(dialog, wParam, lParam);
            return 0;
        case WMSG_KEY_DOWN:
            if (wParam == SCANCODE_CURSORBLOCKLEFT || wParam == SCANCODE_CURSORBLOCKRIGHT) return 0;
            break;
        case WMSG_NC_LBUTTON_DOWN:
            if (static_cast<int>(wParam) == HIT_CAPTION) StartCaptionDrag(dialog, *s, lParam);
            break;
        case WMSG_MOUSE_MOVE:
            drag_on_move(dialog, s->drag, lParam);
            break;
        case WMSG_LBUTTON_UP:
        case WMSG_NC_LBUTTON_UP:
            drag_on_release(dialog, s->drag, lParam);
            break;
        case WMSG_IDLE:
            if (wParam < 2) drag_on_idle(dialog, s->drag);
            break;
        case WMSG_DESTROY:
            // Taken while the window still has a rectangle; the break then lets the tail handle
            // the message too.
            GetWindowRect(dialog, &s->last);
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // extern "C"
