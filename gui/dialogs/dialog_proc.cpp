// The dialog default procedure: controls from the template, Esc, Tab and
// arrow navigation, the Cancel control, the default push button.
#include <strings.h>

#include "gui/dialogs/dialogs.h"
#include "ov/control.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "ov/keyboard.h"

namespace {

// Builds a dialog's template controls, turns Esc and the step keys into closing and focus moves,
// and looks after the default push button. Messages enter at DialogDefaultProc; a case that
// settles one returns, and the rest go on to PassOn. Esc does not end the dialog directly:
// HandleKey sends the dialog a command or close message, so the dialog's own procedure gets the
// first say. The default button is not stored here but found again from the children's dialog
// codes.
constexpr DWORD kDefPushStyle = 0x1;

// An entry in slot 0 of __ov_def_proc takes the place of MainWindowDefaultProc.
LRESULT PassOn(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    WNDPROC main = __ov_def_proc[0] ? __ov_def_proc[0] : MainWindowDefaultProc;
    return main(dialog, message, wParam, lParam);
}

bool IsPropertySheet(HWND control) {
    const char* name = GetClassName(control);
    return name && strcasecmp(name, "propsheet") == 0;
}

// The Cancel control when it can be pressed.
bool CancelUsable(HWND dialog) {
    const HWND cancel = GetDlgItem(dialog, DIALOG_ID_CANCEL);
    return IsWindow(cancel) && IsWindowEnabled(cancel) && IsWindowVisible(cancel);
}

void MoveFocus(HWND dialog, HWND focus, bool previous) {
    const HWND next = GetNextDlgGroupItem(dialog, focus, previous);
    // A focus of 0 also stops here, since DialogCodeOf sets every bit for it, the static one
    // included. The step keys thus do nothing until some child has the focus.
    if (next == focus || !IsWindow(next) || (DialogCodeOf(focus) & DLG_CODE_STATIC)) return;
    SendMessage(next, WMSG_FOCUS_CHANGED, 1, 0);
    SetFocusChild(next);
}

// True when the key was handled here.
bool HandleKey(HWND dialog, int key) {
    const HWND focus = GetFocusChild(dialog);
    // Without the IsWindow test a missing focus would seem to want all keys, and Esc would no
    // longer close the dialog. A control that does want them keeps Esc and Tab as well as the
    // arrows.
    if (IsWindow(focus) &&
        (IsPropertySheet(focus) ||
         (DialogCodeOf(focus) & (DLG_CODE_WANT_ARROWS | DLG_CODE_WANT_ALL_KEYS))))
        return false;
    switch (key) {
        case SCANCODE_ESCAPE:
            SetMsgBoxState(0);
            if (IsWindow(GetDlgItem(dialog, DIALOG_ID_CANCEL)))
                SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
            else
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
            return true;
        case SCANCODE_TAB:
            // Counts as handled without a focus move, so PassOn does not see the key.
            return true;
        case SCANCODE_CURSORBLOCKUP:
        case SCANCODE_CURSORBLOCKLEFT:
        case SCANCODE_NVR_STEP_PREVIOUS:
            MoveFocus(dialog, focus, true);
            return true;
        case SCANCODE_CURSORBLOCKRIGHT:
        case SCANCODE_CURSORBLOCKDOWN:
        case SCANCODE_NVR_STEP_NEXT:
            MoveFocus(dialog, focus, false);
            return true;
        default:
            return false;
    }
}

// Moves the default-push style to a push button; the old default, or -1 when
// id names no push button.
LRESULT SetDefaultId(HWND dialog, WPARAM id) {
    const HWND wanted = GetDlgItem(dialog, static_cast<intptr_t>(id));
    // Checked before the old default is touched, so a bad id leaves the current default in place.
    if (!IsWindow(wanted) || !(DialogCodeOf(wanted) & DLG_CODE_PUSH)) return -1;
    const HWND old = GetDlgDefPushButton(dialog);
    if (IsWindow(old)) {
        // Removing comes before adding, so a button that is already the default still ends up with
        // the style.
        ExcludeWindowStyle(old, kDefPushStyle);
        InvalidateRect(old, nullptr, TRUE);
    }
    IncludeWindowStyle(wanted, kDefPushStyle);
    InvalidateRect(wanted, nullptr, TRUE);
    // The result is the old button's handle, while WMSG_GET_DEF_ID answers with an id.
    return static_cast<LRESULT>(IsWindow(old) ? old : 0);
}

} // namespace

extern "C" LRESULT DialogDefaultProc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_CREATE: {
            const DialogTemplate* t = TemplateOfCreate(lParam);
            if (!t) break;
            if (!CreateTemplateControls(dialog, t, true)) {
                // Controls made before the failing one are removed again, so no half-built dialog
                // is left.
                DestroyAllControls(dialog);
                return -1;
            }
            return 0;
        }
        case WMSG_KEY_DOWN:
            if (HandleKey(dialog, static_cast<int> LOWORD(wParam))) return 0;
            break;
        case WMSG_CLOSE:
            if (CancelUsable(dialog)) EndDialog(dialog, static_cast<int>(DIALOG_ID_CANCEL));
            // Answered even when nothing was closed: without a usable Cancel control the dialog
            // stays open.
            return 0;
        case WMSG_COMMAND:
            // The whole wParam is compared, so a command with a notification code in its upper
            // bits does not match.
            if (wParam == static_cast<WPARAM>(DIALOG_ID_CANCEL) && CancelUsable(dialog))
                EndDialog(dialog, static_cast<int>(DIALOG_ID_CANCEL));
            break;
        case WMSG_GET_DEF_ID: {
            const HWND def = GetDlgDefPushButton(dialog);
            return IsWindow(def) ? GetDlgCtrlID(def) : 0;
        }
        case WMSG_SET_DEF_ID: {
            const LRESULT old = SetDefaultId(dialog, wParam);
            // 0 is a success with no earlier default; only -1 goes on to PassOn.
            if (old >= 0) return old;
            break;
        }
        case WMSG_IS_DIALOG:
            return 1;
        default:
            break;
    }
    return PassOn(dialog, message, wParam, lParam);
}
