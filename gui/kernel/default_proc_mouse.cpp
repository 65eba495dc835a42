// Mouse handling of the default procedures: the desktop's screen-coordinate
// messages become client and non-client messages, which go on to the child
// under the pointer with the capture, hover and soft-keyboard rules.
#include "gui/kernel/class_registry.h"
#include "gui/kernel/app_services.h"
#include "gui/kernel/default_proc.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/main_window.h"
#include "gui/kernel/nonclient.h"
#include "gui/kernel/paint_services.h"
#include "gui/kernel/window_manager_services.h"
#include "ov/message.h"
#include "ov/rect.h"
#include "ov/paint.h"
#include "ov/popupmenu.h"
#include "gui/kernel/events.h"

// Routes mouse input in two stages. TranslateDesktopMouseMessage turns a screen-coordinate message
// into client or non-client messages posted to the main window; when these come back through the
// default procedure, DispatchMouseToChildren passes client input to a child and
// DefaultNCMouseHandler works the frame. The shared g_mouseState links separate messages: a press
// records the captured child or the pressed part, and the release uses and clears it. The hovered
// child is kept in each window's record, where moves set it and the wheel reads it.
DefaultMouseState g_mouseState;

namespace {

// Desktop mouse messages are the client ones + 224.
constexpr int kDesktopMouseOffset = 224;
// Added to a client mouse message, this gives its non-client counterpart.
constexpr int kNonClientOffset = 9;
constexpr int kImeStatusLayout = 7;

LPARAM Point(int x, int y) {
    return MAKELPARAM(x, y);
}

// Calls the procedure directly instead of sending a message, so the answer is there at once. The
// value -1 stands for a window without a procedure and must be told apart from the real hit codes.
int AskHitTest(HWND window, int x, int y) {
    WindowRecord* w = WindowFromHandle(window);
    if (!w->proc) return -1;
    return static_cast<int>(w->proc(window, WMSG_HIT_TEST, static_cast<WPARAM>(x), y));
}

bool IsEnabledRecord(const WindowRecord* w) {
    return !(w->style & WSTYLE_DISABLED);
}

// Controls under which the soft keyboard stays as it is: on a click on the
// client area, or anywhere.
bool KeepsSoftKeyboard(HWND h) {
    const int click = SoftKeyboardOnClick(h);
    return click == SOFTKBD_CLICK_KEEP || click == SOFTKBD_CLICK_KEEP_ANY;
}

bool KeepsSoftKeyboardAnywhere(HWND h) {
    return SoftKeyboardOnClick(h) == SOFTKBD_CLICK_KEEP_ANY;
}

void ShowDefaultCursor() {
    SetCursorEx(GetDefaultCursor(), 0);
}

void ForgetCapturedChild() {
    g_mouseState.capturedChild = 0;
    g_mouseState.captureOwner = 0;
}

// Handles a left click in a text control: takes the mouse capture except for edit host kinds 1 and
// 3, then sets the keyboard's layout and brings it up. skTarget is the keyboard's target as it was
// before the click.
void ClickOnEdit(HWND target, HWND skTarget) {
    const int kind = ControlServices().get_edit_host_kind(target);
    if (kind != 1 && kind != 3) SetCapture(target);
    const HWND sk = g_serviceWindows.softKeyboard;
    const int click = SoftKeyboardOnClick(target);
    // Such a control wants no keyboard on a click, so neither the layout nor the target is
    // changed.
    if (!sk || click == SOFTKBD_CLICK_NONE) return;
    SendNotifyMessage(sk, WMSG_SET_IME_STATUS, kImeStatusLayout,
                      click == SOFTKBD_CLICK_NUMBERS ? 1 : 0);
    // A keyboard that is visible and already serves this control is not set up again, which avoids
    // hiding and placing it anew on each click.
    if (!IsSoftKeyboardVisible() || skTarget != target) {
        ClearControlEditModeFlags();
        UpdateSoftKeyboardTarget(target, 1, 0);
    }
}

void ButtonDown(HWND window, WindowRecord* w, int message, WPARAM wParam, HWND target, int code,
                int x, int y, int cx, int cy) {
    // A press beside all enabled children: the active child hears of it twice, as an activation
    // with HIT_OUT and as a non-client press, so it can close or drop what it has open. Without an
    // active child nothing happens.
    if (!target) {
        if (!w->activeChild) return;
        const HWND active = HandleOf(w->activeChild);
        SoftKeyboardTarget();
        SendNotifyMessage(active, WMSG_MOUSE_ACTIVATE, HIT_OUT, 0);
        PostMessage(active, message + kNonClientOffset, HIT_OUT, Point(x, y));
        UpdateSoftKeyboardTarget(window, 0, 0);
        HideClipBox();
        return;
    }
    // Goes out before the press is posted, so activation and focus are on their way to the child
    // ahead of the click itself.
    SendNotifyMessage(target, WMSG_MOUSE_ACTIVATE, static_cast<WPARAM>(code), 0);
    if (code == HIT_CLIENT) {
        // Read before the click is posted, because handling the click may change the keyboard's
        // target. A click in the control that the visible keyboard serves then leaves keyboard and
        // clip box as they are.
        const HWND skTarget = SoftKeyboardTarget();
        PostMessage(target, message, wParam, Point(cx, cy));
        if (IsSoftKeyboardVisible() && skTarget == target) return;
        // Text controls leave here for either button; the right one does not touch the keyboard.
        if (HasClassFlags(target, CLASS_TAKES_TEXT)) {
            if (message == WMSG_LBUTTON_DOWN) ClickOnEdit(target, skTarget);
            return;
        }
        if (!KeepsSoftKeyboard(target)) UpdateSoftKeyboardTarget(target, 0, 0);
        HideClipBox();
        return;
    }
    // HIT_NEEDS_CAPTURE is a bit within the hit code. The window takes the capture and the child
    // is remembered, so DispatchMouseToChildren keeps sending moves to that child until the left
    // button is released, even outside its area. A press on any other non-client part drops an
    // older record.
    if ((code & HIT_NEEDS_CAPTURE) && message == WMSG_LBUTTON_DOWN) {
        SetCapture(window);
        g_mouseState.capturedChild = target;
        g_mouseState.captureOwner = window;
    } else {
        ForgetCapturedChild();
    }
    PostMessage(target, message + kNonClientOffset, static_cast<WPARAM>(code), Point(x, y));
    // Stricter than the client case above: on a non-client part just SOFTKBD_CLICK_KEEP_ANY holds
    // the keyboard, while SOFTKBD_CLICK_KEEP does not.
    if (!KeepsSoftKeyboardAnywhere(target)) UpdateSoftKeyboardTarget(target, 0, 0);
    HideClipBox();
}

void ShowTipIfAny(HWND target, int x, int y) {
    WindowRecord* t = WindowFromHandle(target);
    const HWND tip = g_serviceWindows.bubbleTip;
    // The control decides by its answer: values above 0 ask for a tip. None is shown while a popup
    // menu is open on the current display.
    if (!t->proc || t->proc(target, WMSG_QUERY_TIP, 0, Point(x, y)) <= 0) return;
    if (IsMenuPopup(CurrentDisplayIndex)) return;
    if (tip != HWND_INVALID) SendNotifyMessage(tip, WMSG_BUBBLE_TIP_SHOW, target, Point(x, y));
}

// Keeps the hovered child up to date and forwards the move. (x, y) are the window's client
// coordinates, (cx, cy) those of the target.
void Move(WindowRecord* w, WPARAM wParam, HWND target, bool disabledTarget, int code, int x, int y,
          int cx, int cy) {
    const HWND hover = HandleOf(w->hoverChild);
    const bool keyboardShown = IsSoftKeyboardVisible();
    if (target != hover) {
        // While the soft keyboard is visible the hover messages and tips are held back, yet
        // hoverChild still follows the pointer below, so the wheel keeps reaching the right child.
        if (hover && !keyboardShown) {
            PostMessage(hover, WMSG_MOUSE_HOVER, 0, static_cast<LPARAM>(target));
            PostMessage(hover, WMSG_NC_MOUSE_MOVE, HIT_OUT, Point(x, y));
        }
        if (g_serviceWindows.bubbleTip != HWND_INVALID)
            SendNotifyMessage(g_serviceWindows.bubbleTip, WMSG_BUBBLE_TIP_HIDE, 0, 0);
        if (target && !keyboardShown) {
            PostMessage(target, WMSG_MOUSE_HOVER, 1, static_cast<LPARAM>(hover));
            ShowTipIfAny(target, x, y);
        }
        // Updated last, since the messages above name both the old and the new child.
        w->hoverChild = target ? WindowFromHandle(target) : nullptr;
    } else if (target && !keyboardShown && HasClassFlags(target, CLASS_ITEM_TIPS)) {
        ShowTipIfAny(target, x, y);
    }
    // A disabled child arrives here as target 0, so the default cursor is all it gets.
    if (disabledTarget) ShowDefaultCursor();
    if (!target) return;
    if (code == HIT_CLIENT) {
        PostMessage(target, WMSG_SET_CURSOR, 0, Point(cx, cy));
        PostMessage(target, WMSG_NC_MOUSE_MOVE, HIT_CLIENT, Point(x, y));
        PostMessage(target, WMSG_MOUSE_MOVE, wParam, Point(cx, cy));
    } else {
        PostMessage(target, WMSG_NC_SET_CURSOR, static_cast<WPARAM>(code), Point(x, y));
        PostMessage(target, WMSG_NC_MOUSE_MOVE, static_cast<WPARAM>(code), Point(x, y));
    }
}

void Wheel(WindowRecord* w, int message, WPARAM wParam, int x, int y) {
    // The wheel goes to the child the last move hovered, without a new hit test. That child may
    // have been disabled since, hence the check.
    WindowRecord* target = w->hoverChild;
    if (!target) return;
    if (!IsEnabledRecord(target)) {
        ShowDefaultCursor();
        return;
    }
    if (!PtInRect(&target->client, x, y)) return;
    // Both are relative to the parent's client area: a child whose client area starts at (40, 30)
    // sees the pointer at (50, 45) as (10, 15).
    const int cx = x - target->client.left, cy = y - target->client.top;
    PostMessage(HandleOf(target), WMSG_SET_CURSOR, 0, Point(cx, cy));
    PostMessage(HandleOf(target), message, wParam, Point(cx, cy));
}

void OpenSystemMenu(HWND window, int x, int y) {
    const HMENU menu = WindowFromHandle(window)->sysMenu;
    if (menu) MenuServices().track_popup_menu(menu, TPM_SYS_COMMAND, x, y, window);
}

// The first visible window of the top-most list, then of the current
// display's list, whose screen rectangle holds the point; a layered control
// stands for its main window.
HWND MainWindowAt(int x, int y) {
    const HWND h = ZOrderWindowAt(x, y);
    return h ? HandleOf(WindowFromHandle(h)->mainWindow) : 0;
}

} // namespace

HWND GetChildAtPoint(HWND window, int x, int y, int* code) {
    if (!IsValidWindowHandle(window)) return 0;
    WindowRecord* w = WindowFromHandle(window);
    // The layered child is asked before the ordinary ones and without a rectangle check. If it has
    // a layered child of its own it takes every point as client area, which leads a repeated
    // search down to the innermost layer. Otherwise HIT_OUT or HIT_TRANSPARENT lets the search go
    // on with the ordinary children.
    if (WindowRecord* layered = w->layeredChild) {
        const HWND l = HandleOf(layered);
        if (layered->layeredChild) {
            *code = HIT_CLIENT;
            return l;
        }
        if (!layered->proc) {
            *code = -1;
            return l;
        }
        const int answer = AskHitTest(l, x, y);
        if (answer != HIT_OUT && answer != HIT_TRANSPARENT) {
            *code = answer;
            return l;
        }
    }
    // The first match in sibling order wins. A child that answers HIT_TRANSPARENT lets the point
    // through to later siblings, and one without a procedure ends the search with code -1.
    // Disabled children are returned as well; callers must sort them out.
    for (WindowRecord* c = w->firstChild; c; c = static_cast<ControlRecord*>(c)->nextSibling) {
        if (!IsVisibleWindow(c) || !PtInRect(&c->window, x, y)) continue;
        const int answer = AskHitTest(HandleOf(c), x, y);
        if (!c->proc || (answer != HIT_OUT && answer != HIT_TRANSPARENT)) {
            *code = answer;
            return HandleOf(c);
        }
    }
    return 0;
}

void TranslateDesktopMouseMessage(HWND window, int message, WPARAM wParam, int x, int y) {
    if (!IsValidWindowHandle(window)) return;
    int cx = x, cy = y;
    ScreenToClient(window, &cx, &cy);
    int code = 0;
    const HWND child = GetChildAtPoint(window, cx, cy, &code);
    // A point over a child counts as client area without asking the window. The child search uses
    // client coordinates, the window's own hit test the screen ones.
    const int hit = child ? HIT_CLIENT : AskHitTest(window, x, y);
    // The desktop range 225 to 233 becomes 1 to 9.
    const int m = message - kDesktopMouseOffset;
    const LPARAM client = Point(cx, cy), screen = Point(x, y);
    switch (m) {
        case WMSG_LBUTTON_DOWN:
        case WMSG_LBUTTON_UP:
        case WMSG_RBUTTON_DOWN:
        case WMSG_RBUTTON_UP:
            // A button press or release becomes one message, either client or non-client.
            if (hit == HIT_CLIENT)
                PostMessage(window, m, wParam, client);
            else
                PostMessage(window, m + kNonClientOffset, static_cast<WPARAM>(hit), screen);
            break;
        case WMSG_LBUTTON_DBLCLK:
        case WMSG_MOUSE_MOVE:
        case WMSG_RBUTTON_DBLCLK:
            if (hit == HIT_CLIENT) {
                // Over the client area a move posts the cursor message first, then a non-client
                // message with HIT_CLIENT, then the client one. The middle one lets
                // DefaultNCMouseHandler notice that the pointer has left the frame.
                if (m == WMSG_MOUSE_MOVE) PostMessage(window, WMSG_SET_CURSOR, HIT_CLIENT, client);
                PostMessage(window, m + kNonClientOffset, HIT_CLIENT, screen);
                PostMessage(window, m, wParam, client);
            } else {
                PostMessage(window, m + kNonClientOffset, static_cast<WPARAM>(hit), screen);
            }
            break;
        case WMSG_WHEEL_A:
        case WMSG_WHEEL_B:
            // The wheel has no non-client form here, so turning it over the frame is dropped.
            if (hit == HIT_CLIENT) PostMessage(window, m, wParam, client);
            break;
        default:
            break;
    }
}

void DispatchMouseToChildren(HWND window, int message, WPARAM wParam, int x, int y) {
    if (!IsValidWindowHandle(window)) return;
    WindowRecord* w = WindowFromHandle(window);
    HWND target = 0;
    bool disabledTarget = false;
    int code = 0, cx = x, cy = y;
    const HWND captured = g_mouseState.capturedChild;
    // A captured child that was destroyed in the meantime counts as no capture, and the message
    // takes the normal path.
    const bool hasCaptured = captured && IsValidWindowHandle(captured);
    if (hasCaptured) {
        // Captured input arrives in screen coordinates.
        ScreenToClient(g_mouseState.captureOwner, &cx, &cy);
        code = AskHitTest(captured, cx, cy);
    } else {
        target = GetChildAtPoint(window, x, y, &code);
        if (target && !IsEnabledRecord(WindowFromHandle(target))) {
            // With the target cleared, a press on a disabled child is treated like one beside all
            // children. The flag is kept for moves, which reset the cursor.
            target = 0;
            disabledTarget = true;
        }
        if (target) {
            const RECT& client = WindowFromHandle(target)->client;
            cx = x - client.left;
            cy = y - client.top;
        }
    }
    const HWND active = HandleOf(w->activeChild);
    switch (message) {
        case WMSG_LBUTTON_DOWN:
        case WMSG_RBUTTON_DOWN:
            ButtonDown(window, w, message, wParam, target, code, x, y, cx, cy);
            break;
        case WMSG_LBUTTON_UP:
        case WMSG_RBUTTON_UP:
            // A right release also acts as a key press on the window itself, with wParam 1, before
            // any child sees the release. Windows over the preview are exempt.
            if (message == WMSG_RBUTTON_UP && !(w->exStyle & WEXSTYLE_OVER_PREVIEW))
                SendNotifyMessage(window, WMSG_KEY_DOWN, 1, 0);
            if (hasCaptured && message == WMSG_LBUTTON_UP) {
                // Ends the capture begun in ButtonDown. The child gets the release with its
                // current hit code, so it can tell whether the button came up on the part where it
                // went down; the point is in the capturing window's client coordinates.
                PostMessage(captured, WMSG_NC_LBUTTON_UP, static_cast<WPARAM>(code), Point(cx, cy));
                ReleaseCapture();
                ForgetCapturedChild();
            } else if (target) {
                if (code == HIT_CLIENT) {
                    PostMessage(target, message, wParam, Point(cx, cy));
                    // Queued behind the release, so the child handles the button first and the
                    // close after it.
                    if (message == WMSG_RBUTTON_UP) PostMessage(target, WMSG_CLOSE, 0, 0);
                } else {
                    PostMessage(target, message + kNonClientOffset, static_cast<WPARAM>(code),
                                Point(x, y));
                }
            } else if (active) {
                // The release hit no child, so the active one is told with HIT_OUT that the button
                // came up elsewhere.
                PostMessage(active, message + kNonClientOffset, HIT_OUT, Point(x, y));
            }
            break;
        case WMSG_LBUTTON_DBLCLK:
        case WMSG_RBUTTON_DBLCLK:
            if (target) {
                if (code == HIT_CLIENT)
                    PostMessage(target, message, wParam, Point(cx, cy));
                else
                    PostMessage(target, message + kNonClientOffset, static_cast<WPARAM>(code),
                                Point(x, y));
            } else if (active) {
                PostMessage(active, message + kNonClientOffset, HIT_OUT, Point(x, y));
            }
            break;
        case WMSG_MOUSE_MOVE:
            if (hasCaptured) {
                PostMessage(captured, WMSG_NC_MOUSE_MOVE, static_cast<WPARAM>(code), Point(cx, cy));
                break;
            }
            Move(w, wParam, target, disabledTarget, code, x, y, cx, cy);
            break;
        case WMSG_WHEEL_A:
        case WMSG_WHEEL_B:
            if (hasCaptured) {
                PostMessage(captured, message, static_cast<WPARAM>(code), Point(cx, cy));
                break;
            }
            Wheel(w, message, wParam, x, y);
            break;
        default:
            break;
    }
}

void DefaultNCMouseHandler(HWND window, int message, int hitCode, int x, int y) {
    if (!IsValidWindowHandle(window)) return;
    WindowRecord* w = WindowFromHandle(window);
    DefaultMouseState& s = g_mouseState;
    if (w->kind == kKindMainWindow && message == WMSG_NC_MOUSE_MOVE)
        TrackMenuBarHover(window, hitCode, x, y);
    // Scroll bars get the message before the frame does. Result 0 means not theirs, any other
    // value ends the handling here, and -1 also clears the pressed part. The horizontal bar is
    // asked first.
    if (w->style & WSTYLE_HSCROLL) {
        const int r = TrackHScrollBar(window, message, hitCode, x, y);
        if (r == -1) s.pressedPart = s.currentPart = 0;
        if (r != 0) return;
    }
    if (w->style & WSTYLE_VSCROLL) {
        const int r = TrackVScrollBar(window, message, hitCode, x, y);
        if (r == -1) s.pressedPart = s.currentPart = 0;
        if (r != 0) return;
    }
    switch (message) {
        case WMSG_NC_LBUTTON_DOWN:
            if (hitCode == HIT_MENU_BAR) {
                const int item = MenuServices().hit_test_menu_bar(window, x, y);
                if (item >= 0) MenuServices().track_menu_bar(window, item);
            } else if (hitCode > 0 && hitCode < 32) {
                s.pressedPart = s.currentPart = hitCode;
            }
            UpdateSoftKeyboardTarget(window, 0, 0);
            break;
        case WMSG_NC_LBUTTON_UP:
            HideClipBox();
            // A click counts when press and release hit the same part: pressing the close button
            // and letting go on the caption closes nothing. The record is cleared below in both
            // cases.
            if (s.pressedPart && hitCode == s.pressedPart) {
                switch (hitCode) {
                    case HIT_ICON:
                        OpenSystemMenu(window, x, y);
                        break;
                    case HIT_CLOSE_BUTTON:
                        SendNotifyMessage(window, WMSG_CLOSE, 0, 0);
                        break;
                    case HIT_MAX_BUTTON:
                        SendNotifyMessage(window, WMSG_MAXIMIZE, 0, 0);
                        break;
                    case HIT_MIN_BUTTON:
                        SendNotifyMessage(window, WMSG_MINIMIZE, 0, 0);
                        break;
                    default:
                        break;
                }
            }
            s.pressedPart = s.currentPart = 0;
            break;
        case WMSG_NC_LBUTTON_DBLCLK:
            if (hitCode == HIT_CAPTION && !(w->exStyle & WEXSTYLE_OVER_PREVIEW))
                SendNotifyMessage(window, WMSG_CLOSE, 0, 0);
            break;
        case WMSG_NC_MOUSE_MOVE:
            // HIT_OUT says the pointer has left the window, so the hovered child is told and
            // forgotten. For a window on another display the child is forgotten without a message.
            if (w->hoverChild && hitCode == HIT_OUT) {
                const HWND hover = HandleOf(w->hoverChild);
                if (IsWindowOnCurrentDisplay(window)) {
                    const HWND tip = g_serviceWindows.bubbleTip;
                    if (tip != HWND_INVALID) {
                        const HWND shown =
                            static_cast<HWND>(SendMessage(tip, WMSG_BUBBLE_TIP_TARGET, 0, 0));
                        // The tip window is shared, so it is hidden just when it shows a tip for
                        // this window or for the child being left.
                        if (shown == window || shown == hover)
                            SendNotifyMessage(tip, WMSG_BUBBLE_TIP_HIDE, 0, 0);
                    }
                    if (!IsSoftKeyboardVisible()) PostMessage(hover, WMSG_MOUSE_HOVER, 0, 0);
                    PostMessage(hover, WMSG_NC_MOUSE_MOVE, HIT_OUT, Point(x, y));
                }
                w->hoverChild = nullptr;
            }
            // While a part is pressed its tracking replaces the cursor update, so the cursor does
            // not change until the button is released.
            if (s.pressedPart)
                s.currentPart = hitCode;
            else if (hitCode != HIT_CLIENT)
                PostMessage(window, WMSG_NC_SET_CURSOR, static_cast<WPARAM>(hitCode), Point(x, y));
            break;
        case WMSG_NC_RBUTTON_UP:
            if (hitCode == HIT_CAPTION) OpenSystemMenu(window, x, y);
            break;
        default:
            break;
    }
}

void ResetHoverTracking(HWND window) {
    const HWND captured = g_mouseState.capturedChild;
    const bool mainOfCaptured = captured && IsValidWindowHandle(captured) &&
                                HandleOf(WindowFromHandle(captured)->mainWindow) == window;
    // A non-zero window must be the captured child or that child's main window; otherwise the
    // capture belongs to someone else and stays.
    if (window != 0 && window != captured && !mainOfCaptured) return;
    // The desktop's capture is released first, then the local record. The move posted at the end,
    // at the pointer's present position, makes the desktop look again at what lies there, so hover
    // and cursor are right without waiting for a real move.
    SendMessage(__ov_hwnd_desktop, WMSG_SET_CAPTURE, 0, 0);
    ForgetCapturedChild();
    POINT p = {0, 0};
    GetCursorPos(&p);
    PostMessage(__ov_hwnd_desktop, WMSG_MOUSE_MOVE, 0, Point(p.x, p.y));
}

extern "C" HWND GetWindowUnderCursor(void) {
    POINT p = {0, 0};
    GetCursorPos(&p);
    HWND window = MainWindowAt(p.x, p.y);
    if (!window) return 0;
    // Goes down one level per round. The point is converted afresh from the screen position each
    // time, as every level has its own client origin, and the last window without a child at that
    // point is the answer. Disabled children count too.
    for (;;) {
        int x = p.x, y = p.y, code = 0;
        ScreenToClient(window, &x, &y);
        const HWND child = GetChildAtPoint(window, x, y, &code);
        if (!child) return window;
        window = child;
    }
}
