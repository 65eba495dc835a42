// The editing side of the edit: the one replace step behind typing,
// deleting, pasting and inserting; typed characters; the edit keys; the
// clipboard.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "gui/controls/edit/edit_internal.h"
#include "ov/gui.h"
#include "ov/caret.h"
#include "ov/clipboard.h"
#include "ov/control.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/mbtext.h"
#include "ov/message.h"
#include "ov/paint.h"

namespace {

// EditChar turns 127 into 8, so either code deletes backwards when typed; FilterInserted drops
// both from inserted text.
constexpr int kCharBackspace = 8;
constexpr int kCharDelete = 127;
constexpr int kImeStatusKind = 7;

// True for the ASCII characters 0x20 to 0x7E. Password text is tested byte by byte with it, so
// each byte of a multi-byte character fails.
bool Printable(unsigned char c) {
    return c >= 0x20 && c < 0x7F;
}

// Limits cut inserted text (instead of refusing it) in multi-field hosts and
// in right-aligned edits.
bool CutsAtLimit(HWND window) {
    return GetEditHostKind(window) == EDIT_HOST_IPEDIT || EditHas(window, EDIT_STYLE_RIGHT);
}

// Bytes of the whole characters from pos that cover at least n bytes.
int CoveredBytes(HWND window, const EditState& s, int pos, int n) {
    // Example: typing the one-byte "a" over a three-byte character covers 3 bytes, so no broken
    // sequence is left behind. Near the end of the text the result may be less than n.
    int covered = 0;
    while (covered < n && pos + covered < s.Len())
        covered += NextCharLen(window, s, pos + covered);
    return covered;
}

// Asks the parent to move to the next field (lParam 1) or the previous one (lParam 0). With any
// other kind of host it does nothing, so callers need not check.
void AskHost(HWND window, bool next) {
    if (GetEditHostKind(window) == EDIT_HOST_IPEDIT)
        SendMessage(GetParent(window), WMSG_STEP_FIELD, 0, next ? 1 : 0);
}

void Repaint(HWND window, const EditState& s) {
    RepaintEditRect(window, s);
}

void ShowCaretUnlessReadOnly(HWND window) {
    if (!IsReadOnlyEdit(window)) ShowCaret(window);
}

// The caret is hidden as long as a selection exists, and comes back, except in a read-only edit,
// once the selection is empty.
void ShowOrHideForSelection(HWND window, const EditState& s) {
    if (s.HasSelection())
        HideCaret(window);
    else
        ShowCaretUnlessReadOnly(window);
}

// Enter starts editing; combo fields leave the soft keyboard to their box.
void StartEditing(HWND window, EditState& s, bool openKeyboard) {
    SetEditDialogCode(EDIT_DLG_CODE_EDITING);
    const int kind = GetEditHostKind(window);
    const HWND keyboard = GetSoftKeyboardWindow();
    // The keyboard is only opened when its window exists and is still hidden, so one that is
    // already up is left as it is.
    if (openKeyboard && IsWindow(keyboard) && !IsWindowVisible(keyboard)) {
        const bool numbers = EditHas(window, EDIT_STYLE_DIGITS | EDIT_STYLE_NUMBER_KEYBOARD);
        SendMessage(keyboard, WMSG_SET_IME_STATUS, kImeStatusKind, numbers ? 1 : 0);
        ClearControlEditMode();
        // For these hosts the parent, not the edit, is passed as the window the input method opens
        // for.
        const bool forHost = kind == EDIT_HOST_IPEDIT || kind == EDIT_HOST_COMBO_KEEP ||
                             kind == EDIT_HOST_COMBO_KEEP2;
        SendMessage(window, WMSG_OPEN_IME, forHost ? GetParent(window) : window, 1);
    }
    SetControlEditModeFlag();
    // The byte length as a character index: a text with multi-byte
    // characters keeps its caret where it is.
    SendMessage(window, EDIT_SET_CARET_POS, 0, s.Len());
    ActiveCaret(window);
    ShowCaret(window);
    RepaintEdit(window);
}

// With Shift the caret stays and serves as the anchor: caret 4 gives the selection 0 to 4,
// replacing any earlier one. Without Shift the caret and both selection ends go to 0.
LRESULT Home(HWND window, EditState& s, bool shift) {
    if (shift) {
        BringIntoView(window, s, 0);
        s.selStart = 0;
        s.selEnd = s.caretPos;
        // With the caret already at 0 the new selection is empty, so the caret has to stay
        // visible.
        if (s.caretPos == 0)
            ShowCaretUnlessReadOnly(window);
        else
            HideCaret(window);
        RepaintEdit(window);
        NotifyEdit(window, EDIT_NOTE_SEL_CHANGED);
        return 0;
    }
    const bool hadSelection = s.HasSelection();
    s.caretPos = s.selStart = s.selEnd = 0;
    if (hadSelection) ShowCaretUnlessReadOnly(window);
    // Scrolled here, the line must be drawn again: PlaceCaret finds it in view.
    const bool scrolled = BringIntoView(window, s, 0);
    PlaceCaret(window, s);
    if (scrolled)
        RepaintEdit(window);
    else if (hadSelection)
        Repaint(window, s);
    return 0;
}

// Mirrors Home: with Shift the selection runs from the unmoved caret to the end of the text, and
// the view scrolls to that end instead of to the caret.
LRESULT End(HWND window, EditState& s, bool shift) {
    if (shift) {
        s.selStart = s.caretPos;
        s.selEnd = s.Len();
        if (s.caretPos == s.Len())
            ShowCaretUnlessReadOnly(window);
        else
            HideCaret(window);
        BringIntoView(window, s, s.selEnd);
        RepaintEdit(window);
        NotifyEdit(window, EDIT_NOTE_SEL_CHANGED);
        return 0;
    }
    const bool hadSelection = s.HasSelection();
    s.caretPos = s.Len();
    // A read-only edit keeps its selection when the caret goes to the end, which is why the
    // repaint below depends on the selection really being cleared.
    if (!IsReadOnlyEdit(window)) s.selStart = s.selEnd = s.caretPos;
    const bool cleared = hadSelection && !s.HasSelection();
    if (cleared) ShowCaretUnlessReadOnly(window);
    // Scrolling here leaves PlaceCaret nothing to scroll, so it does not call MoveLine and the
    // whole field must be repainted instead.
    const bool scrolled = BringIntoView(window, s, s.caretPos);
    PlaceCaret(window, s);
    if (scrolled)
        RepaintEdit(window);
    else if (cleared)
        Repaint(window, s);
    return 0;
}

// Left and Right without Shift: the caret moves by one character and the
// selection collapses onto it.
LRESULT Step(HWND window, EditState& s, bool forward) {
    // The length is 0 at either end of the text. A selection is still collapsed there, but -1 is
    // returned because the caret did not move.
    const int len =
        forward ? NextCharLen(window, s, s.caretPos) : PrevCharLen(window, s, s.caretPos);
    const bool hadSelection = s.HasSelection();
    if (len == 0 && !hadSelection) return -1;
    s.caretPos += forward ? len : -len;
    s.selStart = s.selEnd = s.caretPos;
    if (hadSelection && !IsReadOnlyEdit(window)) {
        ActiveCaret(window);
        ShowCaret(window);
    }
    // A scroll moves the drawn line, the old selection with it: that is
    // drawn again over the copy.
    PlaceCaret(window, s);
    if (hadSelection || IsAuxDisplay()) Repaint(window, s);
    return len == 0 ? -1 : 0;
}

// Shift with Left or Right: the end away from the caret moves by one
// character, and the moving end is brought into view.
LRESULT Extend(HWND window, EditState& s, bool forward) {
    // An empty selection need not sit at the caret, since Escape sets both ends to 0. Starting
    // again from the caret keeps it as the anchor.
    if (!s.HasSelection()) s.selStart = s.selEnd = s.caretPos;
    int moved;
    if (forward) {
        // The caret marks the fixed end. In "abcdef" with caret 3, Shift+Right selects 3 to 4.
        // Shift+Left then finds selStart not below the caret and pulls selEnd back to 3, which
        // empties the selection.
        if (!s.HasSelection() || s.caretPos < s.selEnd) {
            s.selEnd += NextCharLen(window, s, s.selEnd);
            moved = s.selEnd;
        } else {
            s.selStart += NextCharLen(window, s, s.selStart);
            moved = s.selStart;
        }
    } else {
        if (!s.HasSelection() || s.selStart < s.caretPos) {
            s.selStart -= PrevCharLen(window, s, s.selStart);
            moved = s.selStart;
        } else {
            s.selEnd -= PrevCharLen(window, s, s.selEnd);
            moved = s.selEnd;
        }
    }
    ShowOrHideForSelection(window, s);
    BringIntoView(window, s, moved);
    RepaintEdit(window);
    NotifyEdit(window, EDIT_NOTE_SEL_CHANGED);
    return 0;
}

// Without a selection this is done as a backspace from the far side of the character. In "abcd"
// with caret 2, the caret goes to 3 and ReplaceText gets -1, which erases "c" and puts the caret
// back at 2.
LRESULT Delete(HWND window, EditState& s) {
    if (IsReadOnlyEdit(window)) return 0;
    if (s.HasSelection()) {
        // A null text with n of 0 erases just the selection.
        ReplaceText(window, s, nullptr, 0);
    } else if (s.caretPos < s.Len()) {
        const int len = NextCharLen(window, s, s.caretPos);
        s.caretPos += len;
        s.selStart = s.selEnd = s.caretPos;
        ReplaceText(window, s, nullptr, -len);
    }
    return 0;
}

// Only Step can make the result nonzero; the other keys handled here, and unknown ones, return 0.
LRESULT KeyTable(HWND window, EditState& s, int key, bool shift, bool ctrl) {
    switch (key) {
        case SCANCODE_ENTER:
            // End drops the selection of an editable field before the host hears of Enter; a
            // read-only field keeps it.
            if (s.HasSelection()) End(window, s, false);
            NotifyEdit(window, EDIT_NOTE_ENTER);
            return 0;
        case SCANCODE_A:
            if (ctrl && !s.text.empty()) {
                // The caret position is left alone, so a later Shift with an arrow still extends
                // or shrinks relative to it.
                s.selStart = 0;
                s.selEnd = s.Len();
                HideCaret(window);
                RepaintEdit(window);
            }
            return 0;
        case SCANCODE_X:
        case SCANCODE_C:
            if (ctrl && s.HasSelection()) EditCopy(window, s, key == SCANCODE_X);
            return 0;
        case SCANCODE_V:
            if (ctrl) EditPaste(window, s);
            return 0;
        case SCANCODE_HOME:
            return Home(window, s, shift);
        case SCANCODE_CURSORBLOCKLEFT:
            return shift ? Extend(window, s, false) : Step(window, s, false);
        case SCANCODE_CURSORBLOCKRIGHT:
            return shift ? Extend(window, s, true) : Step(window, s, true);
        case SCANCODE_END:
            return End(window, s, shift);
        case SCANCODE_INSERT:
            s.status ^= kEditOverwrite;
            return 0;
        case SCANCODE_REMOVE:
            return Delete(window, s);
        default:
            return 0;
    }
}

} // namespace

// Changes only the text, the caret and the selection; layout, repaint and notifications are left
// to the caller. The text must not be null, since strlen reads it.
void SetEditText(HWND window, EditState& s, const char* text) {
    s.text.assign(text, strlen(text));
    if (IsPasswordEdit(window))
        for (char& c : s.text)
            if (!Printable(static_cast<unsigned char>(c))) c = '*';
    // A negative limit means none. The cut comes before the positions are clamped, so that they
    // are held to the final length.
    if (s.limit >= 0 && s.Len() > s.limit)
        s.text.resize(static_cast<size_t>(WholeCharBytes(window, s.text.data(), s.Len(), s.limit)));
    s.caretPos = std::min(s.caretPos, s.Len());
    s.selStart = std::min(s.selStart, s.Len());
    s.selEnd = std::min(s.selEnd, s.Len());
}

WipedText FilterInserted(HWND window, const char* text, int len) {
    WipedText out;
    LogFont* font = EditFont(window);
    const bool digits = EditHas(window, EDIT_STYLE_DIGITS);
    int at = 0;
    while (at < len) {
        // The clamp makes each round advance by at least one byte and never read past len,
        // whatever length the font reports.
        const int n = std::clamp(GetFirstMCharLen(font, text + at, len - at), 1, len - at);
        if (n == 1) {
            auto c = static_cast<unsigned char>(text[at]);
            // A digits edit turns "12a-3" into "123". Other edits lose control characters such as
            // tabs and line breaks, while single bytes from 0x80 up are kept.
            const bool keep = digits ? (c >= '0' && c <= '9') : (c >= 0x20 && c != kCharDelete);
            if (keep) {
                if (EditHas(window, EDIT_STYLE_UPPERCASE))
                    c = static_cast<unsigned char>(std::toupper(c));
                else if (EditHas(window, EDIT_STYLE_LOWERCASE))
                    c = static_cast<unsigned char>(std::tolower(c));
                out.push_back(static_cast<char>(c));
            }
        } else if (!digits) {
            out.append(text + at, static_cast<size_t>(n));
        }
        at += n;
    }
    return out;
}

// The order is: refuse at the limit, erase the selection, cut at the limit, insert or delete, then
// lay out, place the caret, repaint and notify. A call that changes nothing returns before the
// layout and sends no change notes.
void ReplaceText(HWND window, EditState& s, const char* text, int n) {
    WipedText in;
    if (text && n > 0) {
        in.assign(text, static_cast<size_t>(n));
        if (IsPasswordEdit(window))
            for (char& c : in)
                if (!Printable(static_cast<unsigned char>(c))) c = '*';
    } else if (n > 0) {
        n = 0;
    }
    const bool overwrite = s.status & kEditOverwrite;
    const int selected = s.selEnd - s.selStart;
    // Ordinary edits refuse what would pass the limit before anything
    // changes, so a refused paste keeps the selection it would replace.
    if (!CutsAtLimit(window) && s.limit >= 0 && n > 0) {
        // Covered characters are counted from the end of the selection, because those bytes follow
        // the caret once the selection is erased.
        const int from = selected > 0 ? s.selEnd : s.caretPos;
        const int covered = overwrite ? CoveredBytes(window, s, from, n) : 0;
        // Example with limit 8, a full text of 8 bytes and 3 selected: inserting 3 bytes gives 8
        // and passes, inserting 4 gives 9 and is refused.
        if (s.Len() - selected - covered + n > s.limit) return;
    }
    bool changed = false;
    const EditView before = ViewOf(s);
    // The first byte the replacement touches.
    const int from = std::min(selected > 0 ? s.selStart : s.caretPos, s.caretPos + std::min(n, 0));
    if (selected > 0) {
        s.text.erase(static_cast<size_t>(s.selStart), static_cast<size_t>(selected));
        s.caretPos = s.selEnd = s.selStart;
        ShowCaretUnlessReadOnly(window);
        changed = true;
        // A backspace passes a negative n even with a selection; clearing it keeps the character
        // before the selection from being deleted too.
        if (!text) n = 0;
    }
    if (n > 0 && CutsAtLimit(window) && s.limit >= 0) {
        // Overwriting reuses the bytes after the caret, so only the caret's distance to the limit
        // counts. With limit 4, text "1234" and caret 2, overwriting has room for 2 bytes and
        // inserting for none.
        const int room = overwrite ? s.limit - s.caretPos : s.limit - s.Len();
        if (n > room) {
            MessageBeep();
            NotifyEdit(window, EDIT_NOTE_MAX_TEXT);
            // The cut keeps whole characters.
            n = room > 0 ? WholeCharBytes(window, in.data(), n, room) : 0;
        }
    }
    if (n > 0) {
        // The covered characters are erased before the insertion; afterwards the caret would point
        // at the new bytes instead.
        if (overwrite)
            s.text.erase(static_cast<size_t>(s.caretPos),
                         static_cast<size_t>(CoveredBytes(window, s, s.caretPos, n)));
        s.text.insert(static_cast<size_t>(s.caretPos), in.data(), static_cast<size_t>(n));
        s.caretPos += n;
        changed = true;
    } else if (n < 0) {
        const int count = std::min(-n, s.caretPos);
        // Inside this branch `before` is the byte left of the caret, not the view saved above.
        const char before = count > 0 ? s.text[static_cast<size_t>(s.caretPos - 1)] : 0;
        // In such a spin field the separators stay: in "12:30" a backspace at caret 3 finds ":"
        // and deletes nothing.
        const bool guarded = GetEditHostKind(window) == EDIT_HOST_COMBO_SPIN &&
                             !EditHas(window, EDIT_STYLE_RIGHT) && (before == '-' || before == ':');
        if (count > 0 && !guarded) {
            s.text.erase(static_cast<size_t>(s.caretPos - count), static_cast<size_t>(count));
            s.caretPos -= count;
            changed = true;
        }
    }
    if (!changed) return;
    // The selection must be empty before the repaint, since MoveLine repaints the whole field
    // instead of moving its pixels while one exists.
    s.selStart = s.selEnd = s.caretPos;
    // The layout comes first because the caret's x depends on the text offset and scroll range it
    // sets.
    LayoutEdit(window, s);
    // The scroll is not shown here: RepaintEditChange compares with the view saved before the
    // change, so a MoveLine from here would count the same move twice.
    PlaceCaret(window, s, false);
    RepaintEditChange(window, s, from, before);
    s.changed = true;
    NotifyEdit(window, EDIT_NOTE_CHANGED);
    NotifyEdit(window, EDIT_NOTE_TYPED);
}

// The character arrives packed with its first byte lowest: 0xA9C3 holds the bytes C3 A9 and counts
// as two.
LRESULT EditChar(HWND window, EditState& s, WPARAM wParam) {
    // Up to four bytes: a UTF-8 character beyond the first plane (an emoji)
    // takes four, and a cut one would leave a broken sequence in the text.
    unsigned char bytes[4] = {static_cast<unsigned char>(wParam & 0xFF),
                              static_cast<unsigned char>((wParam >> 8) & 0xFF),
                              static_cast<unsigned char>((wParam >> 16) & 0xFF),
                              static_cast<unsigned char>((wParam >> 24) & 0xFF)};
    if (bytes[0] == kCharDelete) bytes[0] = kCharBackspace;
    if (IsReadOnlyEdit(window)) return 0;
    const int count = bytes[3] ? 4 : bytes[2] ? 3 : bytes[1] ? 2 : 1;
    if (EditHas(window, EDIT_STYLE_DIGITS) && count == 1 && bytes[0] != kCharBackspace &&
        !(bytes[0] >= '0' && bytes[0] <= '9')) {
        // In a digits field a space or a point acts as a separator: it is not inserted, but moves
        // on to the next field once the caret has left the start.
        if ((bytes[0] == ' ' || bytes[0] == '.') && s.caretPos > 0 &&
            EditHas(window, EDIT_STYLE_FIELD))
            AskHost(window, true);
        return 0;
    }
    if (EditHas(window, EDIT_STYLE_DIGITS) && count > 1) return 0;
    if (count == 1) {
        if (EditHas(window, EDIT_STYLE_UPPERCASE))
            bytes[0] = static_cast<unsigned char>(std::toupper(bytes[0]));
        else if (EditHas(window, EDIT_STYLE_LOWERCASE))
            bytes[0] = static_cast<unsigned char>(std::tolower(bytes[0]));
        // Other control codes are dropped here, so only a backspace goes further as a byte below
        // 0x20.
        if (bytes[0] < 0x20 && bytes[0] != kCharBackspace) return 0;
    }
    if (count == 1 && bytes[0] == kCharBackspace) {
        // With a selection only the negative sign's branch matters, as ReplaceText then erases the
        // selection alone. A backspace at the start of a field with nothing selected steps to the
        // previous field.
        if (s.caretPos > 0 || s.HasSelection())
            ReplaceText(window, s, nullptr, -PrevCharLen(window, s, s.caretPos));
        else if (EditHas(window, EDIT_STYLE_FIELD))
            AskHost(window, false);
        return 0;
    }
    ReplaceText(window, s, reinterpret_cast<const char*>(bytes), count);
    // A full field hands over by itself: with limit 3, typing the third digit puts the caret at 3.
    // Without a limit the value -1 never equals a caret position.
    if (EditHas(window, EDIT_STYLE_FIELD) && s.caretPos == s.limit) AskHost(window, true);
    return 0;
}

LRESULT EditKeyDown(HWND window, EditState& s, WPARAM key, LPARAM status) {
    const int code = static_cast<int>(key);
    const bool shift = (static_cast<DWORD>(status) & KS_SHIFT) != 0;
    const bool ctrl = (static_cast<DWORD>(status) & KS_CTRL) != 0;
    // While the shared dialog code does not ask for the arrows, Enter only starts editing. The two
    // combo kinds continue to KeyTable, so that Enter also sends its notification.
    if ((code == SCANCODE_ENTER || code == SCANCODE_NVR_EDIT) &&
        !(EditDialogCode() & DLG_CODE_WANT_ARROWS)) {
        const int kind = GetEditHostKind(window);
        const bool combo = kind == EDIT_HOST_COMBO_SPIN || kind == EDIT_HOST_COMBO;
        if (!combo) {
            SetEditDialogCode(EDIT_DLG_CODE_EDITING);
            if (IsReadOnlyEdit(window)) return 0;
            StartEditing(window, s, true);
            return 0;
        }
        StartEditing(window, s, false);
    }
    if (code == SCANCODE_NVR_MENU || code == SCANCODE_NVR_SWITCH)
        return __ov_def_proc[2](window, WMSG_KEY_DOWN, key, status);
    if (code == SCANCODE_ESCAPE) {
        SetEditDialogCode(EDIT_DLG_CODE_IDLE);
        if (s.HasSelection()) {
            // The caret keeps its place; only the selection is emptied.
            s.selStart = s.selEnd = 0;
            RepaintEdit(window);
        }
        ShowCaretUnlessReadOnly(window);
        EndControlEditMode();
    }
    return KeyTable(window, s, code, shift, ctrl);
}

// Returns the number of bytes copied, or 0 after a cut or when nothing was copied. Cutting in a
// read-only edit only copies.
LRESULT EditCopy(HWND window, EditState& s, bool cut) {
    // A password's characters never reach the process-wide clipboard.
    if (IsPasswordEdit(window) || !s.HasSelection()) return 0;
    const int len = s.selEnd - s.selStart;
    SetClipBoardData(CLIPBOARD_TEXT, s.text.data() + s.selStart, len, CBOP_REPLACE);
    if (!cut || IsReadOnlyEdit(window)) return len;
    ReplaceText(window, s, nullptr, 0);
    return 0;
}

LRESULT EditPaste(HWND window, EditState& s) {
    if (IsReadOnlyEdit(window)) return 0;
    const int len = GetClipBoardDataLen(CLIPBOARD_TEXT);
    if (len <= 0) return 0;
    WipedText data(static_cast<size_t>(len), '\0');
    // The clipboard may return fewer bytes than announced, so only the bytes received are
    // filtered.
    const int got = GetClipBoardData(CLIPBOARD_TEXT, data.data(), len);
    if (got <= 0) return 0;
    // Filtering comes before the limit check: "12 34" pasted into a digits edit counts as 4 bytes.
    // If nothing is left, ReplaceText is not called and the selection survives.
    const WipedText in = FilterInserted(window, data.data(), got);
    if (!in.empty()) ReplaceText(window, s, in.data(), static_cast<int>(in.size()));
    return 0;
}
