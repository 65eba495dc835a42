// The message box a search window opens: its text (the last child's caption)
// read and the box answered, from a step run inside the box's loop; and the
// same for any box or dialog the settings pages open.
#pragma once

#include <functional>
#include <string>

#include "app/search/searching_window.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/window.h"
#include "support/dialogs_fixture.h"

namespace search_test {

// The active box's text, "" when no box is active; the box is then closed.
inline std::string ReadAndCloseBox() {
    const HWND box = GetActiveWindow();
    if (!box || box == HWND_INVALID || !IsDialog(box)) return "";
    HWND text = 0;
    for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
        text = h;
    const char* caption = text ? GetWindowCaption(text) : nullptr;
    std::string shown = caption ? caption : "";
    SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
    return shown;
}

// A step that reads and closes the box a search ends with, once its
// searching window has gone: while that window is still up (or no box is
// yet), it puts itself first again for the next round, at most rounds times.
inline std::function<void()> BoxAfterSearching(std::string* shown, int rounds = 20) {
    return [shown, rounds] {
        const HWND active = GetActiveWindow();
        const bool waiting =
            IsWindow(searching_window()) || !active || active == HWND_INVALID || !IsDialog(active);
        if (waiting && rounds > 0) {
            dialogs_test::Steps().push_front(BoxAfterSearching(shown, rounds - 1));
            return;
        }
        *shown = ReadAndCloseBox();
    };
}

} // namespace search_test

namespace ov_test {

// What a box or dialog says: the caption of its last child without an id.
inline std::string BoxText(HWND box) {
    HWND text = 0;
    for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
        if (GetDlgCtrlID(h) <= 0) text = h;
    const char* caption = text ? GetWindowCaption(text) : nullptr;
    return caption ? caption : "";
}

// Answers a box with its button's letter, or with Esc for 0.
inline void AnswerBox(HWND box, int letter) {
    if (letter)
        SendMessage(box, WMSG_CHAR, static_cast<WPARAM>(letter), 0);
    else
        SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
}

} // namespace ov_test
