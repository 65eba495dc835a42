// Input routing on the desktop thread: language switch, output-switch key,
// soft keyboard, popup menus and dragging see the input first; keys then go
// to the active main window of the current display, mouse messages to the
// capture window, the window holding a button, or the window under the pointer.
#include "gui/kernel/input_routing.h"

#include <atomic>

#include "gui/kernel/app_services.h"
#include "gui/kernel/cursor_internal.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/popup_stack.h"
#include "gui/kernel/window_drag.h"
#include "gui/kernel/scrollbar.h"
#include "gui/kernel/window_manager_services.h"
#include "ov/preview.h"
#include "ov/input.h"
#include "ov/rect.h"
#include "gui/kernel/default_proc.h"
#include "ov/resource.h"
#include "ov/keyboard.h"

namespace {

// Repeated downs of a held key count as presses here too, since RunOutputSwitch runs for each
// key-down message.
constexpr int kDebouncePresses = 5;

// Desktop thread only.
struct RoutingState {
    // Set by an Alt press and cleared by the Alt release, or earlier by another key's release that
    // was turned into a system key message.
    bool altHeld = false;
    // Set by Alt+Esc. Until Alt is released it swallows the releases of other keys, and then the
    // Alt release itself.
    bool altEscape = false;
    // A switch has been asked for and not yet retried. RouteMouseMessage drops mouse input while
    // this and OutputSwitchPending are both set.
    bool outputSwitchRequested = false;
    int debounce = 0;
    // The key held last, the window its press went to and whether the key
    // message being routed is a repeat of that press (or its release).
    WPARAM heldKey = 0;
    // Zero means that no window was noted for the press, and HeldForAnotherWindow then blocks
    // nothing.
    HWND heldTarget = 0;
    bool ofHeldPress = false;
} g_route;

// Read and written by other threads too.
std::atomic<int> g_outputKeyLatch{0};
std::atomic<int> g_cursorOverride{0};
std::atomic<int> g_powerKeyDown{0};

HWND Desktop() {
    return __ov_hwnd_desktop;
}

bool Shown(HWND h) {
    return IsValidWindowHandle(h) && IsVisibleWindow(WindowFromHandle(h));
}

bool Disabled(HWND h) {
    return IsValidWindowHandle(h) && (WindowFromHandle(h)->style & WSTYLE_DISABLED);
}

bool IsRecorderKey(WPARAM code) {
    return (code >= SCANCODE_NVR_DIGIT_FIRST && code <= SCANCODE_NVR_DIGIT_LAST) ||
           code == SCANCODE_NVR_OUTPUT || code == SCANCODE_NVR_OUTPUT_HOLD ||
           (code >= SCANCODE_NVR_PAD_DIGIT_FIRST && code <= SCANCODE_NVR_PAD_DIGIT_LAST);
}

// Calls through a copy, so the function and its window stay a pair even if the hook is replaced
// while it runs. With no hook set the answer is 0, which lets the key go on.
int CallKeyHook(HWND target, int message, WPARAM wParam, LPARAM lParam) {
    const MsgHook hook = g_keyHook;
    return hook.hook ? hook.hook(hook.window, target, message, wParam, lParam) : 0;
}

int CallMouseHook(HWND target, int message, WPARAM wParam, LPARAM lParam) {
    const MsgHook hook = g_mouseHook;
    return hook.hook ? hook.hook(hook.window, target, message, wParam, lParam) : 0;
}

// Routing already runs on the desktop thread, so the desktop's procedure is called directly to
// hide the window. The box itself is told afterwards.
void HideClipBox() {
    const HWND box = g_serviceWindows.clipBox;
    if (!Shown(box)) return;
    DesktopWindowProc(Desktop(), WMSG_HIDE_MAIN_WINDOW, box, 0);
    SendNotifyMessage(box, WMSG_CLIPBOX_HIDE, 0, 0);
}

// Ctrl+Alt+Backspace: the program ends the way it ends when its main window
// is closed, so every thread finishes its work before the toolkit goes.
void EndProgramInOrder() {
    const HWND live = GetPreviewWindow(MainDisplayIndex);
    if (IsValidWindowHandle(live) && !IsDesktopHandle(live)) PostMessage(live, WMSG_CLOSE, 0, 0);
}

// The output switch of the key's down with two outputs: 1 lets the key go on.
int RunOutputSwitch() {
    // Returning 0 here still uses up the key: FilterKey lets it go on only when the answer is 1.
    if (!OutputSwitchReady || !OutputSwitchAllowed || DisplayReadyFlag.load() != 1 ||
        IsSpareServiceWindowVisible())
        return 0;
    // The press that makes a request leaves the count at 0. The next five downs raise it from 1 to
    // 5 and are dropped, and the one after them finds 5 and tries the switch again.
    if (g_route.outputSwitchRequested && g_route.debounce < kDebouncePresses) {
        g_route.debounce++;
        return 0;
    }
    g_route.debounce = 0;
    g_route.outputSwitchRequested = false;
    const int display = CurrentDisplayIndex;
    if (AppServices().get_preview_mode(display) != PREVIEW_MODE_SELECTING) CloseOpenMessageBox();
    const HWND closing = AppServices().get_output_switch_close_window(display);
    // A window that has to close first is told to, and the request goes to the preview window
    // instead of the active one. HWND_INVALID means nothing stands in the way.
    if (closing != HWND_INVALID) {
        PostMessage(closing, WMSG_CLOSE, 0, CLOSE_ALL_CODE);
        g_route.outputSwitchRequested = true;
        PostMessage(GetPreviewWindow(display), WMSG_OUTPUT_SWITCH_REQUEST, 0, 0);
        return 0;
    }
    if (AppServices().get_preview_mode(display) == PREVIEW_MODE_SELECTING) return 1;
    CloseTrackedPopupMenus();
    PostMessage(GetActiveMainWindow(display), WMSG_OUTPUT_SWITCH_REQUEST, 0, 0);
    g_route.outputSwitchRequested = true;
    return 0;
}

// Notes whether the key message continues the press of the key held last:
// a repeated down, the long-press messages, the release.
void TrackHeldKey(int m, WPARAM w) {
    // Only one key is followed. If A is held and B goes down, B replaces it, and the later release
    // of A no longer counts as part of a held press.
    RoutingState& r = g_route;
    switch (m) {
        case WMSG_KEY_DOWN:
            r.ofHeldPress = r.heldKey == w;
            if (!r.ofHeldPress) {
                r.heldKey = w;
                // The window is not known yet: HeldForAnotherWindow fills it in if the press gets
                // as far as DeliverKey. A press that a menu or the soft keyboard takes leaves it
                // at 0.
                r.heldTarget = 0;
            }
            return;
        case WMSG_KEY_LONG_PRESS:
        case WMSG_KEY_ALWAYS_PRESS:
            r.ofHeldPress = r.heldKey == w;
            return;
        case WMSG_KEY_UP:
            r.ofHeldPress = r.heldKey == w;
            // heldTarget stays set, because this same release is still to be compared with it in
            // HeldForAnotherWindow.
            if (r.ofHeldPress) r.heldKey = 0;
            return;
        default:
            r.ofHeldPress = false;
            return;
    }
}

// A held key belongs to the window its press went to: when the press closed
// that window (a message box shut by Esc), its repeats and its release do
// not act on the window that is active now.
bool HeldForAnotherWindow(HWND active, int m) {
    RoutingState& r = g_route;
    // Only a plain first key-down notes the window. A press turned into WMSG_SYS_KEY_DOWN arrives
    // with another number, so its target stays 0 and its repeats are not held back.
    if (m == WMSG_KEY_DOWN && !r.ofHeldPress) {
        r.heldTarget = active;
        return false;
    }
    // For example, Esc goes down in a message box and closes it. The release still has the box as
    // heldTarget while the window behind is active, so the release is dropped.
    return r.ofHeldPress && r.heldTarget && r.heldTarget != active;
}

int FilterKey(int m, WPARAM w, LPARAM l) {
    // Must come before every return below, or a key swallowed by the language switch, a menu or a
    // drag would leave the held-key state out of step.
    TrackHeldKey(m, w);
    if (GetLangSwitchState()) return 0;
    const ServiceWindows& s = g_serviceWindows;
    if (s.softKeyboard && Shown(s.softKeyboard) && w == SCANCODE_NVR_SOFT_KEYBOARD)
        HideVisibleSoftKeyboard();
    HideClipBox();
    // The output key's release is dropped, since its down does all the work. Its long-press
    // messages are not caught here and continue below.
    if (w == SCANCODE_NVR_OUTPUT) {
        if (m == WMSG_KEY_UP) return 0;
        if (m == WMSG_KEY_DOWN) {
            // With two outputs and the main one present the key starts the switch. Otherwise it
            // only sets the latch, which is read through GetOutputKeyLatch. In selecting mode the
            // key goes on to the windows in both cases.
            if (HasTwoGuiOutputs() && HasMainOutput() == 1) {
                if (RunOutputSwitch() != 1) return 0;
            } else if (AppServices().get_preview_mode(CurrentDisplayIndex) !=
                       PREVIEW_MODE_SELECTING) {
                g_outputKeyLatch = 1;
                return 0;
            }
        }
    }
    // With only the auxiliary output, the first key outside the recorder's own set drops the
    // latch. Digits and the output keys leave it standing.
    if (m == WMSG_KEY_DOWN && !HasMainOutput() && DeviceServices().aux_output_count() == 1 &&
        g_outputKeyLatch && !IsRecorderKey(w))
        g_outputKeyLatch = 0;
    // Characters go straight to the active window, past the drag, the menus, the soft keyboard and
    // the key hook. With no active window they take the normal path.
    if (m == WMSG_CHAR) {
        const HWND active = GetActiveMainWindow(CurrentDisplayIndex);
        if (active) {
            PostMessage(active, m, w, l);
            return 0;
        }
    }
    // Keys have no position, so the drag code is given 0, 0 along with the message.
    if (TrackDragInput(m, 0, 0)) return 0;
    if (w == SCANCODE_NVR_POWER && (m == WMSG_KEY_DOWN || m == WMSG_KEY_UP)) return 0;
    if (IsPopupMenuTracked()) {
        // A non-zero answer means the menu did not want the key, and it is routed as usual.
        // Otherwise the hook is still told, with the desktop as target, but its answer changes
        // nothing.
        if (PopupMenuTrackInput(m, w, l)) return RouteKeyMessage(m, w, l);
        CallKeyHook(Desktop(), m, w, l);
        return 0;
    }
    return RouteKeyMessage(m, w, l);
}

int FilterMouse(int m, WPARAM w, LPARAM l) {
    // The cast to 16 bits keeps the sign: a low word of 0xFFFB becomes -5, not 65531, for a
    // pointer left of the origin.
    const int x = static_cast<int16_t>(LOWORD(l));
    const int y = static_cast<int16_t>(HIWORD(l));
    // The drag comes before the language-switch test here, the reverse of the order in FilterKey,
    // so a running drag still gets its moves and its release during a switch.
    if (TrackDragInput(m, x, y)) return 0;
    if (GetLangSwitchState()) return 0;
    if (IsPopupMenuTracked()) {
        // The menu gets the coordinates unpacked into the two parameters. The button and key state
        // in w is not passed to it.
        if (PopupMenuTrackInput(m, WPARAM(x), LPARAM(y))) return RouteMouseMessage(m, w, x, y);
        CallMouseHook(Desktop(), m, w, LPARAM(MAKELONG(x, y)));
        return 0;
    }
    return RouteMouseMessage(m, w, x, y);
}

void DeliverKey(HWND active, int m, WPARAM w, LPARAM l) {
    // Tested before the hook, so the hook does not see stale repeats either, and a first press is
    // noted even when the hook then swallows it.
    if (HeldForAnotherWindow(active, m)) return;
    if (!active) {
        CallKeyHook(Desktop(), m, w, l);
        return;
    }
    // Any non-zero answer swallows a key, whereas RouteMouseMessage gives up a mouse message only
    // for exactly 1.
    if (CallKeyHook(active, m, w, l)) return;
    if (Disabled(active)) {
        DialogServices().message_beep();
        return;
    }
    PostMessage(active, m, w, l);
}

// A window that is in no list counts as first, so MouseButtonDown does not try to raise it. The
// handle must be valid, as its record is read unchecked.
bool IsFirstInItsList(HWND h) {
    const ZOrderInfo* list = ListHoldingWindow(WindowFromHandle(h));
    return !list || (list->first && list->first->window == h);
}

void ShowDefaultCursor() {
    if (const HCURSOR cursor = GetDefaultCursor()) SetCursorEx(cursor, FALSE);
}

void MouseButtonDown(int m, WPARAM s, LPARAM p, HWND target, bool layeredHit) {
    DesktopInputState& in = g_inputState;
    // Left is bit 1 and right is bit 2. The same bits are used in buttonsHeld by the release and
    // double-click handlers.
    const uint32_t bit = m == WMSG_LBUTTON_DOWN ? 1 : 2;
    // Windows found under the pointer and button owners get the message number shifted by this
    // offset, while a capture window gets the unshifted number with KS_CAPTURED.
    const int dm = m + WMSG_DESKTOP_MOUSE_OFFSET;
    // While one button is held, the second goes to the same window wherever the pointer is. Left
    // and then right make buttonsHeld 1 | 2 = 3.
    if (in.mouseOwner) {
        PostMessage(in.mouseOwner, dm, s, p);
        in.buttonsHeld |= bit;
        return;
    }
    // A click that hits no window takes the activation away and records no owner, so its release
    // is routed afresh in MouseButtonUp.
    if (!target) {
        ActivateMainWindow(0, false);
        PostMessage(Desktop(), dm, s, p);
        in.mouseOwner = 0;
        in.buttonsHeld = 0;
        return;
    }
    CloseTrackedPopupMenus();
    // Checked after the menus are closed, so a click on a disabled window still shuts an open
    // menu. No owner is recorded, and the window is neither raised nor activated.
    if (Disabled(target)) {
        DialogServices().message_beep();
        return;
    }
    // When the click hit a control listed on its own, its main window gets the message below but
    // keeps its place and its activation state.
    if (!layeredHit) {
        // Raising may activate it already: "active before" means before the click.
        const bool wasActive = GetActiveMainWindow(CurrentDisplayIndex) == target;
        WindowRecord* t = WindowFromHandle(target);
        if (!IsFirstInItsList(target) &&
            !(t->exStyle & (WEXSTYLE_OVER_PREVIEW | WEXSTYLE_MENU_FRAME)))
            RaiseWindow(t, 1, p);
        ActivateMainWindow(target, false);
        if (!wasActive) SendNotifyMessage(target, WMSG_MOUSE_ACTIVATE, 0, 0);
    }
    PostMessage(target, dm, s, p);
    in.mouseOwner = target;
    in.buttonsHeld = bit;
}

void MouseButtonUp(int m, WPARAM s, LPARAM p, HWND target) {
    DesktopInputState& in = g_inputState;
    const uint32_t bit = m == WMSG_LBUTTON_UP ? 1 : 2;
    // The up of the other button than the one held alone.
    if ((in.buttonsHeld == 1 && m == WMSG_RBUTTON_UP) ||
        (in.buttonsHeld == 2 && m == WMSG_LBUTTON_UP))
        return;
    const int dm = m + WMSG_DESKTOP_MOUSE_OFFSET;
    // With both buttons held (3), a left release leaves 3 & ~1 = 2 and the owner stays. The right
    // release then leaves 0 and frees it.
    if (in.mouseOwner) {
        PostMessage(in.mouseOwner, dm, s, p);
        in.buttonsHeld &= ~bit;
        if (!(in.buttonsHeld & 0xF)) {
            in.mouseOwner = 0;
            in.buttonsHeld = 0;
        }
        return;
    }
    if (!target) {
        PostMessage(Desktop(), dm, s, p);
        return;
    }
    // A right release without an owner goes to the main display's active window, not to the one
    // under the pointer, and is marked as captured. A left release over a window is dropped.
    if (m == WMSG_RBUTTON_UP) {
        const HWND active = GetActiveMainWindow(MainDisplayIndex);
        if (IsValidWindowHandle(active) &&
            !(WindowFromHandle(active)->exStyle & WEXSTYLE_OVER_PREVIEW))
            PostMessage(active, WMSG_RBUTTON_UP, s | KS_CAPTURED, p);
    }
}

// A double click stands in for the second button-down, so it takes ownership in the same way and
// the following release ends it. It does not raise, activate or close menus.
void MouseDoubleClick(int m, WPARAM s, LPARAM p, HWND target) {
    DesktopInputState& in = g_inputState;
    const uint32_t bit = m == WMSG_LBUTTON_DBLCLK ? 1 : 2;
    const int dm = m + WMSG_DESKTOP_MOUSE_OFFSET;
    if (in.mouseOwner) {
        PostMessage(in.mouseOwner, dm, s, p);
        in.buttonsHeld |= bit;
        return;
    }
    if (!target) {
        PostMessage(Desktop(), dm, s, p);
        in.mouseOwner = 0;
        in.buttonsHeld = 0;
        return;
    }
    if (Disabled(target)) {
        DialogServices().message_beep();
        return;
    }
    PostMessage(target, dm, s, p);
    in.mouseOwner = target;
    in.buttonsHeld = bit;
}

void MouseMove(WPARAM s, LPARAM p, HWND target) {
    DesktopInputState& in = g_inputState;
    const int dm = WMSG_MOUSE_MOVE + WMSG_DESKTOP_MOUSE_OFFSET;
    // The owner gets every move until the buttons are released. Hover is left untouched meanwhile,
    // so other windows see no enter or leave during a drag.
    if (in.mouseOwner) {
        PostMessage(in.mouseOwner, dm, s, p);
        return;
    }
    if (target != in.hover) {
        const HWND old = in.hover;
        // The old window may have been destroyed since the last move, so its handle is checked
        // before it is told that the pointer left.
        if (IsValidWindowHandle(old)) {
            PostMessage(old, WMSG_MOUSE_HOVER, 0, LPARAM(target));
            PostMessage(old, WMSG_NC_MOUSE_MOVE, 1, p);
        }
        // In the hover message wParam is 1 for entering and 0 for leaving, and lParam carries the
        // window on the other side of the change.
        if (target)
            PostMessage(target, WMSG_MOUSE_HOVER, 1, LPARAM(old));
        else
            SetCursorEx(GetSystemCursor(0), FALSE);
        in.hover = target;
    }
    // A disabled window still takes part in the hover change above, but gets no move and shows the
    // default cursor.
    if (target && Disabled(target))
        ShowDefaultCursor();
    else
        PostMessage(target ? target : Desktop(), dm, s, p);
}

void MouseWheel(int m, WPARAM s, LPARAM p, HWND target) {
    DesktopInputState& in = g_inputState;
    const int dm = m + WMSG_DESKTOP_MOUSE_OFFSET;
    if (in.mouseOwner) {
        PostMessage(in.mouseOwner, dm, s, p);
        return;
    }
    in.hover = target;
    if (target && Disabled(target)) {
        ShowDefaultCursor();
        DialogServices().message_beep();
        return;
    }
    PostMessage(target ? target : Desktop(), dm, s, p);
}

// These messages clear the output-key latch and hide the bubble tip in RouteMouseMessage. Moves
// and double clicks do neither.
bool IsButtonMessage(int m) {
    switch (m) {
        case WMSG_LBUTTON_DOWN:
        case WMSG_LBUTTON_UP:
        case WMSG_RBUTTON_DOWN:
        case WMSG_RBUTTON_UP:
        case WMSG_WHEEL_A:
        case WMSG_WHEEL_B:
            return true;
        default:
            return false;
    }
}

} // namespace

// Messages outside both ranges are left alone. The answer is 0 in every case, as both filters and
// both routers end in 0, so it does not tell whether a message was used.
int RouteDesktopInput(int message, WPARAM wParam, LPARAM lParam) {
    if (message >= WMSG_FIRST_KEY && message <= WMSG_LAST_KEY)
        return FilterKey(message, wParam, lParam);
    if (message >= WMSG_FIRST_MOUSE && message <= WMSG_LAST_MOUSE)
        return FilterMouse(message, wParam, lParam);
    return 0;
}

int RouteKeyMessage(int m, WPARAM w, LPARAM l) {
    const HWND active = GetActiveMainWindow(CurrentDisplayIndex);
    const ServiceWindows& s = g_serviceWindows;
    if (m == WMSG_KEY_DOWN) {
        if (IsValidWindowHandle(s.bubbleTip))
            SendNotifyMessage(s.bubbleTip, WMSG_BUBBLE_TIP_HIDE, 0, 0);
        if (IsValidWindowHandle(s.clipBox)) SendNotifyMessage(s.clipBox, WMSG_CLIPBOX_HIDE, 0, 0);
        // Any key-down with both modifiers set stops here, whichever key it is. Releases are not
        // caught and go through the Alt handling below.
        if ((l & KS_CTRL) && (l & KS_ALT)) {
            if (w == SCANCODE_BACKSPACE) EndProgramInOrder();
            return 0;
        }
    }
    if (w == SCANCODE_LEFTALT || w == SCANCODE_RIGHTALT) {
        if (m == WMSG_KEY_DOWN) {
            g_route.altHeld = true;
            return 0;
        }
        g_route.altHeld = false;
        if (g_route.altEscape) {
            g_route.altEscape = false;
            return 0;
        }
        // An Alt release with no Esc before it reaches the active window as a system key message.
        m = WMSG_SYS_KEY_UP;
    } else if (g_route.altHeld) {
        if (m == WMSG_KEY_DOWN) {
            if (w == SCANCODE_TAB) return 0;
            if (w == SCANCODE_ESCAPE) {
                g_route.altEscape = true;
                // With no active window the Esc is not lost: it drops through to DeliverKey as a
                // plain key-down, which hands it to the hook with the desktop as target.
                if (active) {
                    PostMessage(active, WMSG_CLOSE, 0, 0);
                    return 0;
                }
            } else {
                m = WMSG_SYS_KEY_DOWN;
            }
        } else {
            // After Alt+Esc the Esc release must not reach the window that becomes active once the
            // other closes. Otherwise the release goes out as a system key and ends the Alt state.
            if (g_route.altEscape) return 0;
            m = WMSG_SYS_KEY_UP;
            g_route.altHeld = false;
        }
    } else if (s.softKeyboard && Shown(s.softKeyboard)) {
        // The soft keyboard takes the keys in place of the active window, but only while there is
        // one. The hook sees the soft keyboard as the target and can swallow the key first.
        if (active && !CallKeyHook(s.softKeyboard, m, w, l)) PostMessage(s.softKeyboard, m, w, l);
        return 0;
    }
    DeliverKey(active, m, w, l);
    return 0;
}

int RouteMouseMessage(int m, WPARAM s, int x, int y) {
    const LPARAM p = LPARAM(MAKELONG(x, y));
    // Mouse input is dropped while a requested output switch is under way, before any latch,
    // capture or hover state can change.
    if (g_route.outputSwitchRequested && OutputSwitchPending.load()) return 0;
    if (IsButtonMessage(m)) {
        g_outputKeyLatch = 0;
        const HWND tip = g_serviceWindows.bubbleTip;
        if (Shown(tip)) SendNotifyMessage(tip, WMSG_BUBBLE_TIP_HIDE, 0, 0);
    }
    if (m == WMSG_LBUTTON_UP) {
        // A release anywhere ends a scroll-bar drag, even one that missed the bar.
        ClearScrollBarDragFlag();
        // The exchange reads and clears the flag in one step, so a value set by another thread in
        // between is not lost.
        if (g_cursorOverride.exchange(0)) SetCursorEx(GetSystemCursor(0), FALSE);
    }

    DesktopInputState& in = g_inputState;
    // A capture window that has been destroyed is let go before its record is read below, and the
    // message is then routed by position.
    if (in.capture && !IsValidWindowHandle(in.capture)) SetCaptureWindow(0);
    if (in.capture) {
        const WindowRecord* main = WindowFromHandle(in.capture)->mainWindow;
        // Disabling the main window, as a modal dialog may do, ends a capture inside it. The
        // message that finds this out is used up.
        if (main && (main->style & WSTYLE_DISABLED)) {
            SetCaptureWindow(0);
            return 0;
        }
        // Captured input skips the mouse hook, the button owner and the hover tracking, and keeps
        // the coordinates as they came.
        PostMessage(in.capture, m, s | KS_CAPTURED, p);
        return 0;
    }

    const HWND under = ZOrderWindowAt(x, y);
    if (CallMouseHook(under, m, s, p) == 1) return 0;
    // The z-order may hold controls of their own. The hook above gets the control itself, but from
    // here on its main window is the target, and layeredHit remembers the difference.
    const bool layeredHit = under && WindowFromHandle(under)->kind == kKindControl;
    const HWND target = layeredHit ? HandleOf(WindowFromHandle(under)->mainWindow) : under;
    switch (m) {
        case WMSG_LBUTTON_DOWN:
        case WMSG_RBUTTON_DOWN:
            MouseButtonDown(m, s, p, target, layeredHit);
            break;
        case WMSG_LBUTTON_UP:
        case WMSG_RBUTTON_UP:
            MouseButtonUp(m, s, p, target);
            break;
        case WMSG_LBUTTON_DBLCLK:
        case WMSG_RBUTTON_DBLCLK:
            MouseDoubleClick(m, s, p, target);
            break;
        case WMSG_MOUSE_MOVE:
            MouseMove(s, p, target);
            break;
        case WMSG_WHEEL_A:
        case WMSG_WHEEL_B:
            MouseWheel(m, s, p, target);
            break;
        default:
            break;
    }
    return 0;
}

// The g_route fields are plain, not atomic, so this snapshot belongs on the desktop thread. Only
// the latch may be changed by others.
KeyRoutingState GetKeyRoutingState() {
    return KeyRoutingState{g_route.altHeld, g_route.altEscape, g_outputKeyLatch.load() != 0,
                           g_route.outputSwitchRequested, g_route.debounce};
}

// The power-key flag, the capture, the button owner and the hover window are not touched.
void ResetInputRouting() {
    g_route = RoutingState{};
    g_outputKeyLatch = 0;
    g_cursorOverride = 0;
}

extern "C" int SetPowerKeyDownFlag(int flag) {
    g_powerKeyDown = flag;
    return flag;
}

extern "C" int GetPowerKeyDownFlag(void) {
    return g_powerKeyDown.load();
}

extern "C" int GetOutputKeyLatch(void) {
    return g_outputKeyLatch.load();
}

extern "C" void ClearOutputKeyLatch(void) {
    g_outputKeyLatch = 0;
}

// Any non-zero flag is stored as 1. It lasts until the next left-button release that reaches
// RouteMouseMessage, which also puts the system cursor back.
extern "C" void SetCursorOverrideFlag(int flag) {
    g_cursorOverride = flag ? 1 : 0;
}

extern "C" int GetCursorOverrideFlag(void) {
    return g_cursorOverride.load();
}
