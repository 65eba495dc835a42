// The service-window slots (soft keyboard, bubble tip, ClipBox, spare window)
// and the display switch's requests to them.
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

// Holds the handles of the service windows and lets the display switch ask about them. An empty
// soft keyboard slot is 0 while the other slots use HWND_INVALID, so RegisterSlot and
// UnregisterSlot suit only those others.
ServiceWindows g_serviceWindows = {0, HWND_INVALID, HWND_INVALID, HWND_INVALID};

bool IsPlainMainWindow(HWND h) {
    return IsValidWindowHandle(h) && !IsDesktopHandle(h) &&
           WindowFromHandle(h)->kind == kKindMainWindow;
}

int RegisterSlot(std::atomic<HWND>* slot, HWND window) {
    // Testing and storing are two separate steps, so registrations must come one at a time, as
    // they do through the desktop's messages.
    if (!IsPlainMainWindow(window) || *slot != HWND_INVALID) return -1;
    *slot = window;
    return 0;
}

int UnregisterSlot(std::atomic<HWND>* slot, HWND window) {
    // The empty test is needed because a caller passing HWND_INVALID would otherwise match an
    // empty slot and be told it succeeded.
    if (*slot == HWND_INVALID || window != *slot) return -1;
    *slot = HWND_INVALID;
    return 0;
}

// ---- Service-window requests of the display switch.

int IsSpareServiceWindowVisible() {
    // Read once, so both tests see the same handle even if the slot changes meanwhile.
    const HWND spare = g_serviceWindows.spare;
    return IsValidWindowHandle(spare) && IsVisibleWindow(WindowFromHandle(spare)) ? 1 : 0;
}

void HideVisibleSoftKeyboard() {
    const HWND sk = g_serviceWindows.softKeyboard;
    if (!sk || !IsValidWindowHandle(sk) || !IsVisibleWindow(WindowFromHandle(sk))) return;
    // Sent, not posted: the desktop has hidden the window before the keyboard itself is notified.
    SendMessage(__ov_hwnd_desktop, WMSG_HIDE_MAIN_WINDOW, sk, 0);
    SendNotifyMessage(sk, WMSG_IME_HIDE, 0, 0);
}

void PostCloseAllToDesktop() {
    PostMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0);
}
