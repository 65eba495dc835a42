// Closes the message box that the next call opens over owner, from inside
// its loop (as popup_answer.h does for the pop-ups): a hidden window of the
// test's thread gets one posted step, which runs once the box's loop takes
// messages, keeps the box's text and presses Esc.
#pragma once

#include <string>

#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/window.h"

namespace popup_test {

constexpr int kBoxAnswerStep = WMSG_USER + 0x7B;

class BoxAnswer {
  public:
    explicit BoxAnswer(HWND owner) : owner_(owner) {
        MainWindowCreateInfo info{};
        info.spCaption = "";
        info.MainWindowProc = Proc;
        info.dwAddData = reinterpret_cast<uintptr_t>(this);
        helper_ = CreateMainWindow(&info);
        PostMessage(helper_, kBoxAnswerStep, 0, 0);
    }
    ~BoxAnswer() {
        MessageRecord msg;
        while (PeekMessage(&msg, helper_, kBoxAnswerStep, kBoxAnswerStep, 1)) {
        }
        if (DestroyMainWindow(helper_)) MainWindowThreadCleanup(helper_);
    }
    BoxAnswer(const BoxAnswer&) = delete;
    BoxAnswer& operator=(const BoxAnswer&) = delete;

    // The boxes the step found open and closed (0 or 1), and the last one's text.
    int Opened() const { return opened_; }
    const std::string& Text() const { return text_; }

  private:
    static LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
        if (message != kBoxAnswerStep) return DefaultWindowProc(window, message, wParam, lParam);
        auto* self = reinterpret_cast<BoxAnswer*>(GetWindowAdditionalData(window));
        // A message box raises the toolkit's box flag while it is open.
        if (GetMsgBoxState() != 1) return 0;
        HWND box = 0;
        for (HWND h = GetFirstHosted(self->owner_); h && h != HWND_INVALID;
             h = GetNextHosted(self->owner_, h))
            if (IsDialog(h) == 1) box = h;
        if (!box || !IsWindow(box)) return 0;
        ++self->opened_;
        HWND text = 0;
        for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
            if (GetDlgCtrlID(h) <= 0) text = h;
        const char* caption = text ? GetWindowCaption(text) : nullptr;
        self->text_ = caption ? caption : "";
        SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        return 0;
    }

    HWND owner_;
    HWND helper_ = HWND_INVALID;
    int opened_ = 0;
    std::string text_;
};

} // namespace popup_test
