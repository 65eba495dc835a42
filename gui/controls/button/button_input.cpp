// The button's mouse, keys, focus and hover: press and release with the
// mouse captured, the check changes of a completed click and the
// notifications in their order.
#include "gui/controls/button/button_internal.h"
#include "ov/control.h"
#include "ov/gui.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "ov/keyboard.h"

namespace {

// Matches the distance at which PaintBoxKind draws the focus frame around the box.
constexpr int kFocusBoxMargin = 2;

bool IsEnabled(HWND window) {
    return !(GetWindowStyle(window) & WSTYLE_DISABLED);
}

// The capture marks a press in progress, for the mouse and for the keys alike. Press takes it, and
// the release handlers act only while it is held.
bool HoldsCapture(HWND window) {
    return GetCapture() == window;
}

// Enter and space work for every kind; the third key counts only for kinds whose table entry sets
// toggleKey.
bool IsPressKey(HWND window, WPARAM wParam) {
    const int key = static_cast<int> LOWORD(wParam);
    return key == SCANCODE_ENTER || key == SCANCODE_SPACE ||
           (key == SCANCODE_NVR_EDIT && KindInfo(ButtonKind(window)).toggleKey);
}

// Focus changes repaint what they change: the whole control inside an edit
// frame, only the box of an automatic check box, else the face.
void RepaintFocus(HWND window, const ButtonState& s) {
    if (GetWindowStyle(window) & BUTTON_STYLE_EDIT_FRAME) {
        InvalidateRect(window, nullptr, TRUE);
    } else if (ButtonKind(window) == BUTTON_TYPE_AUTO_CHECKBOX) {
        // The box is computed afresh from the current state and widened, so that the focus frame
        // outside it is repainted too.
        RECT box = LayoutButton(window, s).box;
        box.left -= kFocusBoxMargin;
        box.top -= kFocusBoxMargin;
        box.right += kFocusBoxMargin;
        box.bottom += kFocusBoxMargin;
        InvalidateRect(window, &box, FALSE);
    } else {
        InvalidateRect(window, nullptr, FALSE);
    }
}

void Press(HWND window, ButtonState* s, bool repaint) {
    // A second press during the first, such as a repeated key-down, finds the capture held and
    // sends no further notification.
    if (HoldsCapture(window) || !IsEnabled(window)) return;
    SetCapture(window);
    // The state is set before the parent is told, so a handler that asks for it already sees the
    // button pushed.
    s->state |= BUTTON_STATE_PUSHED | BUTTON_STATE_FOCUSED;
    NotifyButton(window, BUTTON_NOTE_PUSHED);
    if (repaint) InvalidateRect(window, nullptr, FALSE);
}

// The point of a release in the parent's coordinates.
POINT ReleasePoint(HWND window, WPARAM wParam, LPARAM lParam) {
    // The casts to 16 bits keep the sign. A release left of the origin may arrive as 0xFFF6 and
    // must become -10, not 65526.
    POINT p{static_cast<int16_t> LOWORD(lParam), static_cast<int16_t>(HIWORD(lParam))};
    // A captured release comes in screen coordinates and is converted to the parent's. Otherwise
    // the point is relative to the button, and its position is added: x = 5 in a button at 100
    // gives 105.
    if (wParam & KS_CAPTURED) {
        ScreenToClient(GetParent(window), &p.x, &p.y);
    } else {
        RECT rc;
        GetWindowRect(window, &rc);
        p.x += rc.left;
        p.y += rc.top;
    }
    return p;
}

LRESULT MouseUp(HWND window, ButtonState* s, WPARAM wParam, LPARAM lParam) {
    // Without the capture there was no press to complete, so the message takes the default path.
    if (!HoldsCapture(window) || !IsEnabled(window))
        return PassOn(window, WMSG_LBUTTON_UP, wParam, lParam);
    ReleaseCapture();
    const POINT p = ReleasePoint(window, wParam, lParam);
    RECT rc;
    GetWindowRect(window, &rc);
    // The right and bottom edges lie outside the button, so neighbours that touch never both claim
    // a point.
    const bool inside = p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
    if (inside) {
        // The check changes before the notifications, so a handler of the click reads the new
        // value.
        AutoChangeCheck(window, s);
        s->state &= ~BUTTON_STATE_PUSHED;
        NotifyButton(window, BUTTON_NOTE_UNPUSHED);
        NotifyButton(window, BUTTON_NOTE_CLICKED);
    } else if (s->state & BUTTON_STATE_PUSHED) {
        s->state &= ~BUTTON_STATE_PUSHED;
        NotifyButton(window, BUTTON_NOTE_UNPUSHED);
    }
    if (ButtonKind(window) != BUTTON_TYPE_IMAGE) InvalidateRect(window, nullptr, FALSE);
    return 0;
}

// The key path clicks first and reports the release after.
LRESULT KeyUp(HWND window, ButtonState* s, WPARAM wParam, LPARAM lParam) {
    // A key-up whose press did not start here, or was cancelled by losing the focus, finds no
    // capture and is passed on.
    if (!IsPressKey(window, wParam) || !HoldsCapture(window))
        return PassOn(window, WMSG_KEY_UP, wParam, lParam);
    s->state &= ~BUTTON_STATE_PUSHED;
    ReleaseCapture();
    UpdateImageTransparency(window);
    InvalidateRect(window, nullptr, FALSE);
    AutoChangeCheck(window, s);
    NotifyButton(window, BUTTON_NOTE_CLICKED);
    NotifyButton(window, BUTTON_NOTE_UNPUSHED);
    return 0;
}

LRESULT Char(HWND window, ButtonState* s, WPARAM wParam, LPARAM lParam) {
    // Characters with anything in the second byte are passed on; otherwise their low byte alone
    // could be mistaken for a plus or minus.
    if (!KindInfo(ButtonKind(window)).plusMinus || (wParam & 0xFF00))
        return PassOn(window, WMSG_CHAR, wParam, lParam);
    const int c = static_cast<int>(wParam & 0xFF);
    // Sets a definite value instead of toggling, so repeating the key changes nothing more. No
    // click is reported from here.
    if (c == '+' || c == '=')
        SendMessage(window, BUTTON_SET_CHECK, BUTTON_CHECKED, 0);
    else if (c == '-')
        SendMessage(window, BUTTON_SET_CHECK, BUTTON_UNCHECKED, 0);
    else
        return PassOn(window, WMSG_CHAR, wParam, lParam);
    return 0;
}

// Also cancels a press in progress: once the capture is gone, the later release is no longer
// treated as a click. The notification goes last, when the state is settled, and repainting is
// left to the caller.
void DropFocus(HWND window, ButtonState* s) {
    s->state &= ~BUTTON_STATE_FOCUSED;
    if (HoldsCapture(window)) ReleaseCapture();
    s->state &= ~BUTTON_STATE_PUSHED;
    NotifyButton(window, BUTTON_NOTE_KILLFOCUS);
}

LRESULT Hover(HWND window, ButtonState* s, WPARAM entered) {
    if (entered) {
        // The bit is set before the focus is requested below, so a focus message that follows
        // finds it set and does not notify a second time.
        if (!(s->state & BUTTON_STATE_FOCUSED)) {
            s->state |= BUTTON_STATE_FOCUSED;
            NotifyButton(window, BUTTON_NOTE_SETFOCUS);
        }
        SetFocusChild(window);
    } else if (s->state & BUTTON_STATE_FOCUSED) {
        DropFocus(window, s);
    }
    // The focus now follows the pointer; the focus messages that follow it
    // only clear this mark.
    s->state |= BUTTON_STATE_HOVER;
    RepaintFocus(window, *s);
    return 0;
}

// A button that already shows the focus (the hover gave it, or its main window
// is activated again) reports nothing new.
LRESULT SetFocus(HWND window, ButtonState* s) {
    if (!(s->state & BUTTON_STATE_FOCUSED)) {
        s->state |= BUTTON_STATE_FOCUSED;
        NotifyButton(window, BUTTON_NOTE_SETFOCUS);
        RepaintFocus(window, *s);
    }
    s->state &= ~BUTTON_STATE_HOVER;
    return 0;
}

LRESULT KillFocus(HWND window, ButtonState* s) {
    // When the pointer leaves, Hover has already dropped the focus and set the hover mark. The
    // focus message after it then only clears the mark, and the parent gets one notification, not
    // two.
    if ((s->state & BUTTON_STATE_FOCUSED) || !(s->state & BUTTON_STATE_HOVER)) {
        if (!(s->state & BUTTON_STATE_FOCUSED) && !(s->state & BUTTON_STATE_PUSHED) &&
            !HoldsCapture(window))
            return 0; // nothing shows the focus: nothing to take away
        DropFocus(window, s);
        RepaintFocus(window, *s);
    } else {
        s->state &= ~BUTTON_STATE_HOVER;
    }
    return 0;
}

} // namespace

// A case that returns has dealt with the message completely; one that breaks still hands it to
// PassOn. Double clicks and hovering do both: they act here and are passed on as well.
LRESULT ButtonInput(HWND window, ButtonState* s, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_LBUTTON_DOWN:
            // Image buttons are not repainted for a mouse press, and MouseUp makes the same
            // exception. The key path repaints every kind.
            Press(window, s, ButtonKind(window) != BUTTON_TYPE_IMAGE);
            return 0;
        case WMSG_LBUTTON_UP:
            return MouseUp(window, s, wParam, lParam);
        case WMSG_LBUTTON_DBLCLK:
            NotifyButton(window, BUTTON_NOTE_DBLCLK);
            break;
        case WMSG_KEY_DOWN:
            if (!IsPressKey(window, wParam)) break;
            Press(window, s, true);
            return 0;
        case WMSG_KEY_UP:
            return KeyUp(window, s, wParam, lParam);
        case WMSG_CHAR:
            return Char(window, s, wParam, lParam);
        case WMSG_SET_FOCUS:
            // A disabled button leaves its focus bits alone and lets the default handling have the
            // message.
            if (!IsEnabled(window)) break;
            return SetFocus(window, s);
        case WMSG_KILL_FOCUS:
            if (!IsEnabled(window)) break;
            return KillFocus(window, s);
        case WMSG_MOUSE_HOVER:
            if (!IsEnabled(window)) break;
            Hover(window, s, wParam);
            break;
        default:
            break;
    }
    return PassOn(window, message, wParam, lParam);
}
