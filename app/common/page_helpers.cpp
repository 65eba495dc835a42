/*
 * Lets a page turn on its Apply button in answer to control notifications, and finds the screen
 * origin in a window's client coordinates.
 */
#include "app/common/page_helpers.h"

#include "ov/ctrl/combobox.h"
#include "ov/ctrl/trackbar.h"
#include "ov/message.h"
#include "ov/window.h"

extern "C" {

void enable_apply_button(HWND page) {
    if (!IsWindow(page)) return;
    const HWND apply = GetDlgItem(page, kPageApplyId);
    if (apply && apply != HWND_INVALID) SendMessage(apply, WMSG_ENABLE, 1, 0);
}

void enable_apply_on_notify(HWND page, WPARAM wParam) {
    const int code = HIWORD(wParam);
    if (code == COMBO_NOTE_CHANGED || code == COMBO_NOTE_EDIT_CHANGED) enable_apply_button(page);
}

void videotamperset_enable_apply(HWND page, int code) {
    if (code == TRACKBAR_NOTE_DRAGGED || code == TRACKBAR_NOTE_STEPPED) enable_apply_button(page);
}

void screen_point_to_client_rect(HWND window, RECT* out) {
    if (!out) return;
    // A client area that starts at (100, 50) on the screen gives {-100, -50, -100, -50}.
    int x = 0, y = 0;
    ScreenToClient(window, &x, &y);
    *out = RECT{x, y, x, y};
}

} // extern "C"
