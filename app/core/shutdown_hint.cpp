#include "app/core/shutdown_hint.h"

#include <cstdio>

#include "app/common/dialog_background.h"
#include "app/common/modal_dialog.h"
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
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX;
constexpr DWORD kTextStyle = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr int kTextMax = 127;

int g_kind = kShutdownPowerOff;
HWND g_hint = HWND_INVALID;

ControlResource* Key(const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(kShutdownHintSection, key, &r) == 1 ? r : nullptr;
}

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
    const ControlResource* r = Key(key);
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
    if (AuxDisplayIndex != MainDisplayIndex) {
        set_idle_close_allowed(AuxDisplayIndex, 0);
        set_preview_mode(AuxDisplayIndex, PREVIEW_MODE_SHUTDOWN);
    }
    SetTimer(dialog, kShutdownHintTimer, kShutdownHintPowerOffTicks);
}

void OnInit(HWND dialog) {
    g_hint = dialog;
    HoldDisplays(dialog);
    if (const ControlResource* r = Key("hint"))
        CreateWindowEx(STATIC_CLASS_NAME, r->caption, kTextStyle, WEXSTYLE_TRANSPARENT,
                       kShutdownHintTextId, r->x, r->y, r->w, r->h, dialog, 0);
    SetText(dialog, KindKey(g_kind));
}

void OnTimer(HWND dialog) {
    KillTimer(dialog, kShutdownHintTimer);
    const bool selfOff = g_dev_ability && (g_dev_ability->power_flags & kPowerFlagSelfOff) != 0;
    if (g_kind == kShutdownPowerOff && !selfOff && Key("poweroff")) SetText(dialog, "poweroff");
}

} // namespace

HWND shutdownhint_window() {
    return g_hint;
}

extern "C" {

int shutdownhint_create(HWND parent, int kind) {
    g_kind = kind;
    DialogTemplate t = centred_dialog_template(Key("win_shutdownhint"), MainDisplayIndex,
                                               kDialogStyle, kDialogExStyle);
    // The hint says it all in its text: no caption.
    t.caption = "";
    DialogBoxIndirectParam(&t, parent, shutdownhint_proc, 0);
    return 0;
}

LRESULT shutdownhint_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_NC_LBUTTON_DBLCLK:
        case WMSG_KEY_DOWN:
            return 0;
        case WMSG_INIT_DIALOG:
            OnInit(dialog);
            break;
        case WMSG_TIMER:
            OnTimer(dialog);
            break;
        case WMSG_ERASE_BACKGROUND:
            shutdownhint_paint_background(dialog, reinterpret_cast<HDC>(wParam),
                                          reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WMSG_PAINT:
            EndPaint(dialog, BeginPaint(dialog));
            return 0;
        case WMSG_CLOSE:
            g_hint = HWND_INVALID;
            EndDialog(dialog, 0);
            return 0;
        case WMSG_DESTROY:
            DestroyAllControls(dialog);
            return 0;
        default:
            break;
    }
    return DialogDefaultProc(dialog, message, wParam, lParam);
}

void shutdownhint_paint_background(HWND window, HDC dc, const RECT* rc) {
    paint_titled_dialog_background(window, dc, rc, nullptr, TipLayout::kMain);
}

} // extern "C"
