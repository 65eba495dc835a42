// Focus, activation and capture. Every window level keeps its own active
// child; the active main window and the capture belong to the desktop.
#include "gui/kernel/focus.h"

#include "base/display_model.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/window_record.h"
#include "ov/message.h"

namespace {

bool IsFocusable(HWND h) {
    return IsValidWindowHandle(h) && !IsDesktopHandle(h);
}

bool IsControlRecord(HWND h) {
    return IsFocusable(h) && WindowFromHandle(h)->kind == kKindControl;
}

// The desktop also stores a handle answer through lParam, which keeps it
// whole when the answer crosses threads.
HWND AskDesktop(int message, WPARAM wParam) {
    HWND answer = HWND_INVALID;
    SendMessage(__ov_hwnd_desktop, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

} // namespace

HWND SetActiveChild(HWND control) {
    if (!IsControlRecord(control)) return HWND_INVALID;
    WindowRecord* c = WindowFromHandle(control);
    WindowRecord* parent = c->parent;
    WindowRecord* old = parent->activeChild;
    if (old != c) {
        if (old) SendNotifyMessage(HandleOf(old), WMSG_KILL_FOCUS, control, 0);
        parent->activeChild = c;
        SendNotifyMessage(control, WMSG_SET_FOCUS, HandleOf(old), 0);
    }
    return control;
}

extern "C" HWND SetFocusChild(HWND window) {
    if (!IsControlRecord(window)) return HWND_INVALID;
    SetActiveChild(window);
    // Each ancestor becomes the active child of its own parent, up to the main window.
    for (WindowRecord* a = WindowFromHandle(window)->parent; a; a = a->parent)
        if (SetActiveChild(HandleOf(a)) == HWND_INVALID) break;
    return window;
}

extern "C" HWND GetFocusChild(HWND window) {
    if (!IsFocusable(window)) return HWND_INVALID;
    return HandleOf(WindowFromHandle(window)->activeChild);
}

extern "C" HWND SetNullFocus(HWND window) {
    if (!IsFocusable(window)) return HWND_INVALID;
    WindowRecord* w = WindowFromHandle(window);
    WindowRecord* old = w->activeChild;
    if (!old) return 0;
    SendNotifyMessage(HandleOf(old), WMSG_KILL_FOCUS, 0, 0);
    w->activeChild = nullptr;
    return HandleOf(old);
}

extern "C" HWND SetActiveWindow(HWND main) {
    if (!IsFocusable(main) || WindowFromHandle(main)->kind != kKindMainWindow) return HWND_INVALID;
    return AskDesktop(WMSG_SET_ACTIVE_MAIN, main);
}

// The desktop changes the active window; reading it needs no answer from its
// thread (a dialog asks for it as it opens and as it closes).
extern "C" HWND GetActiveWindow(void) {
    if (!IsValidWindowHandle(__ov_hwnd_desktop)) return HWND_INVALID;
    return GetActiveMainWindow(CurrentDisplayIndex);
}

extern "C" HWND SetCapture(HWND window) {
    if (window == HWND_INVALID) return HWND_INVALID;
    if (window == HWND_NULL || IsDesktopHandle(window)) return AskDesktop(WMSG_SET_CAPTURE, 0);
    if (!IsValidWindowHandle(window)) return HWND_INVALID;
    return AskDesktop(WMSG_SET_CAPTURE, window);
}

// The desktop changes the capture; reading it needs no answer from its thread.
extern "C" HWND GetCapture(void) {
    if (!IsValidWindowHandle(__ov_hwnd_desktop)) return HWND_INVALID;
    return CaptureWindowNow();
}

extern "C" HWND ReleaseCapture(void) {
    return AskDesktop(WMSG_SET_CAPTURE, 0);
}
