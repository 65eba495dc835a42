// The pointer and focus side of the edit: the caret and the selection under
// the mouse, hover focus, what taking and losing the focus do, and the
// ClipBox shown beside a clicked edit.
#include <algorithm>

#include "gui/controls/edit/edit_internal.h"
#include "ov/gui.h"
#include "ov/caret.h"
#include "ov/control.h"
#include "ov/ime.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/rect.h"

namespace {

// Mouse positions come in client coordinates, or on the screen while the
// edit holds the capture.
POINT ClientPoint(HWND window, WPARAM wParam, LPARAM lParam) {
    // Each half is read as a signed 16-bit number, so a point left of or above the window stays
    // negative: a low half of 0xFFFB gives x = -5. Drag relies on this to notice the pointer
    // leaving at the top or the left.
    POINT p{static_cast<int16_t> LOWORD(lParam), static_cast<int16_t>(HIWORD(lParam))};
    if (wParam & KS_CAPTURED) ScreenToClient(window, &p.x, &p.y);
    return p;
}

// Turns a client x into a distance from the start of the text, then into a byte position. With
// scrollX 30, leftMargin 4 and textOffset 0, x = 10 measures 36 pixels of text.
int BoundaryAt(HWND window, const EditState& s, int x) {
    return BytesWithin(window, s, x + s.scrollX - s.leftMargin - s.textOffset);
}

// In the two combo kinds a press still moves the caret position, but ButtonDown neither shows the
// caret nor takes the capture, so no drag starts from it.
bool TakesMouseItself(HWND window) {
    const int kind = GetEditHostKind(window);
    return kind != EDIT_HOST_COMBO_SPIN && kind != EDIT_HOST_COMBO;
}

// Keeps selStart <= selEnd whichever way the pointer went. It leaves caretPos alone, because that
// is the fixed end of the selection during a drag.
void SelectBetween(EditState& s, int a, int b) {
    s.selStart = std::min(a, b);
    s.selEnd = std::max(a, b);
}

LRESULT ButtonDown(HWND window, EditState& s, WPARAM wParam, LPARAM lParam) {
    SetCursorOverrideFlag(1);
    const POINT p = ClientPoint(window, wParam, lParam);
    if (p.y >= s.editRect.top && p.y < s.editRect.bottom) {
        // Has to be read before the selection is collapsed below, as the repaint is told whether
        // there was one.
        const bool hadSelection = s.HasSelection();
        s.caretPos = BoundaryAt(window, s, p.x);
        // The empty selection sits on the caret, which becomes the anchor that Drag measures from.
        s.selStart = s.selEnd = s.caretPos;
        if (TakesMouseItself(window)) {
            ActiveCaret(window);
            if (!IsReadOnlyEdit(window)) ShowCaret(window);
            // The capture keeps moves coming when the pointer is outside the edit, and it is also
            // the sign by which Drag and ButtonUp know that the press began here.
            SetCapture(window);
        }
        PlaceCaret(window, s);
        RepaintEdit(window, hadSelection);
    }
    return PassOn(window, WMSG_LBUTTON_DOWN, wParam, lParam);
}

LRESULT Drag(HWND window, EditState& s, WPARAM wParam, LPARAM lParam) {
    // Without the capture a move is no drag and must not touch the selection.
    if (GetCapture() != window) return PassOn(window, WMSG_MOUSE_MOVE, wParam, lParam);
    const POINT p = ClientPoint(window, wParam, lParam);
    RECT client;
    GetClientRect(window, &client);
    // Kept to choose the cheapest repaint at the end.
    const int oldStart = s.selStart, oldEnd = s.selEnd, oldScroll = s.scrollX;
    // Above the edit everything from the start to the anchor is selected; below it, everything
    // from the anchor to the end. The horizontal position does not matter in either case.
    if (p.y < client.top) {
        SelectBetween(s, 0, s.caretPos);
        s.scrollX = 0;
    } else if (p.y >= client.bottom) {
        SelectBetween(s, s.caretPos, s.Len());
        BringIntoView(window, s, s.Len());
    } else if (p.x < client.left) {
        // Past the left edge, a selection that reaches the end of the text is measured again from
        // the anchor to the first visible boundary. Otherwise each move event takes in one more
        // character before selStart, and the scroll follows it.
        if (s.selEnd == s.Len())
            SelectBetween(s, s.caretPos, BoundaryAt(window, s, 0));
        else
            s.selStart -= PrevCharLen(window, s, s.selStart);
        BringIntoView(window, s, s.selStart);
    } else if (p.x >= client.right) {
        // The mirror case on the right: with selStart above 0 each move adds the character after
        // selEnd, else the selection runs from the anchor to the last visible pixel column.
        if (s.selStart > 0)
            s.selEnd += NextCharLen(window, s, s.selEnd);
        else
            SelectBetween(s, s.caretPos, BoundaryAt(window, s, client.right - 1));
        BringIntoView(window, s, s.selEnd);
    } else {
        // Inside the client area the end under the pointer is brought into view, not the anchor.
        const int to = BoundaryAt(window, s, p.x);
        SelectBetween(s, s.caretPos, to);
        BringIntoView(window, s, to);
    }
    // The caret and a selection are not shown together; once the selection is empty again the
    // caret returns, except in a read-only edit.
    if (s.HasSelection())
        HideCaret(window);
    else if (!IsReadOnlyEdit(window))
        ShowCaret(window);
    // A changed scroll moves all of the text, so the whole edit is repainted. A changed selection
    // alone needs just the edit rectangle, and an event that changed neither paints nothing.
    if (s.scrollX != oldScroll)
        RepaintEdit(window);
    else if (s.selStart != oldStart || s.selEnd != oldEnd)
        RepaintEditRect(window, s);
    return 0;
}

void ShowClipBox(HWND window, const EditState& s) {
    const HWND box = GetClipBoxWindow();
    if (!IsWindow(box)) return;
    int w = 0, h = 0;
    GetClipBoxSize(&w, &h);
    // y stays 0, the client's top edge, so the anchor lies on the top of the edit once it is in
    // screen coordinates.
    int x, y = 0;
    if (s.HasSelection() && !IsPasswordEdit(window)) {
        x = XOfPos(window, s, s.selStart) - s.scrollX + s.leftMargin;
    } else {
        POINT caret{};
        GetCaretPos(window, &caret);
        x = caret.x;
    }
    ClientToScreen(window, &x, &y);
    const HWND keyboard = GetSoftKeyboardWindow();
    if (IsWindow(keyboard) && IsWindowVisible(keyboard)) {
        RECT kb, above{x, y - h, x + w, y}, meet;
        GetWindowRect(keyboard, &kb);
        // The h pixels above the edit would overlap the soft keyboard, so the anchor goes h below
        // the client's bottom: with a bottom of 24 and h = 30 it is at 54, and the box fits
        // between 24 and 54.
        if (IntersectRect(&meet, &above, &kb)) {
            RECT client;
            GetClientRect(window, &client);
            int bx = 0, by = client.bottom + h;
            ClientToScreen(window, &bx, &by);
            y = by;
        }
    }
    RECT main;
    if (GetWindowRect(GetMainWindowHandle(window), &main)) {
        // This rectangle hides the window handle of the same name inside the block only; the
        // messages at the end go to the window.
        const RECT box{x, y, x + w, y + h};
        if (!IsCovered(&box, &main)) {
            // The left edge is checked last and so wins when the box is wider than the main
            // window. With main from 0 to 480 and w = 100, x = 420 becomes 380.
            if (x + w > main.right) x = main.right - w;
            if (x < main.left) x = main.left;
        }
    }
    const LPARAM at = MAKELPARAM(x, y);
    SendNotifyMessage(box, WMSG_CLIPBOX_HIDE, window, at);
    SendNotifyMessage(box, WMSG_CLIPBOX_SHOW, window, at);
}

LRESULT ButtonUp(HWND window, EditState& s, int message, WPARAM wParam, LPARAM lParam) {
    // Read before the release, since afterwards the edit no longer holds the capture and the
    // ClipBox condition below could not be met.
    const bool hadCapture = GetCapture() == window;
    if (hadCapture) ReleaseCapture();
    NotifyEdit(window, EDIT_NOTE_CLICKED);
    const int kind = GetEditHostKind(window);
    if (hadCapture && !IsPasswordEdit(window) && !IsReadOnlyEdit(window) &&
        (kind == EDIT_HOST_NONE || kind == EDIT_HOST_COMBO_SPIN || kind == EDIT_HOST_COMBO) &&
        s.clipboxEnabled)
        ShowClipBox(window, s);
    if (s.HasSelection()) NotifyEdit(window, EDIT_NOTE_SEL_CHANGED);
    return PassOn(window, message, wParam, lParam);
}

// Selects the whole text but leaves caretPos where the click put it. The message ends here and is
// not passed on.
LRESULT DoubleClick(HWND window, EditState& s) {
    SetFocusChild(window);
    SendMessage(window, WMSG_SET_FOCUS, 0, 0);
    if (!s.text.empty()) {
        s.selStart = 0;
        s.selEnd = s.Len();
        HideCaret(window);
        RepaintEdit(window);
    }
    NotifyEdit(window, EDIT_NOTE_DBLCLK);
    return 0;
}

bool SoftKeyboardShown() {
    const HWND keyboard = GetSoftKeyboardWindow();
    return IsWindow(keyboard) && IsWindowVisible(keyboard);
}

} // namespace

LRESULT EditMouse(HWND window, EditState& s, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_LBUTTON_DOWN:
            return ButtonDown(window, s, wParam, lParam);
        case WMSG_MOUSE_MOVE:
            return Drag(window, s, wParam, lParam);
        case WMSG_LBUTTON_UP:
        case WMSG_NC_LBUTTON_UP:
            return ButtonUp(window, s, message, wParam, lParam);
        case WMSG_LBUTTON_DBLCLK:
            return DoubleClick(window, s);
        case WMSG_RBUTTON_UP:
            // A right button release also ends a drag begun with the left button.
            if (GetCapture() == window) ReleaseCapture();
            break;
        case WMSG_MOUSE_HOVER:
            if (IsWindowEnabled(window)) {
                // A nonzero wParam means the pointer came in, zero that it left; the focus follows
                // it. A disabled edit ignores both.
                if (wParam) {
                    SetFocusChild(window);
                    SendMessage(window, WMSG_SET_FOCUS, 0, 0);
                } else {
                    SendMessage(window, WMSG_KILL_FOCUS, 0, 0);
                }
            }
            break;
        default:
            break;
    }
    return PassOn(window, message, wParam, lParam);
}

LRESULT EditSetFocus(HWND window, EditState& s) {
    // Hovering and double clicking both send the focus message, so it can arrive repeatedly. The
    // flag lets only the first one select the text and notify.
    if (s.status & kEditFocused) return PassOn(window, WMSG_SET_FOCUS, 0, 0);
    s.status |= kEditFocused;
    ActiveCaret(window);
    if (!IsReadOnlyEdit(window)) ShowCaret(window);
    // Taking the focus selects the whole text, unless the style keeps the caret or the soft
    // keyboard is up; then the selection is left as it was.
    if (!EditHas(window, EDIT_STYLE_KEEP_CARET) && !SoftKeyboardShown()) {
        if (!s.text.empty()) {
            s.selStart = 0;
            s.selEnd = s.Len();
            HideCaret(window);
            RepaintEdit(window);
            SendMessage(window, WMSG_FOCUS_CHANGED, 1, 0);
        } else if (s.hasHint) {
            RepaintEdit(window, false);
        } else {
            SendMessage(window, WMSG_FOCUS_CHANGED, 1, 0);
        }
    } else {
        SendMessage(window, WMSG_FOCUS_CHANGED, 1, 0);
    }
    NotifyEdit(window, EDIT_NOTE_SET_FOCUS);
    return PassOn(window, WMSG_SET_FOCUS, 0, 0);
}

LRESULT EditKillFocus(HWND window, EditState& s) {
    if (!(s.status & kEditFocused)) return PassOn(window, WMSG_KILL_FOCUS, 0, 0);
    s.status &= ~kEditFocused;
    HideCaret(window);
    // Worked out before the next line collapses the selection, which would hide that a highlight
    // has to be wiped.
    const bool repaintDue = s.HasSelection() || (s.hasHint && s.text.empty()) || IsAuxDisplay();
    s.selStart = s.selEnd = s.caretPos;
    if (SoftKeyboardShown()) {
        ComputeEditRect(window, s);
        // A scroll no larger than both margins together is dropped: with margins of 4 and 4,
        // scrollX 8 becomes 0 and 9 stays.
        if (s.scrollX <= s.leftMargin + s.rightMargin) s.scrollX = 0;
        s.textWidth = s.visibleWidth;
        ComputeTextY(s);
        if (EditHas(window, EDIT_STYLE_FIELD) && GetEditHostKind(window) != EDIT_HOST_IPEDIT)
            ClearControlEditMode();
    }
    if (EditDialogCode() & DLG_CODE_WANT_ARROWS) SetEditDialogCode(EDIT_DLG_CODE_IDLE);
    // A flat edit with nothing to wipe skips the repaint and sends WMSG_FOCUS_CHANGED further down
    // instead.
    const bool repainted = !EditHas(window, EDIT_STYLE_FLAT) || repaintDue;
    if (repainted) RepaintEdit(window);
    NotifyEdit(window, EDIT_NOTE_KILL_FOCUS);
    if (s.changed) {
        // Cleared before the notification, so that a change flagged while the parent handles it is
        // not lost.
        s.changed = false;
        NotifyEdit(window, EDIT_NOTE_CONTENT_CHANGED);
    }
    if (!repainted) SendMessage(window, WMSG_FOCUS_CHANGED, 0, 0);
    return PassOn(window, WMSG_KILL_FOCUS, 0, 0);
}
