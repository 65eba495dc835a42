// What the date and time fields share while the user types into them: the
// start of typing and the keys, Up and Down stepping the part under the caret.
#include "gui/controls/combobox/combobox_internal.h"
#include "ov/caret.h"
#include "ov/control.h"
#include "ov/ctrl/edit.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

// Keeps the typing state in the edit control's read-only style: ComboBeginTyping clears it,
// ComboFinishTyping sets it, and ComboIsTyping reads it back. ComboTypedFieldKey picks its branch
// by that state and leaves what differs between fields to the callbacks in ComboTypedField. The
// start and end callbacks are therefore expected to call the matching function here, or the keys
// stay in the old branch.
void CaretToEnd(const ComboState* s) {
    const LRESULT length = SendMessage(s->edit, WMSG_GET_TEXT_LENGTH, 0, 0);
    SendMessage(s->edit, EDIT_SET_CARET_POS, 0, length > 0 ? length : 0);
}

} // namespace

bool ComboIsTyping(const ComboState* s) {
    return !(GetWindowStyle(s->edit) & EDIT_STYLE_READ_ONLY);
}

void ComboBeginTyping(HWND window, ComboState* s, LPARAM lParam, int limit, bool notifyAlways) {
    ComboNotify(window, COMBO_NOTE_CHANGED, notifyAlways);
    SendMessage(s->edit, EDIT_SET_READ_ONLY, 0, 0);
    IncludeWindowStyle(s->edit, EDIT_STYLE_DIGITS);
    SendMessage(s->edit, EDIT_LIMIT_TEXT, static_cast<WPARAM>(limit), 0);
    // Sent once the edit control is writable, with the lParam of the key that began typing.
    SendMessage(s->edit, WMSG_KEY_DOWN, SCANCODE_ENTER, lParam);
    SetComboDlgCode(COMBO_DLG_CODE_FIELD_KEYS);
    BeginControlEditMode();
    CaretToEnd(s);
    ShowCaret(s->edit);
}

void ComboFinishTyping(ComboState* s) {
    ClearControlEditMode();
    ExcludeWindowStyle(s->edit, EDIT_STYLE_DIGITS);
    SendMessage(s->edit, EDIT_SET_READ_ONLY, 1, 0);
    SetComboDlgCode(COMBO_DLG_CODE_IDLE);
}

LRESULT ComboTypedFieldKey(HWND window, ComboState* s, int key, LPARAM lParam,
                           const ComboTypedField& field) {
    if (!ComboIsTyping(s)) {
        // Esc is used up only if the callback closed something; otherwise it is passed on.
        if (key == SCANCODE_ESCAPE && field.escapeDropped(window, s)) return 0;
        if (key == SCANCODE_ENTER || key == COMBO_KEY_EDIT) {
            field.startTyping(window, s, lParam);
            return 0;
        }
        return ComboPassOn(window, WMSG_KEY_DOWN, static_cast<WPARAM>(key), lParam);
    }
    switch (key) {
        case SCANCODE_ENTER:
        case SCANCODE_ESCAPE:
            field.endTyping(window, s);
            return 0;
        case SCANCODE_CURSORBLOCKUP:
        case SCANCODE_CURSORBLOCKDOWN:
            field.step(window, s, key == SCANCODE_CURSORBLOCKUP);
            // The arrow key still goes to the edit control below, after the step.
            break;
        case COMBO_KEY_CARET_END:
            BeginControlEditMode();
            CaretToEnd(s);
            break;
        default:
            break;
    }
    return SendMessage(s->edit, WMSG_KEY_DOWN, static_cast<WPARAM>(key), lParam);
}
