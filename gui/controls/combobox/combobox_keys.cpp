// Keys of the drop-down form: Enter and the arrows open the list, Enter
// chooses, Esc cancels; an open list takes the arrows itself. The typing
// grid opens the soft keyboard instead of showing its list.
#include "gui/controls/combobox/combobox_internal.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

void CloseToField(HWND window, ComboState* s, int code) {
    ComboCloseList(window, s, code, false);
    SetFocusChild(s->edit);
}

// Enter on the typing grid: the soft keyboard over the field, the grid kept
// for the mouse.
void OpenTypingGrid(HWND window, ComboState* s) {
    ComboOpenSoftKeyboard(window, s, 0);
    SetComboDlgCode(COMBO_DLG_CODE_DROPPED);
    s->state |= kComboDropped;
    ComboNotify(window, COMBO_NOTE_DROPDOWN);
}

} // namespace

LRESULT ComboDropDownKey(HWND window, ComboState* s, int key, LPARAM lParam) {
    const bool open = (s->state & kComboDropped) && s->list && IsWindowVisible(s->list);
    switch (key) {
        case SCANCODE_ESCAPE:
            if (!open) break;
            CloseToField(window, s, COMBO_NOTE_SELECT_CANCEL);
            return 0;
        case SCANCODE_ENTER:
            if (open) {
                CloseToField(window, s, COMBO_NOTE_SELECT_OK);
                return 0;
            }
            if (!s->list) break;
            if (ComboIsFilter(window) && ComboIsGrid(window)) {
                OpenTypingGrid(window, s);
                return 0;
            }
            // A filter list opens whole, back at its drop rectangle.
            if (ComboIsFilter(window)) ComboFilterShowAll(s);
            ComboOpenList(window, s, true);
            return 0;
        case SCANCODE_CURSORBLOCKUP:
        case SCANCODE_CURSORBLOCKDOWN:
        case SCANCODE_PAGEUP:
        case SCANCODE_PAGEDOWN:
            if (open) return SendMessage(s->list, WMSG_KEY_DOWN, static_cast<WPARAM>(key), lParam);
            if (!s->list) break;
            ComboOpenList(window, s, true);
            return 0;
        default:
            break;
    }
    return ComboPassOn(window, WMSG_KEY_DOWN, static_cast<WPARAM>(key), lParam);
}
