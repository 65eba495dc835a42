// The default procedures of pages and containers: the keys a page handles for
// its controls, the default push button, and the destruction of its controls
// and of the state its class made for it.
#include "gui/controls/common/control_class.h"
#include "ov/control.h"
#include "ov/dialog.h"
#include "ov/gui.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr DWORD kDefPushStyle = 0x1;
// What a page reads as the dialog code when no control has the focus.
constexpr DWORD kNoFocusCode = 0xFFFFFFFFu;

enum class Owner { kPage, kContainer };

DWORD DlgCodeOf(HWND control) {
    if (!IsWindow(control)) return kNoFocusCode;
    return static_cast<DWORD>(SendMessage(control, WMSG_GET_DLG_CODE, 0, 0));
}

// The main window two levels up, or the menu frame hosting it.
HWND EscTarget(HWND page) {
    HWND target = GetParent(GetParent(page));
    if (!IsMainWindow(target)) return 0;
    const HWND host = GetHosting(target);
    if (IsMainWindow(host) && (GetWindowExStyle(host) & WEXSTYLE_MENU_FRAME)) target = host;
    return target;
}

void Cancel(HWND target, Owner owner) {
    if (owner == Owner::kContainer || IsWindow(GetDlgItem(target, DIALOG_ID_CANCEL)))
        SendMessage(target, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
    else
        SendMessage(target, WMSG_CLOSE, 0, 0);
}

void MoveInGroup(HWND window, HWND focus, DWORD code, bool previous) {
    const HWND next = GetNextDlgGroupItem(window, focus, previous);
    if (IsWindow(next) && next != focus && !(code & DLG_CODE_STATIC)) SetFocusChild(next);
}

// True when the key was handled here.
bool HandleKey(HWND window, int key, Owner owner) {
    const HWND focus = GetFocusChild(window);
    const DWORD code = DlgCodeOf(focus);
    // Without a focused control the all-bits code only steers the checks below.
    if (IsWindow(focus) && (code & (DLG_CODE_WANT_ARROWS | DLG_CODE_WANT_ALL_KEYS))) return false;
    switch (key) {
        case SCANCODE_ESCAPE: {
            const HWND target = owner == Owner::kPage ? EscTarget(window) : window;
            if (target) Cancel(target, owner);
            return true;
        }
        case SCANCODE_TAB:
            return true;
        case SCANCODE_ENTER: {
            if (code & DLG_CODE_PUSH) return false;
            const HWND def = GetDlgDefPushButton(window);
            if (!IsWindow(def)) return false;
            SendMessage(window, WMSG_COMMAND, LOWORD(GetDlgCtrlID(def)), 0);
            return true;
        }
        case SCANCODE_CURSORBLOCKUP:
        case SCANCODE_CURSORBLOCKLEFT:
            MoveInGroup(window, focus, code, true);
            return true;
        case SCANCODE_CURSORBLOCKRIGHT:
        case SCANCODE_CURSORBLOCKDOWN:
            MoveInGroup(window, focus, code, false);
            return true;
        default:
            return false;
    }
}

// The window whose class procedure is being handed WMSG_DESTROY on this
// thread, so that a class procedure that itself ends in the page procedure
// does not come back here.
thread_local HWND g_destroyingThroughClass = HWND_NULL;

// A page is a control of a registered class (a "static" for the pages of a
// property sheet) whose procedure was replaced by a page procedure. The class
// procedure made the control's state at creation and is the one that frees
// it, so WMSG_DESTROY goes on to it rather than straight to the default
// procedure; the class procedure then passes it on itself.
LRESULT DestroyThroughClass(HWND window, WPARAM wParam, LPARAM lParam) {
    WindowClassInfo info{};
    info.spClassName = GetClassName(window);
    info.opMask = WCI_PROC;
    const bool chain = info.spClassName && g_destroyingThroughClass != window &&
                       GetWindowClassInfo(&info) && info.WinProc &&
                       info.WinProc != GetWindowCallbackProc(window);
    if (!chain) return PassOn(window, WMSG_DESTROY, wParam, lParam);
    const HWND outer = g_destroyingThroughClass;
    g_destroyingThroughClass = window;
    const LRESULT result = info.WinProc(window, WMSG_DESTROY, wParam, lParam);
    g_destroyingThroughClass = outer;
    return result;
}

// Moves the default-push style to a push button; the old default or 0.
LRESULT SetDefaultId(HWND window, WPARAM id) {
    const HWND wanted = GetDlgItem(window, static_cast<intptr_t>(id));
    if (!IsWindow(wanted) || !(DlgCodeOf(wanted) & DLG_CODE_PUSH)) return -1;
    const HWND old = GetDlgDefPushButton(window);
    if (IsWindow(old) && old != wanted) {
        ExcludeWindowStyle(old, kDefPushStyle);
        InvalidateRect(old, nullptr, TRUE);
    }
    IncludeWindowStyle(wanted, kDefPushStyle);
    InvalidateRect(wanted, nullptr, TRUE);
    return static_cast<LRESULT>(IsWindow(old) ? old : 0);
}

LRESULT PageLike(HWND window, int message, WPARAM wParam, LPARAM lParam, Owner owner) {
    if (!IsWindow(window)) return PassOn(window, message, wParam, lParam);
    switch (message) {
        case WMSG_KEY_DOWN:
            if (HandleKey(window, static_cast<int> LOWORD(wParam), owner)) return 0;
            break;
        case WMSG_DESTROY:
            // The page's controls go first, each once (the window manager
            // finds none left after this).
            DestroyAllControls(window);
            return DestroyThroughClass(window, wParam, lParam);
        case WMSG_PAINT:
            if (owner == Owner::kPage) {
                EndPaint(window, BeginPaint(window));
                return 0;
            }
            break;
        case WMSG_GET_DEF_ID: {
            const HWND def = GetDlgDefPushButton(window);
            return IsWindow(def) ? GetDlgCtrlID(def) : 0;
        }
        case WMSG_SET_DEF_ID: {
            const LRESULT old = SetDefaultId(window, wParam);
            if (old >= 0) return old;
            break;
        }
        default:
            break;
    }
    return PassOn(window, message, wParam, lParam);
}

} // namespace

extern "C" LRESULT DefaultPageProc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return PageLike(page, message, wParam, lParam, Owner::kPage);
}

extern "C" LRESULT ContainerKeyProc(HWND container, int message, WPARAM wParam, LPARAM lParam) {
    return PageLike(container, message, wParam, lParam, Owner::kContainer);
}
