// The input-method status and target the desktop keeps for the soft keyboard.
#include "gui/kernel/desktop.h"

#include <strings.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "gui/kernel/class_registry.h"
#include "base/config.h"
#include "gui/kernel/desktop_ops.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/message_trace.h"
#include "gui/kernel/popup_stack.h"
#include "gui/kernel/window_drag.h"
#include "base/thread_util.h"
#include "gui/kernel/timer.h"
#include "gui/kernel/window_manager_services.h"
#include "gui/kernel/app_services.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/fixstr.h"
#include "ov/rect.h"
#include "ov/video.h"
#include "gui/kernel/default_proc.h"
#include "ov/paint.h"
#include "gui/kernel/input_routing.h"
#include "gui/kernel/system_resources.h"
#include "gui/kernel/desktop_internal.h"

// Keeps the soft keyboard's status for callers that set or query it by code. Codes 1 and 2 are
// held in g_ime, while higher ones are passed to the soft keyboard window with SendMessage and its
// answer is returned. Both functions look at the softKeyboard slot first, where 0 means there is
// no keyboard.
ImeState g_ime;

int SetImeStatus(int code, LPARAM value) {
    const HWND sk = g_serviceWindows.softKeyboard;
    // This comes before the code is checked: without a keyboard even an unknown code gives -17,
    // not -13.
    if (!sk) return -17;
    if (code == 0) return 0;
    if (code == 1) {
        g_ime.status1 = static_cast<uint8_t>(value);
        // Only the value 1 shows the keyboard; others hide it.
        SendNotifyMessage(sk, value == 1 ? WMSG_IME_SHOW : WMSG_IME_HIDE, 0, 0);
        return 0;
    }
    if (code == 2) {
        g_ime.status2 = static_cast<uint8_t>(value);
        return 0;
    }
    // Code 5 can be queried but not set, so it ends in -13 here.
    if (code == 3 || code == 4 || (code >= 6 && code <= 32))
        return SendMessage(sk, WMSG_SET_IME_STATUS, static_cast<WPARAM>(code), value);
    return -13;
}

int GetImeStatus(int code) {
    const HWND sk = g_serviceWindows.softKeyboard;
    // Code 0 asks whether a soft keyboard is there: 0 without one, 1 with one.
    if (!sk) return code == 0 ? 0 : -17;
    if (code == 0) return 1;
    if (code == 1) return g_ime.status1;
    if (code == 2) return g_ime.status2;
    if (code >= 3 && code <= 32)
        return SendMessage(sk, WMSG_GET_IME_STATUS, static_cast<WPARAM>(code), 0);
    return -13;
}
