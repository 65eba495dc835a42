// The default window procedures: the one that picks among them by window
// kind, the main-window procedure with its message groups, and the control
// procedure on top of it.
#include "gui/kernel/default_proc.h"
#include "gui/kernel/app_services.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/nonclient.h"
#include "gui/kernel/paint_internal.h"
#include "gui/kernel/paint_services.h"
#include "gui/kernel/window_manager_services.h"
#include "ov/msgbox.h"
#include "ov/dc.h"
#include "ov/fixstr.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/rect.h"
#include "ov/resource.h"
#include "ov/paint.h"
#include "ov/keyboard.h"

// Gives windows their standard behaviour for messages they don't handle themselves.
// DefaultWindowProc chooses a procedure by window kind; the control procedure settles text and
// cursor messages and passes the rest to MainWindowDefaultProc, which sorts messages by number
// range into mouse, key, posted, paint, command and system handlers. Work that touches the
// z-order, the soft keyboard or the clip box goes to the desktop or the service window as a
// message. The single auto-repeat registration is kept here under its lock and is sent out again
// when its main window idles.
AutoRepeat g_autoRepeat;

namespace {

// Around g_autoRepeat, which every window's thread sets, clears and reads (a
// leaf: nothing is called while it is held).
std::mutex g_autoRepeatLock;

// Hands out a copy, so callers can check the window and send its message after the lock is
// released. Sending under the lock could deadlock as soon as the receiver changes the
// registration.
AutoRepeat CurrentAutoRepeat() {
    std::lock_guard hold(g_autoRepeatLock);
    return g_autoRepeat;
}

constexpr int kDesktopMouseFirst = 225;
constexpr int kDesktopMouseLast = 233;
constexpr WPARAM kCloseCommand = 0xF060;

// The cast through int16_t keeps the sign: a half of 0xFFFF becomes -1 and not 65535, as needed
// for points left of or above a window's origin.
int LowHalf(LPARAM v) {
    return static_cast<int16_t>(LOWORD(v));
}

int HighHalf(LPARAM v) {
    return static_cast<int16_t>(HIWORD(v));
}

HWND SendToDesktop(int message, WPARAM wParam, LPARAM lParam) {
    return static_cast<HWND>(SendMessage(__ov_hwnd_desktop, message, wParam, lParam));
}

// Slot 0 serves main windows, slot 1 dialogs and slot 2 controls. An entry in the table takes
// precedence over the built-in choice below.
LRESULT CallSlot(int slot, HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (__ov_def_proc[slot]) return __ov_def_proc[slot](window, message, wParam, lParam);
    // Before start-up fills the table the procedures are called directly.
    switch (slot) {
        case 0:
            return MainWindowDefaultProc(window, message, wParam, lParam);
        case 1:
            return DialogServices().dialog_default_proc(window, message, wParam, lParam);
        default:
            return ControlDefaultProc(window, message, wParam, lParam);
    }
}

// Makes a clicked control its parent's active child. With HIT_OUT the click landed beside the
// control: the active child stays as it is, and just the soft keyboard and the clip box are put
// away.
void MouseActivate(HWND window, WindowRecord* w, WPARAM hitCode) {
    if (w->kind != kKindControl || (w->style & WSTYLE_DISABLED)) return;
    if (hitCode == HIT_OUT) {
        if (IsSoftKeyboardVisible()) UpdateSoftKeyboardTarget(window, 0, 0);
        HideClipBox();
        return;
    }
    WindowRecord* parent = w->parent;
    WindowRecord* previous = parent->activeChild;
    // The old child is told that it loses activity and focus before the parent's pointer moves on.
    // A click on the child that is already active skips this step but still sends it the two
    // messages below.
    if (previous && previous != w) {
        SendNotifyMessage(HandleOf(previous), WMSG_ACTIVE, 0, hitCode);
        SendNotifyMessage(HandleOf(previous), WMSG_KILL_FOCUS, window, 1);
    }
    parent->activeChild = w;
    SendNotifyMessage(window, WMSG_ACTIVE, 1, 0);
    SendNotifyMessage(window, WMSG_SET_FOCUS, HandleOf(previous), 1);
}

// The power-key flag is raised while the question is open. Any answer but yes lowers it again;
// after a yes this function leaves it raised while the windows close and the hint appears.
void ShutdownRequest(HWND window) {
    SetPowerKeyDownFlag(1);
    HWND owner = window;
    // When playback or a panel preview asks, the question belongs to the current display's preview
    // window instead.
    if (IsPlaybackOrPanelPreview(window)) owner = GetPreviewWindow(CurrentDisplayIndex);
    if (AppServices().ask_shutdown(owner) == MSGBOX_RESULT_YES) {
        CloseAllForShutdown();
        AppServices().shutdownhint_create(GetPreviewWindow(CurrentDisplayIndex), 0);
    } else {
        SetPowerKeyDownFlag(0);
    }
}

void OutputSwitchRequest(HWND window, WindowRecord* w) {
    HWND owner = window;
    // A menu frame that hosts other main windows passes the question to the first one it hosts, so
    // the box is owned by the hosted window and not by the frame around it.
    if ((w->exStyle & WEXSTYLE_MENU_FRAME) && w->kind == kKindMainWindow) {
        if (MainWindowRecord* hosted = static_cast<MainWindowRecord*>(w)->firstHosted)
            owner = HandleOf(hosted);
    }
    if (AppServices().confirm_output_switch(owner)) {
        SetOutputSwitchPending();
    } else {
        OutputSwitchKeyPending = 0;
        OutputSwitchPending = 0;
    }
    // Done for either answer: a window lying over a busy preview gets its area invalidated once
    // the question is gone.
    if ((w->exStyle & WEXSTYLE_OVER_PREVIEW) && IsPreviewModeBusy())
        PrevInvalidateRect(window, nullptr, TRUE);
}

// Replaces the caption of a main window or dialog; for a control it changes nothing and returns 0.
// Null text is stored as an empty string.
LRESULT SetText(HWND window, WindowRecord* w, const char* text) {
    if (w->kind == kKindControl) return 0;
    // Copy first, free second: if the copy fails, the old caption survives and -1 is returned, and
    // a text that points into the old caption is still readable while it is copied.
    char* copy = FixStrDup(text ? text : "");
    if (!copy) return -1;
    FreeFixStr(w->caption);
    w->caption = copy;
    // Before there is a screen the new caption is just stored, with nothing drawn.
    if (!HasScreen()) return 0;
    const HDC dc = GetDC(window);
    DrawCaption(window, dc, GetActiveWindow() == window);
    ReleaseDC(dc);
    return 0;
}

} // namespace

// ---- Service windows as the default procedures see them.

bool IsSoftKeyboardVisible() {
    const HWND sk = g_serviceWindows.softKeyboard;
    return sk && IsValidWindowHandle(sk) && IsVisibleWindow(WindowFromHandle(sk));
}

HWND SoftKeyboardTarget() {
    const HWND sk = g_serviceWindows.softKeyboard;
    if (!sk || !IsValidWindowHandle(sk)) return 0;
    // Waits for the keyboard's answer. Both empty values, HWND_INVALID and 0, are sorted out
    // before IsMainWindow sees the handle.
    const HWND target = static_cast<HWND>(SendMessage(sk, WMSG_IME_GET_TARGET, 0, 0));
    if (target == HWND_INVALID || target == 0 || IsMainWindow(target)) return 0;
    return target;
}

// Asked of the desktop, which hands it on to the clip box while the box is
// registered: the box's thread unregisters it, through the desktop, before
// its queue goes, so a window of another thread never posts to a box whose
// thread has just freed its queue (the desktop's queue lives on).
void HideClipBox() {
    SendNotifyMessage(__ov_hwnd_desktop, WMSG_CLIPBOX_HIDE, 0, 0);
}

void UpdateSoftKeyboardTarget(HWND window, int show, HWND rectWindow) {
    const HWND sk = g_serviceWindows.softKeyboard;
    if (!sk || !IsValidWindowHandle(window) || IsDesktopHandle(window)) return;
    WindowRecord* w = WindowFromHandle(window);
    const WindowRecord* main = w->mainWindow;
    // Leaves the keyboard untouched for windows without a main window, for main windows that opt
    // out by style and for the keyboard's own controls, which would otherwise become its target
    // when clicked.
    if (!main || (main->exStyle & WEXSTYLE_NO_SOFT_KEYBOARD) || HandleOf(main) == sk) return;
    // The window itself decides whether it wants the keyboard: answers 1 and 3 do. Other answers,
    // a missing procedure (-1) and show 0 all lead to the switch-off below.
    const LRESULT answer = w->proc ? w->proc(window, WMSG_QUERY_SOFT_KEYBOARD, 0, 0) : -1;
    if (show && (answer == 1 || answer == 3)) {
        // The keyboard is hidden first, then the desktop gets the new target rectangle, then the
        // keyboard learns its window, and the last message switches it on. Switching it on earlier
        // could show it with the previous target's data.
        SendMessage(sk, WMSG_IME_HIDE, 0, 0);
        const HWND placed = IsValidWindowHandle(rectWindow) ? rectWindow : window;
        const WindowRecord* p = WindowFromHandle(placed);
        const POINT origin = ClientOriginOnScreen(p);
        // The client area in screen coordinates: an origin of (300, 200) and a client area of 100
        // x 20 give the rectangle 300, 200, 400, 220. The structure lives on this stack, so it has
        // to go out by SendMessage, which waits; a posted pointer would dangle.
        ImeTargetInfo info = {static_cast<int32_t>(answer), 0, 0,
                              RECT{origin.x, origin.y,
                                   origin.x + (p->client.right - p->client.left),
                                   origin.y + (p->client.bottom - p->client.top)}};
        SendToDesktop(WMSG_SET_IME_TARGET, 0, reinterpret_cast<LPARAM>(&info));
        SendMessage(sk, WMSG_IME_ACTIVE_WINDOW, window, 0);
        SendToDesktop(WMSG_SET_IME_STATUS, 1, 1);
    } else {
        SendToDesktop(WMSG_SET_IME_STATUS, 1, 0);
    }
}

void CloseAllForShutdown() {
    const HWND preview = GetPreviewWindow(CurrentDisplayIndex);
    // The flag stays 0 while the windows close and the preview is invalidated and activated. It is
    // set to 1 at the end whatever it was before.
    DisplayReadyFlag = 0;
    // The close-all runs on the desktop thread, where the z-order lives.
    SendToDesktop(WMSG_CLOSE_ALL, 0, 0);
    InvalidateRect(preview, nullptr, TRUE);
    if (IsMainWindow(preview)) SendToDesktop(WMSG_SET_ACTIVE_MAIN, preview, 0);
    DisplayReadyFlag = 1;
}

// ---- Auto-repeat.

extern "C" void SetAutoRepeatMessage(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    // HWND_NULL clears the registration, while a handle that is no longer valid is ignored and
    // leaves the present one in place. There is one registration for the whole process, so a new
    // one replaces that of any other window.
    if (window != HWND_NULL && !IsValidWindowHandle(window)) return;
    std::lock_guard hold(g_autoRepeatLock);
    g_autoRepeat = window == HWND_NULL ? AutoRepeat{} : AutoRepeat{window, message, wParam, lParam};
}

void ClearAutoRepeatOf(HWND window) {
    // Comparison and clearing share one lock, so a registration that another thread makes for a
    // different window in between cannot be wiped.
    std::lock_guard hold(g_autoRepeatLock);
    if (g_autoRepeat.window == window) g_autoRepeat = AutoRepeat{};
}

int IsAutoRepeatMessageRegistered() {
    return CurrentAutoRepeat().window != 0 ? 1 : 0;
}

// ---- Message groups.

LRESULT DefaultKeyHandler(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = WindowFromHandle(window);
    // The power key on the active window brings up the permission box and lowers the power-key
    // flag. The key is not used up by this: it still goes on to the active child below.
    if (message == WMSG_KEY_DOWN && wParam == SCANCODE_NVR_POWER && GetActiveWindow() == window) {
        AppServices().show_msg_box(window, "commons", "permission", MSGBOX_ICON_INFO);
        SetPowerKeyDownFlag(0);
    }
    const bool enabled = !(w->style & WSTYLE_DISABLED);
    switch (message) {
        case WMSG_KEY_DOWN:
        case WMSG_CHAR:
        case WMSG_KEY_UP:
        case WMSG_KEY_LONG_PRESS:
        case WMSG_KEY_ALWAYS_PRESS:
            // Keys go down one level, to the active child of this window; a disabled window keeps
            // them from its children.
            if (w->activeChild && enabled)
                SendMessage(HandleOf(w->activeChild), message, wParam, lParam);
            break;
        case WMSG_SYS_KEY_UP:
            // Opens the menu bar at its first item, index 0.
            if (w->kind == kKindMainWindow && enabled) MenuServices().track_menu_bar(window, 0);
            break;
        default:
            break;
    }
    return 0;
}

LRESULT DefaultPostMsgHandler(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = WindowFromHandle(window);
    switch (message) {
        case WMSG_SET_CURSOR: {
            int code = 0;
            const HWND child = GetChildAtPoint(window, LowHalf(lParam), HighHalf(lParam), &code);
            // Applies where no child lies under the pointer. A cursor already shown is set again
            // and the window's own serves as the fallback; a window without a cursor leaves
            // everything unchanged.
            if (!child && w->cursor) {
                const HCURSOR current = GetCurrentCursor();
                SetCursorEx(current ? current : w->cursor, 0);
            }
            return 0;
        }
        case WMSG_HIT_TEST: {
            // Here x and y each fill a whole parameter instead of sharing lParam, in the way
            // AskHitTest sends them. The point must be in the same coordinates as w->client.
            const int x = static_cast<int>(static_cast<intptr_t>(wParam));
            const int y = static_cast<int>(lParam);
            return PtInRect(&w->client, x, y) ? HIT_CLIENT : DefaultNCHitTest(window, x, y);
        }
        case WMSG_CHANGE_SIZE:
            CalcWindowAndClientRect(window, reinterpret_cast<const RECT*>(wParam),
                                    reinterpret_cast<RECT*>(lParam));
            RecalcClientArea(window);
            return 0;
        case WMSG_QUERY_NC_RECT:
            if (lParam) *reinterpret_cast<RECT*>(lParam) = w->window;
            return 0;
        case WMSG_QUERY_CLIENT_AREA:
            if (lParam) *reinterpret_cast<RECT*>(lParam) = w->client;
            return 0;
        case WMSG_SIZE_CHANGING:
            // Accepts the proposed rectangle unchanged by copying it to the result; a window that
            // limits its size has to answer this message itself.
            if (wParam && lParam)
                *reinterpret_cast<RECT*>(lParam) = *reinterpret_cast<const RECT*>(wParam);
            return 0;
        case WMSG_SOFT_KEYBOARD:
            UpdateSoftKeyboardTarget(window, static_cast<int>(lParam), static_cast<HWND>(wParam));
            return 0;
        case WMSG_SET_FOCUS:
        case WMSG_KILL_FOCUS:
            // Focus changes of the window are handed to its active child, so the control inside
            // gains or loses focus together with it. The other window's handle is not passed
            // along; wParam becomes 0.
            if (w->activeChild) SendNotifyMessage(HandleOf(w->activeChild), message, 0, lParam);
            return 0;
        case WMSG_MOUSE_ACTIVATE:
            MouseActivate(window, w, wParam);
            return 0;
        case WMSG_SHUTDOWN_REQUEST:
            ShutdownRequest(window);
            return 0;
        case WMSG_OUTPUT_SWITCH_REQUEST:
            OutputSwitchRequest(window, w);
            return 0;
        case WMSG_NC_SET_CURSOR:
            SetCursorEx(GetDefaultCursor(), 0);
            return 0;
        case WMSG_MOVE_TO: {
            // The two parameters are packed corners, not a position and a size: (10, 20) in wParam
            // and (110, 70) in lParam become MoveWindow at 10, 20 with width 100 and height 50.
            const int left = LowHalf(static_cast<LPARAM>(wParam));
            const int top = HighHalf(static_cast<LPARAM>(wParam));
            MoveWindow(window, left, top, LowHalf(lParam) - left, HighHalf(lParam) - top, FALSE);
            return 0;
        }
        default:
            return 0;
    }
}

LRESULT DefaultPaintHandler(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = WindowFromHandle(window);
    switch (message) {
        case WMSG_ERASE_BACKGROUND:
            // A transparent control skips the erase, so what was drawn beneath it stays visible.
            if (!(w->kind == kKindControl && (w->exStyle & WEXSTYLE_TRANSPARENT)))
                EraseBackground(window, static_cast<HDC>(wParam),
                                reinterpret_cast<const RECT*>(lParam));
            break;
        case WMSG_PAINT:
            DrawPaintWork(window);
            // Emptied after the drawing, so a window that leaves painting to the default is not
            // left with an area still marked as invalid.
            EmptyInvalidRegion(w);
            break;
        case WMSG_NC_PAINT:
            // A window off the screen has no frame to draw (a hidden
            // drop-down list is moved on every item added); showing draws it.
            if (!GetLangSwitchState() && IsWindowShown(w))
                DrawNonClientArea(window, static_cast<HDC>(wParam),
                                  reinterpret_cast<const RECT*>(lParam));
            break;
        case WMSG_FULL_REPAINT:
            // Both messages carry 0 for the device context and the rectangle, and the cases above
            // pass those zeros on to the drawing functions. The frame is queued ahead of the
            // background.
            PostMessage(window, WMSG_NC_PAINT, 0, 0);
            PostMessage(window, WMSG_ERASE_BACKGROUND, 0, 0);
            break;
        default:
            break;
    }
    return 0;
}

LRESULT DefaultCommandHandler(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = WindowFromHandle(window);
    switch (message) {
        case WMSG_SYS_COMMAND:
            if (wParam == kCloseCommand) SendNotifyMessage(window, WMSG_CLOSE, 0, 0);
            return 0;
        case WMSG_FONT_CHANGED:
            UpdateWindow(window, TRUE);
            return 0;
        case WMSG_GET_TEXT_LENGTH:
            return w->caption ? static_cast<LRESULT>(strlen(w->caption)) : 0;
        case WMSG_GET_TEXT: {
            char* buffer = reinterpret_cast<char*>(lParam);
            const intptr_t room = static_cast<intptr_t>(wParam);
            if (!w->caption || !buffer || room < 0) return 0;
            // The room does not include the terminator, so the buffer must hold wParam + 1 bytes.
            // With the caption "Camera" and a room of 3 the caller gets "Cam" plus the zero byte,
            // and 3 as the result.
            const size_t count = std::min(strlen(w->caption), static_cast<size_t>(room));
            memcpy(buffer, w->caption, count);
            buffer[count] = '\0';
            return static_cast<LRESULT>(count);
        }
        case WMSG_SET_TEXT:
            return SetText(window, w, reinterpret_cast<const char*>(lParam));
        case WMSG_ENABLE:
            // Changes the style bit and nothing else; no repaint is requested here.
            if (wParam == 0)
                w->style |= WSTYLE_DISABLED;
            else
                w->style &= ~WSTYLE_DISABLED;
            return 0;
        default:
            return 0;
    }
}

LRESULT DefaultSystemHandler(HWND window, int message, WPARAM, LPARAM) {
    switch (message) {
        case WMSG_IDLE: {
            // Works on a copy, and the window may have been destroyed since it registered, hence
            // the handle check. The message goes out just when the idle window is the registered
            // window's main window, so idling of other main windows does not speed up the repeat.
            const AutoRepeat r = CurrentAutoRepeat();
            if (r.window && IsValidWindowHandle(r.window) &&
                HandleOf(WindowFromHandle(r.window)->mainWindow) == window)
                SendNotifyMessage(r.window, r.message, r.wParam, r.lParam);
            return 0;
        }
        case WMSG_CARET_BLINK:
            if (IsWindowVisible(window)) ControlServices().blink_caret(window);
            return 0;
        default:
            return 0;
    }
}

// ---- The procedures.

extern "C" LRESULT MainWindowDefaultProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (!IsValidWindowHandle(window)) return 0;
    // These come from the desktop in screen coordinates. They are translated and posted back to
    // this window as client or non-client messages, which then arrive in one of the two branches
    // that follow.
    if (message >= kDesktopMouseFirst && message <= kDesktopMouseLast) {
        TranslateDesktopMouseMessage(window, message, wParam, LowHalf(lParam), HighHalf(lParam));
        return 0;
    }
    if (message >= WMSG_LBUTTON_DOWN && message <= WMSG_WHEEL_B) {
        DispatchMouseToChildren(window, message, wParam, LowHalf(lParam), HighHalf(lParam));
        return 0;
    }
    if (message >= WMSG_NC_LBUTTON_DOWN && message <= WMSG_LAST_MOUSE) {
        // For non-client messages wParam holds the hit code and lParam the screen point.
        DefaultNCMouseHandler(window, message, static_cast<int>(static_cast<intptr_t>(wParam)),
                              LowHalf(lParam), HighHalf(lParam));
        return 0;
    }
    if (message >= WMSG_FIRST_KEY && message <= WMSG_LAST_KEY)
        return DefaultKeyHandler(window, message, wParam, lParam);
    if (message >= WMSG_FIRST_POSTED && message <= WMSG_LAST_POSTED)
        return DefaultPostMsgHandler(window, message, wParam, lParam);
    if (message >= WMSG_FIRST_PAINT && message <= WMSG_LAST_PAINT)
        return DefaultPaintHandler(window, message, wParam, lParam);
    if (message >= WMSG_FIRST_COMMAND && message <= WMSG_LAST_COMMAND)
        return DefaultCommandHandler(window, message, wParam, lParam);
    if (message >= WMSG_FIRST_SYSTEM && message <= WMSG_LAST_SYSTEM)
        return DefaultSystemHandler(window, message, wParam, lParam);
    return 0;
}

extern "C" LRESULT ControlDefaultProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_SET_TEXT:
            // Swallowed, so a control that wants text has to handle this message in its own
            // procedure.
            return 0;
        case WMSG_SET_CURSOR:
            // A dead handle clears the cursor. A control with WEXSTYLE_KEEP_CURSOR leaves the
            // shown cursor alone, and any other control sets its own, even when that is 0.
            if (!IsValidWindowHandle(window)) {
                SetCursorEx(0, 0);
            } else if (!(WindowFromHandle(window)->exStyle & WEXSTYLE_KEEP_CURSOR)) {
                SetCursorEx(WindowFromHandle(window)->cursor, 0);
            }
            return 0;
        case WMSG_NC_SET_CURSOR:
            SetCursorEx(GetDefaultCursor(), 0);
            return 0;
        default:
            return MainWindowDefaultProc(window, message, wParam, lParam);
    }
}

extern "C" LRESULT DefaultWindowProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (IsValidWindowHandle(window)) {
        WindowRecord* w = WindowFromHandle(window);
        if (w->kind == kKindMainWindow) return CallSlot(0, window, message, wParam, lParam);
        if (w->kind == kKindControl) return CallSlot(2, window, message, wParam, lParam);
        // A window that is neither main window nor control is asked whether it is a dialog; the
        // answer 0 drops the message. Dialogs, windows without a procedure and invalid handles go
        // on to slot 1.
        if (w->proc && w->proc(window, WMSG_IS_DIALOG, 0, 0) == 0) return 0;
    }
    return CallSlot(1, window, message, wParam, lParam);
}
