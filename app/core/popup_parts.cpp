/*
 * Gives small modal pop-ups their shared behaviour: radio-style choice groups, dragging by the
 * caption, and common answers to keys, painting and destruction. A pop-up's procedure offers each
 * message to mode_popup_message, which tries caption_drag_message before its own cases; false
 * leaves the message to the procedure. The drag state belongs to the caller and the selection
 * lives in the buttons' own check state, so nothing is remembered here between calls.
 */
#include "app/core/popup_parts.h"

#include "app/common/dialog_background.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

// The hit-test code of a press on a window's caption bar.
constexpr WPARAM kHitCaption = 33;

// The halves are sign-extended because screen points can be negative, and cut to 16 bits again on
// packing so that a negative x, such as -5 (0xFFFB), does not spill into y's half.
LPARAM ScreenToClientPoint(HWND window, LPARAM screen) {
    int x = static_cast<int16_t>(LOWORD(screen)), y = static_cast<int16_t>(HIWORD(screen));
    ScreenToClient(window, &x, &y);
    return MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

constexpr window_tail kPopupTail{window_kind::modal_dialog, paint_plain_background};

} // namespace

bool is_main_output(int display) {
    return display == kHdmiDisplay || display == kVgaDisplay;
}

void check_only_choice(HWND window, intptr_t first, int count, intptr_t clicked) {
    const HWND button = GetDlgItem(window, clicked);
    // An automatic choice may have cleared itself on the click; set it again.
    if (SendMessage(button, BUTTON_GET_CHECK, 0, 0) == 1)
        for (int i = 0; i < count; ++i)
            SendDlgItemMessage(window, first + i, BUTTON_SET_CHECK, 0, 0);
    // Set after the loop, which clears the clicked button along with the others.
    SendMessage(button, BUTTON_SET_CHECK, 1, 0);
}

void show_choice(HWND window, intptr_t first, int count, int position) {
    for (int i = 0; i < count; ++i)
        SendDlgItemMessage(window, first + i, BUTTON_SET_CHECK, 0, 0);
    if (position >= 0 && position < count)
        SendDlgItemMessage(window, first + position, BUTTON_SET_CHECK, 1, 0);
}

int checked_choice(HWND window, intptr_t first, int count) {
    for (int i = 0; i < count; ++i)
        if (SendDlgItemMessage(window, first + i, BUTTON_GET_CHECK, 0, 0) == 1) return i;
    return -1;
}

bool caption_drag_message(HWND window, window_drag_state& s, int message, WPARAM wParam,
                          LPARAM lParam) {
    switch (message) {
        case WMSG_NC_LBUTTON_DOWN:
            if (wParam != kHitCaption) return false;
            // Only the press needs converting to client coordinates; the move and the release pass
            // lParam on as it came.
            drag_on_press(window, s, ScreenToClientPoint(window, lParam));
            return true;
        case WMSG_MOUSE_MOVE:
            drag_on_move(window, s, lParam);
            return true;
        case WMSG_LBUTTON_UP:
        // The button may go up over the caption or over the client area, so both releases end the
        // drag.
        case WMSG_NC_LBUTTON_UP:
            drag_on_release(window, s, lParam);
            return true;
        case WMSG_IDLE:
            if (wParam != 0 && wParam != 1) return false;
            drag_on_idle(window, s);
            return true;
        default:
            return false;
    }
}

bool mode_popup_message(HWND window, window_drag_state& drag, int mode, int message, WPARAM wParam,
                        LPARAM lParam, LRESULT* result) {
    if (caption_drag_message(window, drag, message, wParam, lParam)) {
        *result = DialogDefaultProc(window, message, wParam, lParam);
        // The message still reaches the default procedure, whose answer becomes the result.
        return true;
    }
    switch (message) {
        case WMSG_KEY_DOWN:
            // Esc goes through WMSG_CLOSE instead of ending the dialog here, so the pop-up's own
            // close handling runs.
            if (wParam == SCANCODE_ESCAPE && get_preview_mode(CurrentDisplayIndex) == mode)
                SendMessage(window, WMSG_CLOSE, 0, 0);
            *result = 0;
            return true;
        case WMSG_NC_LBUTTON_DBLCLK:
            *result = 0;
            return true;
        case WMSG_ERASE_BACKGROUND:
        case WMSG_PAINT:
        case WMSG_DESTROY:
            *result = window_tail_proc(kPopupTail, window, message, wParam, lParam);
            return true;
        default:
            return false;
    }
}

extern "C" void paint_plain_background(HWND window, HDC dc, const RECT* rc) {
    const dialog_paint_dc paint(window, dc, rc);
    if (!paint.ok()) return;
    const RECT& client = paint.client();
    SetDCAttr(paint.dc(), DC_ATTR_BRUSH_COLOR, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    // FillBox takes a width and a height, not a second corner.
    FillBox(paint.dc(), client.left, client.top, client.right - client.left,
            client.bottom - client.top);
}
