// The desktop window's procedure: z-order requests, hooks, class registry,
// broadcasts and the slots, one message at a time on the desktop thread.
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

// Answers the messages that reach the desktop window. DesktopWindowProc hands input to the router
// and the z-order range to ZOrderMessage, and serves the rest in its own switch: painting, idle
// and timer turns, classes, hooks, input-method state and service slots. ZOrderMessage first ends
// a running drag and, for requests that change what is stacked or shown, closes tracked menus
// before it acts. The hooks and the input-method state are changed here without a lock, so these
// messages must be handled on the desktop thread.
MainWindowRecord DesktopWindow;
MsgHook g_keyHook;
MsgHook g_mouseHook;

extern "C" {
HWND __ov_hwnd_desktop = 0;
}

namespace {

// Returns how many windows took the message: PostMessage reports success as 0, and only those are
// counted. A null record reaches nobody and gives 0.
int Broadcast(const MessageRecord* record) {
    if (!record) return 0;
    int posts = 0;
    auto postAll = [&](ZOrderInfo* list) {
        if (!list) return;
        for (ZOrderNode* node = list->first; node; node = node->next)
            if (WindowFromHandle(node->window)->kind != kKindControl &&
                PostMessage(node->window, record->message, record->wParam, record->lParam) == 0)
                posts++;
    };
    postAll(&TopMostZOrder);
    postAll(CurrentDisplayZOrder());
    // The auxiliary list is served only while the main display is the current one.
    if (CurrentDisplayIndex == MainDisplayIndex) postAll(&AuxZOrder);
    return posts;
}

// Only the previous function is returned. The window stored with it is overwritten, so a caller
// that means to restore a hook must know that window itself.
MsgHookFunc SwapHook(MsgHook* hook, WPARAM window, LPARAM function) {
    const MsgHookFunc old = hook->hook;
    hook->window = static_cast<HWND>(window);
    hook->hook = reinterpret_cast<MsgHookFunc>(function);
    return old;
}

// Handle results: the whole value is the answer; senders that pass an address
// in lParam also get it stored there.
LRESULT HandleResult(LPARAM out, HWND value) {
    if (out) *reinterpret_cast<HWND*>(out) = value;
    return static_cast<LRESULT>(value);
}

LRESULT ZOrderMessage(int message, WPARAM wParam, LPARAM lParam) {
    // Runs for each message of the range, queries such as WMSG_GET_CAPTURE included, so no request
    // below is handled while a drag is still going on.
    EndRunningDrag();
    // Menus are closed before the stack changes under them. Moving, activating or asking for the
    // active window is not in this list and leaves them open.
    switch (message) {
        case WMSG_ADD_MAIN_WINDOW:
        case WMSG_REMOVE_MAIN_WINDOW:
        case WMSG_RAISE_MAIN_WINDOW:
        case WMSG_SHOW_MAIN_WINDOW:
        case WMSG_HIDE_MAIN_WINDOW:
        case WMSG_ADD_MIRROR_WINDOW:
        case WMSG_SHOW_LAYERED_CONTROL:
        case WMSG_HIDE_LAYERED_CONTROL:
            CloseTrackedPopupMenus();
            break;
        default:
            break;
    }
    const HWND window = static_cast<HWND>(wParam);
    // Handle checks cost nothing for live records and keep a stray handle out.
    const bool live = IsValidWindowHandle(window) && !IsDesktopHandle(window);
    // Stays null for a zero, stale or desktop handle, so each case below that needs a window has
    // to test it first.
    WindowRecord* w = live ? WindowFromHandle(window) : nullptr;
    switch (message) {
        case WMSG_ADD_MAIN_WINDOW:
        case WMSG_ADD_MIRROR_WINDOW:
            // lParam carries the z-order node the window is to be linked with, so a sender that
            // gives none is refused.
            if (!w || w->kind != kKindMainWindow || !lParam) return 0;
            return static_cast<int>(EnterMainWindow(w, reinterpret_cast<ZOrderNode*>(lParam),
                                                    message == WMSG_ADD_MIRROR_WINDOW));
        case WMSG_REMOVE_MAIN_WINDOW: {
            if (!w) return 0;
            const HWND active = RemoveMainWindow(w);
            // Removing a window may have emptied the lists. If the shut-down found two windows
            // still open, its quit message did nothing; the removal of the second one ends the
            // desktop here, and after the first DesktopQuit just returns 0.
            if (g_thread.quitRequested) DesktopQuit();
            return HandleResult(lParam, active);
        }
        case WMSG_RAISE_MAIN_WINDOW:
            if (w && !(w->exStyle & WEXSTYLE_OVER_PREVIEW)) RaiseWindow(w, 3, 0);
            return 0;
        case WMSG_SET_ACTIVE_MAIN:
            // Zero is let through and leaves no window active; a handle that is not zero but not
            // live is refused.
            if (window && !live) return 0;
            return HandleResult(lParam, ActivateMainWindow(window, false));
        case WMSG_GET_ACTIVE_MAIN:
            return HandleResult(lParam, GetActiveMainWindow(CurrentDisplayIndex));
        case WMSG_SHOW_MAIN_WINDOW:
            return w ? HandleResult(lParam, ShowMainWindow(w)) : 0;
        case WMSG_HIDE_MAIN_WINDOW: {
            if (!w) return 0;
            const HWND active = HideWindowInZOrder(w, true);
            // Done after hiding, while the answer is still the active window that
            // HideWindowInZOrder reported.
            ForgetWindowInput(window);
            return HandleResult(lParam, active);
        }
        case WMSG_SET_CAPTURE:
            return HandleResult(lParam, SetCaptureWindow(window));
        case WMSG_GET_CAPTURE:
            return HandleResult(lParam, g_inputState.capture);
        case WMSG_END_POPUP_MENU:
        case WMSG_TRACK_POPUP_MENU:
        case WMSG_CLOSE_POPUP_MENUS:
            return HandlePopupMenuMessage(message, wParam, lParam);
        case WMSG_START_DRAG:
        case WMSG_CANCEL_DRAG:
            return HandleDragMessage(message, wParam, lParam);
        case WMSG_CARET_ON:
            // Without a live window the blink time falls back to 500, the same value CaretBlink
            // starts with.
            SetBlinkingCaret(window, live ? ControlServices().caret_blink_time(window) : 500);
            return 0;
        case WMSG_CARET_OFF:
            SetCaretWindow(0);
            return 0;
        // The raw parameters are passed on, since DesktopWindowOperation checks the handle itself
        // and, for the next-window query, also accepts 0.
        case WMSG_MOVE_WINDOW:
        case WMSG_SCROLL_MAIN_WINDOW:
        case WMSG_ENABLE_MAIN_WINDOW:
        case WMSG_IS_MAIN_WINDOW_ENABLED:
        case WMSG_SET_WINDOW_CURSOR:
        case WMSG_GET_NEXT_MAIN_WINDOW:
        case WMSG_SHOW_LAYERED_CONTROL:
        case WMSG_HIDE_LAYERED_CONTROL:
            return DesktopWindowOperation(message, wParam, lParam);
        default:
            return 0;
    }
}

} // namespace

// ---- The procedure.

extern "C" LRESULT DesktopWindowProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (window == HWND_INVALID) return 0;
    // The two ranges are tested before the switch, so a message inside either of them never gets
    // to the cases below.
    if (message >= WMSG_FIRST_INPUT && message <= WMSG_LAST_INPUT)
        return RouteDesktopInput(message, wParam, lParam);
    if (message >= WMSG_FIRST_ZORDER && message <= WMSG_LAST_ZORDER)
        return ZOrderMessage(message, wParam, lParam);
    ServiceWindows& s = g_serviceWindows;
    switch (message) {
        case WMSG_POPUP_REDRAW:
        case WMSG_POPUP_HIDE:
        case WMSG_POPUP_RELAYOUT:
        case WMSG_POPUP_SET_HILITE:
            return HandlePopupMenuMessage(message, wParam, lParam);
        case WMSG_REPAINT_LIVE_VIEW:
            ResetLiveViewRepaintMark(CurrentDisplayIndex, 1);
            InvalidateRect(GetPreviewWindow(CurrentDisplayIndex), nullptr, TRUE);
            return 0;
        case WMSG_PAINT:
            RepaintScreenArea(wParam, lParam);
            return 0;
        case WMSG_DESKTOP_START:
            DesktopStart();
            return 0;
        case WMSG_DESKTOP_QUIT:
            return DesktopQuit();
        case WMSG_DESKTOP_REINIT:
            if (wParam) local_SysText = SysText;
            DesktopWindowProc(window, WMSG_ERASE_DESKTOP, 0, 0);
            return 0;
        case WMSG_ERASE_DESKTOP:
            return 0;
        case WMSG_DESKTOP_IDLE:
            // A tracked menu gets its idle turn before the idle message goes out to the windows
            // with the same wParam.
            if (IsPopupMenuTracked()) PopupMenuIdle();
            BroadcastMessage(WMSG_IDLE, wParam, 0);
            return 0;
        case WMSG_TIMER:
            TimerTick();
            return 0;
        case WMSG_CLOSE_ALL:
            return CloseAllMainWindows();
        case WMSG_REGISTER_IME_WINDOW: {
            // Only one soft keyboard can be registered, and the first keeps the slot until it
            // unregisters. The slot is tested before the handle, so a second attempt gets -15 even
            // with a bad window.
            if (s.softKeyboard) return -15;
            const HWND w = static_cast<HWND>(wParam);
            if (!IsPlainMainWindow(w)) return -1;
            s.softKeyboard = w;
            // The new keyboard window starts from a known state: it is told to hide, then which
            // main window is active at the moment.
            SendNotifyMessage(w, WMSG_IME_HIDE, 0, 0);
            SendNotifyMessage(w, WMSG_IME_ACTIVE_WINDOW, GetActiveMainWindow(CurrentDisplayIndex),
                              0);
            return 0;
        }
        case WMSG_UNREGISTER_IME_WINDOW:
            // Only the window that holds the slot can empty it; any other handle, or an empty
            // slot, gives -16.
            if (!s.softKeyboard || static_cast<HWND>(wParam) != s.softKeyboard) return -16;
            s.softKeyboard = 0;
            return 0;
        case WMSG_SET_IME_STATUS:
            return SetImeStatus(static_cast<int>(wParam), lParam);
        case WMSG_GET_IME_STATUS:
            return GetImeStatus(static_cast<int>(wParam));
        case WMSG_SET_IME_TARGET:
            if (!s.softKeyboard) return -17;
            // A null lParam keeps the stored target, yet the keyboard is still notified below when
            // status2 is set.
            if (lParam) g_ime.target = *reinterpret_cast<const ImeTargetInfo*>(lParam);
            // The message is posted and read later, so it carries the address of the global copy,
            // not the sender's. If the target changes again before then, the reader finds the
            // newer one.
            if (g_ime.status2)
                PostMessage(s.softKeyboard, WMSG_SET_IME_TARGET, 0,
                            reinterpret_cast<LPARAM>(&g_ime.target));
            return 0;
        case WMSG_GET_IME_TARGET:
            if (!s.softKeyboard) return -17;
            if (lParam) *reinterpret_cast<ImeTargetInfo*>(lParam) = g_ime.target;
            return 0;
        case WMSG_BROADCAST:
            return Broadcast(reinterpret_cast<const MessageRecord*>(lParam));
        case WMSG_REGISTER_CLASS:
            return AddNewControlClass(reinterpret_cast<const WindowClassInfo*>(lParam));
        case WMSG_UNREGISTER_CLASS:
            return DeleteControlClass(reinterpret_cast<const char*>(lParam));
        case WMSG_FIND_CLASS: {
            ControlClassRecord* r = FindControlClass(reinterpret_cast<const char*>(lParam));
            // The record is given both ways, as the result and through wParam when that holds an
            // address; a failed search stores its result there too.
            if (wParam) *reinterpret_cast<ControlClassRecord**>(wParam) = r;
            return reinterpret_cast<LRESULT>(r);
        }
        case WMSG_CLASS_INFO:
            return AccessControlClassInfo(static_cast<int>(wParam),
                                          reinterpret_cast<WindowClassInfo*>(lParam));
        case WMSG_SET_KEY_HOOK:
            return reinterpret_cast<LRESULT>(SwapHook(&g_keyHook, wParam, lParam));
        case WMSG_SET_MOUSE_HOOK:
            return reinterpret_cast<LRESULT>(SwapHook(&g_mouseHook, wParam, lParam));
        case WMSG_REGISTER_BUBBLE_TIP:
            // This slot and the two below share one rule: registering fails with -1 while the slot
            // is taken, and unregistering fails unless the same window asks.
            return RegisterSlot(&s.bubbleTip, static_cast<HWND>(wParam));
        case WMSG_UNREGISTER_BUBBLE_TIP:
            return UnregisterSlot(&s.bubbleTip, static_cast<HWND>(wParam));
        case WMSG_REGISTER_SERVICE_WINDOW:
            return RegisterSlot(&s.spare, static_cast<HWND>(wParam));
        case WMSG_UNREGISTER_SERVICE_WINDOW:
            return UnregisterSlot(&s.spare, static_cast<HWND>(wParam));
        case WMSG_REGISTER_CLIPBOX:
            return RegisterSlot(&s.clipBox, static_cast<HWND>(wParam));
        case WMSG_UNREGISTER_CLIPBOX:
            return UnregisterSlot(&s.clipBox, static_cast<HWND>(wParam));
        case WMSG_CLIPBOX_HIDE:
            // From a window of any thread (HideClipBox): handed on while the
            // box is registered.
            if (IsValidWindowHandle(s.clipBox))
                SendNotifyMessage(s.clipBox, WMSG_CLIPBOX_HIDE, 0, 0);
            return 0;
        // Handled here and not in ZOrderMessage, so on this path adding or removing a control
        // neither ends a drag nor closes menus.
        case WMSG_ADD_CONTROL:
        case WMSG_REMOVE_CONTROL:
            return DesktopWindowOperation(message, wParam, lParam);
        default:
            return 0;
    }
}
