// The ip-address edit's input: the click that picks a field, the keys while
// editing, stepping between fields and what focus does to the fields.
#include <cstring>

#include "gui/controls/ipedit/ipedit_internal.h"
#include "ov/caret.h"
#include "ov/control.h"
#include "ov/ctrl/edit.h"
#include "ov/ime.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/rect.h"

namespace {

constexpr int kImeStatusKind = 7;
constexpr int kImeTextKeyboard = 0;
constexpr int kFieldTextSize = 5;
// The letters a hexadecimal field takes: E, A, D, F, C, B.
constexpr int kHexLetterKeys[] = {18, 30, 32, 33, 46, 48};

// The dialog code doubles as the mode switch: wanting the arrow keys means editing. It is read
// without a window, so SetIPEditDlgCode changes the mode for every ip-address edit at once.
bool Editing() {
    return (IPEditDlgCode() & DLG_CODE_WANT_ARROWS) != 0;
}

bool ReadOnly(HWND window) {
    return (GetWindowStyle(window) & IPEDIT_STYLE_READ_ONLY) != 0;
}

HWND Child(const IPEditState& s, int index) {
    return s.children[static_cast<size_t>(index)];
}

// Child indexes count the separators, field rectangles do not: child 4 is the third field,
// fieldRects[2].
const RECT& FieldRect(const IPEditState& s, int child) {
    return s.fieldRects[static_cast<size_t>(child / 2)];
}

void KillOtherFields(HWND window, const IPEditState& s, int current) {
    for (int i = 0; i < IPEditChildCount(window); i += 2)
        if (i != current) SendMessage(Child(s, i), WMSG_KILL_FOCUS, 0, 0);
}

// Hit test in client coordinates; later tests win, no hit keeps the field.
int FieldAt(HWND window, const IPEditState& s, int x, int y) {
    int current = IPEditCurrent(window);
    // 7 children give 4 fields and 11 give 6; in a mode without children this is 0 and neither
    // loop runs.
    const int fields = (IPEditChildCount(window) + 1) / 2;
    // A hit on a separator picks the field to its right: separator 0 leads to child 2.
    for (int k = 0; k + 1 < fields; ++k)
        if (PtInRect(&s.separatorRects[k], x, y)) current = 2 * (k + 1);
    for (int k = 0; k < fields; ++k)
        if (PtInRect(&s.fieldRects[k], x, y)) current = 2 * k;
    return current;
}

// The neighbour field takes the input with its caret at one end.
void MoveTo(HWND window, IPEditState& s, int child, int endKey) {
    // The blur must come before the new field gets the focus, as it reaches every number field,
    // the new one included.
    BlurAllFields(window, s);
    SetIPEditCurrent(child);
    const HWND field = Child(s, child);
    SendMessage(field, WMSG_SET_FOCUS, 0, 0);
    TargetSoftKeyboard(field);
    SendMessage(field, WMSG_KEY_DOWN, static_cast<WPARAM>(endKey), 0);
}

bool TypesCharacter(HWND window, int key) {
    // Backspace belongs here because it goes to the field as a character, not as a key press.
    if ((key >= SCANCODE_1 && key <= SCANCODE_0) || key == SCANCODE_BACKSPACE) return true;
    if (!IsMacEdit(window)) return false;
    for (int letter : kHexLetterKeys)
        if (key == letter) return true;
    return false;
}

void Route(HWND window, IPEditState& s, int key, LPARAM status) {
    const int current = IPEditCurrent(window);
    const HWND field = Child(s, current);
    switch (key) {
        case SCANCODE_CURSORBLOCKLEFT:
            // A result of 0 ends the key here; any other result lets the control step to the
            // neighbour. The field therefore gets the key before the control decides.
            if (SendMessage(field, WMSG_KEY_DOWN, static_cast<WPARAM>(key), status) == 0) return;
            // Steps are by 2 to pass over the separator; moving left enters the neighbour at its
            // end, moving right at its start, so the caret travels on without a jump.
            if (current > 0) MoveTo(window, s, current - 2, SCANCODE_END);
            return;
        case SCANCODE_CURSORBLOCKRIGHT:
            if (SendMessage(field, WMSG_KEY_DOWN, static_cast<WPARAM>(key), status) == 0) return;
            if (current < IPEditLastChild(window)) MoveTo(window, s, current + 2, SCANCODE_HOME);
            return;
        case SCANCODE_CURSORBLOCKUP:
        case SCANCODE_CURSORBLOCKDOWN:
            // Up and down are swallowed, so the field does not see them.
            return;
        default:
            break;
    }
    if (TypesCharacter(window, key)) {
        char c = 0;
        // A key that yields no character is dropped, not handed on as a key press.
        if (TranslateKeyMsgToChar(WMSG_KEY_DOWN, key, static_cast<DWORD>(status), &c))
            SendMessage(field, WMSG_CHAR, static_cast<unsigned char>(c), status);
        return;
    }
    SendMessage(field, WMSG_KEY_DOWN, static_cast<WPARAM>(key), status);
}

// Enter on an idle control starts editing in the last field, which opens the
// soft keyboard for the whole control.
void StartEditing(HWND window, IPEditState& s, WPARAM key, LPARAM status) {
    // The mode changes before the checks below, so a read-only control, or one whose keyboard is
    // missing or already visible, still enters editing and gets nothing else from this call.
    SetIPEditDlgCode(EDIT_DLG_CODE_EDITING);
    const HWND keyboard = GetSoftKeyboardWindow();
    if (ReadOnly(window) || !IsWindow(keyboard) || IsWindowVisible(keyboard)) return;
    SetFocusChild(window);
    const int last = IPEditLastChild(window);
    SetIPEditCurrent(last);
    KillOtherFields(window, s, last);
    SendMessage(Child(s, last), WMSG_KEY_DOWN, key, status);
    // The fields are blurred once more after the key, and only then does the last one get the
    // focus.
    BlurAllFields(window, s);
    SendMessage(Child(s, last), WMSG_SET_FOCUS, 0, 0);
}

} // namespace

LRESULT IPEditClick(HWND window, IPEditState& s, WPARAM wParam, LPARAM lParam) {
    SetFocusChild(window);
    const HWND keyboard = GetSoftKeyboardWindow();
    if (IsMacEdit(window) && IsWindow(keyboard))
        SendMessage(keyboard, WMSG_SET_IME_STATUS, kImeStatusKind, kImeTextKeyboard);
    // The cast to a signed 16-bit value keeps coordinates left of or above the client area
    // negative: 0xFFFE becomes -2.
    const int x = static_cast<int16_t> LOWORD(lParam);
    const int y = static_cast<int16_t>(HIWORD(lParam));
    const int current = FieldAt(window, s, x, y);
    SetIPEditCurrent(current);
    const HWND field = Child(s, current);
    KillOtherFields(window, s, current);
    const RECT& rc = FieldRect(s, current);
    // Only x is moved into the field: a click at 50 on a field whose left edge is 40 arrives as
    // 10.
    const LPARAM inField = MAKELPARAM(x - rc.left, HIWORD(lParam));
    SendMessage(field, WMSG_LBUTTON_DOWN, wParam & ~WPARAM(KS_CAPTURED), inField);
    // From here the mouse messages go to the field itself, so a drag begun in it stays with it.
    SetCapture(field);
    TargetSoftKeyboard(field);
    BlurAllFields(window, s);
    SendMessage(field, WMSG_SET_FOCUS, 0, 0);
    // A copy is sent, since the message takes a writable pointer and rc refers to the control's
    // own state.
    RECT activate = rc;
    SendMessage(field, WMSG_MOUSE_ACTIVATE, HIT_CLIENT, reinterpret_cast<LPARAM>(&activate));
    return 0;
}

LRESULT IPEditKeyDown(HWND window, IPEditState& s, WPARAM key, LPARAM status) {
    const int code = static_cast<int>(key);
    const bool enter = code == SCANCODE_ENTER || code == SCANCODE_NVR_EDIT;
    if (enter && !Editing()) {
        StartEditing(window, s, key, status);
        return 0;
    }
    // While editing, Enter is reported to the parent and then still travels on to the current
    // field through Route.
    if (enter) NotifyParent(window, GetDlgCtrlID(window), EDIT_NOTE_ENTER);
    if (code == SCANCODE_NVR_MENU || code == SCANCODE_NVR_SWITCH)
        return PassOn(window, WMSG_KEY_DOWN, key, status);
    // The mode goes idle before the test below, which keeps Escape from being routed to a field.
    if (code == SCANCODE_ESCAPE) {
        SetIPEditDlgCode(EDIT_DLG_CODE_IDLE);
        EndControlEditMode();
    }
    if (Editing()) Route(window, s, code, status);
    return 0;
}

LRESULT IPEditStep(HWND window, IPEditState& s, bool next) {
    const int current = IPEditCurrent(window);
    // At either end the call changes nothing, not even the focus, and its result is the same 0 as
    // after a step.
    if (next ? current >= IPEditLastChild(window) : current == 0) return 0;
    BlurAllFields(window, s);
    const int to = current + (next ? 2 : -2);
    SetIPEditCurrent(to);
    const HWND field = Child(s, to);
    // The buffer is one byte longer than the size passed on and starts zeroed, so strlen finds an
    // end.
    char text[kFieldTextSize + 1] = {};
    SendMessage(field, WMSG_GET_TEXT, kFieldTextSize, reinterpret_cast<LPARAM>(text));
    SendMessage(field, EDIT_SET_CARET_POS, 0, static_cast<LPARAM>(std::strlen(text)));
    SendMessage(field, EDIT_SELECT_TO, 0, 0);
    SendMessage(field, WMSG_SET_FOCUS, 0, 0);
    TargetSoftKeyboard(field);
    ShowCaret(field);
    return 0;
}

LRESULT IPEditSetFocus(HWND window, IPEditState& s) {
    // A repeated focus message must not run the code below, which would send the user back to the
    // first field.
    if (s.status & kIPEditFocused) return PassOn(window, WMSG_SET_FOCUS, 0, 0);
    if (IsIPv4Edit(window) && GetEditRangeErrorFlag()) {
        // A field's range box took the focus away: the input stays on the
        // corrected field.
        const int current = IPEditCurrent(window);
        if (current > 0 && GetFocusChild(window) != Child(s, current))
            SetIPEditCurrent(current - 2);
        // The flag is used up here, so the next time the focus arrives it starts at the first
        // field again.
        SetEditRangeErrorFlag(0);
    } else {
        if (GetFocusChild(window) != Child(s, 0)) SetFocusChild(Child(s, 0));
        SetIPEditCurrent(0);
    }
    // The bit is set before the notice goes out, so whatever repaints in answer to it already sees
    // the focused state that IPEditPaint tests.
    s.status |= kIPEditFocused;
    SendMessage(window, WMSG_FOCUS_CHANGED, 1, 0);
    return PassOn(window, WMSG_SET_FOCUS, 0, 0);
}

LRESULT IPEditKillFocus(HWND window, IPEditState& s) {
    if (!(s.status & kIPEditFocused)) return PassOn(window, WMSG_KILL_FOCUS, 0, 0);
    // After a range error the edit mode is kept, because IPEditSetFocus will bring the input back
    // to a field.
    if (!(IsIPv4Edit(window) && GetEditRangeErrorFlag())) ClearControlEditMode();
    BlurAllFields(window, s);
    s.status &= ~kIPEditFocused;
    SendMessage(window, WMSG_FOCUS_CHANGED, 0, 0);
    return PassOn(window, WMSG_KILL_FOCUS, 0, 0);
}
