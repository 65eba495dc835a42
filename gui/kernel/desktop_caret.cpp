// The caret blink and the pointer state the desktop keeps for input routing.
#include "gui/kernel/desktop.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>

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
#include "ov/caret.h"
#include "ov/dc.h"
#include "ov/fixstr.h"
#include "ov/rect.h"
#include "ov/video.h"
#include "gui/kernel/default_proc.h"
#include "ov/paint.h"
#include "gui/kernel/input_routing.h"
#include "gui/kernel/system_resources.h"
#include "gui/kernel/desktop_internal.h"

DesktopInputState g_inputState;
CaretBlink g_caret;

namespace {
// Held while the tick looks at the caret's window and while the caret is
// handed to another window: a thread that takes the caret from its window
// before destroying it (DestroyCaret) then knows that no tick still looks at
// the record it is about to free.
std::mutex g_caretLock;
} // namespace

void TimerTick() {
    FireDueTimers();
    std::lock_guard guard(g_caretLock);
    g_caret.counter += 100;
    const HWND caret = CaretWindowNow();
    if (!IsValidWindowHandle(caret)) return;
    const HWND main = HandleOf(WindowFromHandle(caret)->mainWindow);
    if (main != GetActiveMainWindow(CurrentDisplayIndex) ||
        g_caret.counter < std::atomic_ref(g_caret.blinkTime).load())
        return;
    if (HasClassFlags(caret, CLASS_NO_CARET_BLINK)) return;
    PostMessage(caret, WMSG_CARET_BLINK, 0, 0);
    g_caret.counter = 0;
}

// ---- Input state shared with the routing.

HWND CaptureWindowNow() {
    return std::atomic_ref(g_inputState.capture).load();
}

HWND CaretWindowNow() {
    return std::atomic_ref(g_caret.window).load();
}

void SetCaretWindow(HWND window) {
    std::lock_guard guard(g_caretLock);
    std::atomic_ref(g_caret.window).store(window);
}

extern "C" void SetBlinkingCaret(HWND window, int blinkTime) {
    if (window) std::atomic_ref(g_caret.blinkTime).store(blinkTime);
    SetCaretWindow(window);
}

HWND SetCaptureWindow(HWND window) {
    const HWND old = g_inputState.capture;
    std::atomic_ref(g_inputState.capture).store(window);
    g_inputState.mouseOwner = IsValidWindowHandle(window) && !IsDesktopHandle(window)
                                  ? HandleOf(WindowFromHandle(window)->mainWindow)
                                  : 0;
    g_inputState.hover = 0;
    g_inputState.buttonsHeld = 0;
    return old;
}

void ForgetWindowInput(HWND window) {
    if (g_inputState.capture == window) std::atomic_ref(g_inputState.capture).store(HWND_NULL);
    g_inputState.mouseOwner = 0;
    g_inputState.hover = 0;
    g_inputState.buttonsHeld = 0;
    if (IsValidWindowHandle(window)) WindowFromHandle(window)->hoverChild = nullptr;
    ForgetCaretOf(window);
    ResetHoverTracking(window);
}

void ForgetCaretOf(HWND window) {
    if (g_caret.window == window) SetCaretWindow(0);
}
