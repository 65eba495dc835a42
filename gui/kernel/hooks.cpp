// Hooks, notification callbacks and the soft-keyboard registry: each call
// stores a field or asks the desktop, which keeps the data on its thread.
#include "gui/kernel/window_record.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

WindowRecord* CallbackWindow(HWND window) {
    if (!IsValidWindowHandle(window) || IsDesktopHandle(window)) return nullptr;
    return WindowFromHandle(window);
}

// The call waits until the desktop has handled the message, so callers below may pass the address
// of a local or of the caller's own structure in lParam.
LRESULT AskDesktop(int message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(__ov_hwnd_desktop, message, wParam, lParam);
}

} // namespace

// The previous callback comes back so that the caller can restore it later. Null has two meanings:
// no callback was set, or the handle is invalid or the desktop's, in which case nothing is stored.
extern "C" NOTIFPROC SetNotificationCallback(HWND window, NOTIFPROC callback) {
    WindowRecord* w = CallbackWindow(window);
    if (!w) return nullptr;
    const auto old = reinterpret_cast<NOTIFPROC>(w->notifyCallback);
    w->notifyCallback = reinterpret_cast<void*>(callback);
    return old;
}

extern "C" NOTIFPROC GetNotificationCallback(HWND window) {
    const WindowRecord* w = CallbackWindow(window);
    return w ? reinterpret_cast<NOTIFPROC>(w->notifyCallback) : nullptr;
}

extern "C" MSGHOOK RegisterKeyMsgHook(HWND hookWindow, MSGHOOK hook) {
    // Without a valid desktop handle the hook is not sent at all, and the caller gets null.
    if (!IsValidWindowHandle(__ov_hwnd_desktop)) return nullptr;
    return reinterpret_cast<MSGHOOK>(
        AskDesktop(WMSG_SET_KEY_HOOK, hookWindow, reinterpret_cast<LPARAM>(hook)));
}

extern "C" MSGHOOK RegisterMouseMsgHook(HWND hookWindow, MSGHOOK hook) {
    if (!IsValidWindowHandle(__ov_hwnd_desktop)) return nullptr;
    return reinterpret_cast<MSGHOOK>(
        AskDesktop(WMSG_SET_MOUSE_HOOK, hookWindow, reinterpret_cast<LPARAM>(hook)));
}

extern "C" int RegisterIMEWindow(HWND window) {
    return int(AskDesktop(WMSG_REGISTER_IME_WINDOW, window, 0));
}

extern "C" int UnregisterIMEWindow(HWND window) {
    return int(AskDesktop(WMSG_UNREGISTER_IME_WINDOW, window, 0));
}

extern "C" int SetIMEStatus(int code, int value) {
    return int(AskDesktop(WMSG_SET_IME_STATUS, WPARAM(code), LPARAM(value)));
}

extern "C" int GetIMEStatus(int code) {
    return int(AskDesktop(WMSG_GET_IME_STATUS, WPARAM(code), 0));
}

extern "C" int SetIMETargetInfo(const ImeTargetInfo* info) {
    return int(AskDesktop(WMSG_SET_IME_TARGET, 0, reinterpret_cast<LPARAM>(info)));
}

extern "C" int GetIMETargetInfo(ImeTargetInfo* info) {
    return int(AskDesktop(WMSG_GET_IME_TARGET, 0, reinterpret_cast<LPARAM>(info)));
}

// Shares the target message with SetIMETargetInfo, so each field other than x and y goes out as
// zero. A null point sends a wholly zero record, which means position 0, 0.
extern "C" int SetIMEPos(const POINT* point) {
    ImeTargetInfo info{};
    if (point) {
        info.x = point->x;
        info.y = point->y;
    }
    return int(AskDesktop(WMSG_SET_IME_TARGET, 0, reinterpret_cast<LPARAM>(&info)));
}

// The point is written only when the desktop answers 0. After any other result it keeps the values
// it had, so callers must look at the result first.
extern "C" int GetIMEPos(POINT* point) {
    ImeTargetInfo info{};
    const int result = int(AskDesktop(WMSG_GET_IME_TARGET, 0, reinterpret_cast<LPARAM>(&info)));
    if (result == 0 && point) {
        point->x = info.x;
        point->y = info.y;
    }
    return result;
}
