// The pane buttons over an empty pane: the add-camera button centred in the
// focused pane and, on the variant layout, its exit button at the pane's
// top-right corner. Both live as hidden children of each display's live view
// and are shown and hidden together.
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "base/display_model.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

bool HasIpChannels() {
    return g_dev_ability && g_dev_ability->ip_channels > 0;
}

bool IsUiVariant() {
    return g_dev_ability && g_dev_ability->ui_variant;
}

void CreatePaneButton(HWND owner, int id, DWORD style, Bitmap* normal, Bitmap* second) {
    if (!IsMainWindow(owner)) return;
    const HWND button = CreateWindowEx(
        BUTTON_CLASS_NAME, "", style, 0, id, 0, 0, static_cast<int>(normal->width),
        static_cast<int>(normal->height), owner, reinterpret_cast<uintptr_t>(normal));
    if (button == HWND_INVALID) return;
    SetWindowStateBitmaps(button, normal, nullptr, 1);
    if (second) SetWindowStateBitmaps(button, second, nullptr, 2);
}

// The button of window with that id, 0 when it has none.
HWND PaneButton(HWND window, int id) {
    const HWND button = GetDlgItem(window, id);
    return IsWindow(button) ? button : HWND_NULL;
}

// The exit button only exists on the variant layout; the add-camera button
// always with IP channels.
void ShowBoth(HWND window, int command) {
    const HWND add = PaneButton(window, kIdAddIpcButton);
    if (add) ShowWindow(add, command);
    if (!IsUiVariant()) return;
    const HWND exit = PaneButton(window, kIdPaneExitButton);
    if (exit) ShowWindow(exit, command);
}

void RepaintPane(HWND window, int display) {
    const RECT pane = focused_pane_rect(display);
    PrevInvalidateRect(window, &pane, TRUE);
}

} // namespace

extern "C" {

void create_pane_buttons(void) {
    if (!HasIpChannels()) return;
    live_view_shared& v = live_view_values();
    const int displays[] = {MainDisplayIndex, AuxDisplayIndex};
    for (int display : displays)
        CreatePaneButton(GetPreviewWindow(display), kIdAddIpcButton, kAddIpcButtonStyle,
                         &v.add_ipc_bitmaps[0], &v.add_ipc_bitmaps[1]);
    if (!IsUiVariant()) return;
    for (int display : displays)
        CreatePaneButton(GetPreviewWindow(display), kIdPaneExitButton, kPaneExitButtonStyle,
                         &v.add_ipc_exit_bitmap, nullptr);
}

void show_pane_buttons(HWND window, int previous) {
    const int display = CurrentDisplayIndex;
    if (get_preview_mode(display) == PREVIEW_MODE_IDLE_CLOSED || !HasIpChannels()) return;
    const int state = live_view_values().pane_button_state;
    if (state >= 1) return;
    const HWND add = PaneButton(window, kIdAddIpcButton);
    if (!add) return;
    if (IsWindowVisible(add)) {
        if (previous == state) return;
        hide_pane_buttons(window);
    }
    const RECT pane = focused_pane_rect(display);
    const live_view_shared& v = live_view_values();
    const int width = static_cast<int>(v.add_ipc_bitmaps[0].width);
    const int height = static_cast<int>(v.add_ipc_bitmaps[0].height);
    MoveWindow(add, (pane.left + pane.right - width) / 2, (pane.top + pane.bottom - height) / 2,
               width, height, FALSE);
    const HWND exit = IsUiVariant() ? PaneButton(window, kIdPaneExitButton) : HWND_NULL;
    if (exit) {
        const int exitWidth = static_cast<int>(v.add_ipc_exit_bitmap.width);
        const int exitHeight = static_cast<int>(v.add_ipc_exit_bitmap.height);
        MoveWindow(exit, pane.right - kPaneExitButtonInset - exitWidth,
                   pane.top + kPaneExitButtonInset, exitWidth, exitHeight, FALSE);
    }
    ShowBoth(window, SW_SHOW);
    RepaintPane(window, display);
}

void hide_pane_buttons(HWND window) {
    if (!HasIpChannels()) return;
    const HWND add = PaneButton(window, kIdAddIpcButton);
    if (!add || !IsWindowVisible(add)) return;
    ShowBoth(window, SW_HIDE);
    RepaintPane(window, CurrentDisplayIndex);
}

} // extern "C"
