// What the scripts of the core's modal dialogs share: whether a dialog is
// open, a layout text, painting a window now and answering the box over a
// dialog from a step (support/dialogs_fixture.h).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "support/box_script.h"

namespace dialogs_test {

// IsDialog answers -1 for a handle that names no window.
inline bool IsOpenDialog(HWND window) {
    return IsDialog(window) == 1;
}

inline std::string LayoutText(const char* section, const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(section, key, &r) == 1 && r->caption ? r->caption : "";
}

// Paints a window and every window inside it now.
inline void UpdateTree(HWND window) {
    UpdateWindow(window, TRUE);
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        UpdateTree(h);
}

// Inside the box over owner: keeps its text and answers with the letter
// ('y' or 'n'; 0 presses Esc).
inline void AnswerBoxOver(HWND owner, char letter, std::string* text) {
    const HWND box = LastBox(owner);
    ASSERT_TRUE(IsOpenDialog(box)) << "no box";
    HWND last = 0;
    for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
        if (GetDlgCtrlID(h) <= 0) last = h;
    if (text) *text = last ? GetWindowCaption(last) : "";
    if (letter)
        SendMessage(box, WMSG_CHAR, static_cast<WPARAM>(letter), 0);
    else
        SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
}

// One step of a script, and two scripts one after the other.
using Step = std::function<void()>;
inline std::vector<Step> Join(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The fixture of a modal dialog that Window() names while it is open: Run
// opens it through open over the host with the steps running inside its
// loop and answers its close code; the steps act on the open dialog.
template <HWND (*Window)()> class DialogScriptTest : public BoxScriptTest {
  protected:
    template <typename Open> int Run(std::vector<Step> steps, Open open) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        PostNextStep(host_);
        const int code = open(host_);
        Pump();
        Steps().clear();
        EXPECT_EQ(Window(), HWND_INVALID) << "closed";
        return code;
    }
    static Step Command(intptr_t id) {
        return [id] { PostMessage(Window(), WMSG_COMMAND, static_cast<WPARAM>(id), 0); };
    }
    static Step Type(intptr_t id, const char* text) {
        return [id, text] { SetDlgItemText(Window(), id, text); };
    }
    // Reads the box over the dialog and closes it with Esc.
    static Step Answer(std::string* text) {
        return [text] { AnswerBoxOver(Window(), 0, text); };
    }
};

} // namespace dialogs_test
