// Closes the modal pop-up that the next call opens, from inside its loop: a
// hidden window of the test's thread gets one posted step, which runs once
// the pop-up's loop takes messages and closes the window that Window() names
// when it is open. The suites that only check which pop-up a command or key
// reaches use it in place of a counted call.
#pragma once

#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace popup_test {

constexpr int kPopupCloseStep = WMSG_USER + 0x7A;

template <HWND (*Window)()> class PopupAnswer {
  public:
    PopupAnswer() {
        MainWindowCreateInfo info{};
        info.spCaption = "";
        info.MainWindowProc = Proc;
        info.dwAddData = reinterpret_cast<uintptr_t>(this);
        helper_ = CreateMainWindow(&info);
        PostMessage(helper_, kPopupCloseStep, 0, 0);
    }
    ~PopupAnswer() {
        // A step no pop-up took goes with the window.
        MessageRecord msg;
        while (PeekMessage(&msg, helper_, kPopupCloseStep, kPopupCloseStep, 1)) {
        }
        if (DestroyMainWindow(helper_)) MainWindowThreadCleanup(helper_);
    }
    PopupAnswer(const PopupAnswer&) = delete;
    PopupAnswer& operator=(const PopupAnswer&) = delete;

    // The pop-ups the step found open and closed (0 or 1).
    int Opened() const { return opened_; }

  private:
    static LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
        if (message == kPopupCloseStep) {
            auto* self = reinterpret_cast<PopupAnswer*>(GetWindowAdditionalData(window));
            const HWND popup = Window();
            if (IsWindow(popup)) {
                ++self->opened_;
                PostMessage(popup, WMSG_CLOSE, 0, 0);
            }
            return 0;
        }
        return DefaultWindowProc(window, message, wParam, lParam);
    }

    HWND helper_ = HWND_INVALID;
    int opened_ = 0;
};

} // namespace popup_test
