/*
 * Runs a modal dialog whose single text tells the operator that the recorder is going down.
 * shutdownhint_create builds the template and blocks in run_modal_template; the init message
 * records the window, takes hold of the displays and fills the text, and the first timer tick may
 * replace that text. The kind travels in a hint_state on the stack of shutdownhint_create, which
 * the procedure reads through window_state.
 */
#include "app/core/shutdown_hint.h"

#include <cstdio>
#include <cstring>

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/layout.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;
constexpr DWORD kTextStyle = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr int kTextMax = 127;

struct hint_state {
    int kind = kShutdownPowerOff;
};

constexpr control_row kRows[] = {
    {"hint", STATIC_CLASS_NAME, kShutdownHintTextId, kTextStyle, WEXSTYLE_TRANSPARENT},
};
constexpr row_table kTable = row_table_of(kShutdownHintSection, kRows);

HWND g_hint = HWND_INVALID;

void Forget(HWND) {
    g_hint = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, shutdownhint_paint_background, Forget};

// Kind 2 and unknown values alike fall to the default key, so SetText gets a key whatever the
// caller passed.
const char* KindKey(int kind) {
    switch (kind) {
        case kShutdownPowerOff:
            return "shutdowning";
        case kShutdownReboot:
            return "rebooting";
        default:
            return "uprebooting";
    }
}

void SetText(HWND dialog, const char* key) {
    const ControlResource* r = layout_record(kShutdownHintSection, key);
    // The zeroed buffer makes a missing record or caption an empty text instead of leaving the old
    // one; snprintf cuts a caption after 127 bytes.
    char text[kTextMax + 1] = {};
    if (r && r->caption) snprintf(text, sizeof text, "%s", r->caption);
    if (const HWND h = GetDlgItem(dialog, kShutdownHintTextId); IsWindow(h)) SetWindowText(h, text);
}

// Nothing may take the displays away from the hint: no output switch, no
// idle close, and the live view knows the recorder is going down.
void HoldDisplays(HWND dialog) {
    OutputSwitchAllowed = 0;
    EnableSwitchDispDev(0);
    set_idle_close_allowed(MainDisplayIndex, 0);
    set_preview_mode(MainDisplayIndex, PREVIEW_MODE_SHUTDOWN);
    // When both indexes name the same display, these calls would only repeat the two above.
    if (AuxDisplayIndex != MainDisplayIndex) {
        set_idle_close_allowed(AuxDisplayIndex, 0);
        set_preview_mode(AuxDisplayIndex, PREVIEW_MODE_SHUTDOWN);
    }
    SetTimer(dialog, kShutdownHintTimer, kShutdownHintPowerOffTicks);
}

void OnInit(HWND dialog, const hint_state& s) {
    g_hint = dialog;
    HoldDisplays(dialog);
    // The rows come before SetText, which finds the text control by its id and does nothing while
    // it does not exist.
    create_rows(dialog, kTable);
    SetText(dialog, KindKey(s.kind));
}

void OnTimer(HWND dialog, const hint_state& s) {
    // The settings a restart was to take are the recorder's by now.
    PendingDisplaySettingsFlag = 0;
    memset(&PendingDisplaySettings, 0, sizeof PendingDisplaySettings);
    // Killed at its first tick, so the timer acts once per dialog.
    KillTimer(dialog, kShutdownHintTimer);
    // A null g_dev_ability counts as a recorder that cannot switch itself off. The layout check
    // below keeps the first text when there is no "poweroff" record, since SetText would blank it.
    const bool selfOff = g_dev_ability && (g_dev_ability->power_flags & SIM_POWER_SELF_OFF) != 0;
    if (s.kind == kShutdownPowerOff && !selfOff && layout_record(kShutdownHintSection, "poweroff"))
        SetText(dialog, "poweroff");
}

} // namespace

HWND shutdownhint_window() {
    return g_hint;
}

extern "C" {

int shutdownhint_create(HWND parent, int kind) {
    const ControlResource* r = layout_record(kShutdownHintSection, "win_shutdownhint");
    DialogTemplate t =
        centred_dialog_template(r, MainDisplayIndex, kDialogStyle, kModalDialogExStyle);
    // Display settings waiting for the restart give the screen the hint is
    // centred on.
    if (r && PendingDisplaySettingsFlag) {
        int size[2] = {0, 0};
        get_design_screen_size(MainDisplayIndex, size, &PendingDisplaySettings);
        // A design screen 1920 wide and a template 600 wide give x = (1920 - 600) / 2 = 660.
        t.x = (size[0] - t.w) / 2;
        t.y = (size[1] - t.h) / 2;
    }
    // The hint says it all in its text: no caption.
    t.caption = "";
    hint_state state{kind};
    run_modal_template(t, parent, shutdownhint_proc, &state);
    return 0;
}

LRESULT shutdownhint_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    const hint_state* s = window_state<hint_state>(dialog);
    switch (message) {
        // Returning 0 keeps these from the tail, while init and timer messages break out and reach
        // it after their own work.
        case WMSG_NC_LBUTTON_DBLCLK:
        case WMSG_KEY_DOWN:
            return 0;
        case WMSG_INIT_DIALOG:
            if (s) OnInit(dialog, *s);
            break;
        case WMSG_TIMER:
            if (s) OnTimer(dialog, *s);
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

void shutdownhint_paint_background(HWND window, HDC dc, const RECT* rc) {
    paint_titled_dialog_background(window, dc, rc, nullptr, TipLayout::kMain);
}

} // extern "C"
