/*
 * Runs a modal pop-up with three radio choices, OK and Cancel over the live view. The procedure
 * fetches the pop-up's state with each message, lets mode_popup_message answer first, and itself
 * handles set-up, commands and close. OK, Cancel and Esc all lead to WMSG_CLOSE, where OnClose
 * undoes what OnInit set: the window handle, the registered pop-up and the display's preview mode.
 */
#include "app/core/preview_strategy.h"

#include <iterator>

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/popup_parts.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/window.h"

namespace {

constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kChoice =
    kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_SUB_CAPTION | BUTTON_TYPE_AUTO_RADIO;
constexpr DWORD kTopCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottomCorners = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
// Displays with a middleware context of their own.
constexpr int kLastContextDisplay = 3;

constexpr control_row kControls[] = {
    {"realtime", BUTTON_CLASS_NAME, kStrategyFirstId, kChoice, kTopCorners},
    {"balanced", BUTTON_CLASS_NAME, kStrategyFirstId + 1, kChoice, 0},
    {"fluency", BUTTON_CLASS_NAME, kStrategyFirstId + 2, kChoice, kBottomCorners},
    {"ok", BUTTON_CLASS_NAME, kStrategyOkId, kShown, 0},
    {"cancel", BUTTON_CLASS_NAME, kStrategyCancelId, kShown, 0},
};
// Indexed by position, so the order must match the first three rows of kControls: position 1 is
// the balanced button, id 20673, value 3.
constexpr int kChoiceValues[kStrategyCount] = {kStrategyRealtime, kStrategyBalanced,
                                               kStrategyFluency};

// The quick menu tests this, through previewstrategy_window, before it opens another pop-up.
HWND g_window = HWND_INVALID;

// The open pop-up's own.
struct strategy_state {
    window_drag_state drag{};
    // Read afresh at every opening; nothing offers a channel's strategy here.
    int stored = kStrategyNone;
};

// Value 5 gives position 2; kStrategyNone matches no choice and gives -1, with which show_choice
// only clears the group.
int PositionOf(int value) {
    for (int i = 0; i < kStrategyCount; ++i)
        if (kChoiceValues[i] == value) return i;
    return -1;
}

void OnInit(HWND window, const strategy_state& s) {
    const int display = CurrentDisplayIndex;
    g_window = window;
    set_preview_popup_window(PREVIEW_MODE_STRATEGY, window);
    // Esc closes the pop-up only while the display is in this mode.
    set_preview_mode(display, PREVIEW_MODE_STRATEGY);
    if (display <= kLastContextDisplay) refresh_display_context(display);
    create_rows(window, row_table_of(kStrategySection, kControls));
    SetFocusChild(GetDlgItem(window, kStrategyCancelId));
    if (display <= kLastContextDisplay)
        show_choice(window, kStrategyFirstId, kStrategyCount, PositionOf(s.stored));
}

void OnOk(HWND window) {
    const int display = CurrentDisplayIndex;
    if (display <= kLastContextDisplay) refresh_display_context(display);
    // Closing by message, as Cancel does, leaves the clean-up to OnClose alone.
    SendMessage(window, WMSG_CLOSE, 0, 0);
}

void OnClose(HWND window) {
    const int display = CurrentDisplayIndex;
    revalidate_display_login(display, display_state_of(display).user_handle);
    g_window = HWND_INVALID;
    set_preview_popup_window(PREVIEW_MODE_STRATEGY, HWND_INVALID);
    set_preview_mode(display, PREVIEW_MODE_LIVE);
    EndDialog(window, 0);
    // The quick menu hid for the pop-up; the live view shows again in full.
    live_view_state_of(display).quick_menu_shown = 0;
    // Invalidated last, so that the live view repaints with the mode and the menu flag already
    // reset.
    PrevInvalidateRect(GetPreviewWindow(display), nullptr, TRUE);
}

} // namespace

HWND previewstrategy_window() {
    return g_window;
}

extern "C" {

int previewstrategy_open(HWND live) {
    constexpr modal_dialog kDialog{kStrategySection, "previewstrategy_win", previewstrategy_proc,
                                   kDialogStyle, 0};
    // A local is enough, since the dialog runs inside run_modal_dialog and is over when that
    // returns.
    strategy_state state;
    return run_modal_dialog(kDialog, live, state);
}

LRESULT previewstrategy_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    strategy_state* s = window_state<strategy_state>(window);
    LRESULT result = 0;
    // Without a state the shared handling is skipped, and set-up below creates nothing.
    if (s && mode_popup_message(window, s->drag, PREVIEW_MODE_STRATEGY, message, wParam, lParam,
                                &result))
        return result;
    switch (message) {
        case WMSG_INIT_DIALOG:
            if (s) OnInit(window, *s);
            break;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            // Ids 20672 to 20674 are the choices; the upper bound is exclusive.
            if (id >= kStrategyFirstId && id < kStrategyFirstId + kStrategyCount)
                check_only_choice(window, kStrategyFirstId, kStrategyCount, id);
            else if (id == kStrategyOkId)
                OnOk(window);
            else if (id == kStrategyCancelId)
                SendMessage(window, WMSG_CLOSE, 0, 0);
            break;
        }
        case WMSG_CLOSE:
            OnClose(window);
            // Returns without the default procedure, because OnClose has already ended the dialog.
            return 0;
        default:
            break;
    }
    return DialogDefaultProc(window, message, wParam, lParam);
}

} // extern "C"
