// Notifications from a control to its owner.
#include "ov/control.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/window.h"

extern "C" int NotifyParentEx(HWND control, intptr_t id, int code, uintptr_t addData) {
    if (!IsControl(control)) return -1;
    const HWND parent = GetParent(control);
    // A modal dialog disables the main window behind it: its controls stay silent.
    const HWND host = GetMainWindowHandle(parent);
    if (IsWindow(host) && (GetWindowStyle(host) & WSTYLE_DISABLED)) return -1;
    if (const NOTIFPROC callback = GetNotificationCallback(control))
        return callback(control, id, code, addData);
    // A parent destroyed under the control gets nothing, not a message to a
    // handle that may name another window by now.
    if (!IsWindow(parent)) return -1;
    const WPARAM wParam = MAKEWPARAM(id, code);
    return SendNotifyMessage(parent, WMSG_COMMAND, wParam, static_cast<LPARAM>(control));
}
