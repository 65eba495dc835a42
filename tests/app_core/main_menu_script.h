// Closes the main menu that the next call opens, from inside the menu's
// modal loop, and counts the menus it closed: a hidden window of the test's
// thread gets one posted step, which waits (posting itself again) while a
// login dialog asks first, then closes the open main menu. With patience the
// step also waits for a menu that input still on its way will open: it
// brings the toolkit's other threads to rest, so that the command the input
// makes is queued before the step looks again, at most that many times.
#pragma once

#include "app/core/login_dialog.h"
#include "app/core/main_menu.h"
#include "base/display_model.h"
#include "ov/message.h"
#include "ov/window.h"
#include "support/wait.h"

namespace login_test {

constexpr int kMenuCloseStep = WMSG_USER + 0x79;

class MainMenuAnswer {
  public:
    // Unarmed, nothing is posted until Arm: for a test whose menu on screen
    // a window made later would close.
    explicit MainMenuAnswer(int patience = 0, bool armed = true) : patience_(patience) {
        MainWindowCreateInfo info{};
        info.spCaption = "";
        info.MainWindowProc = Proc;
        info.dwAddData = reinterpret_cast<uintptr_t>(this);
        helper_ = CreateMainWindow(&info);
        if (armed) Arm();
    }
    void Arm() { PostMessage(helper_, kMenuCloseStep, 0, 0); }
    ~MainMenuAnswer() {
        // A step no menu took goes with the window.
        MessageRecord msg;
        while (PeekMessage(&msg, helper_, kMenuCloseStep, kMenuCloseStep, 1)) {
        }
        if (DestroyMainWindow(helper_)) MainWindowThreadCleanup(helper_);
    }
    MainMenuAnswer(const MainMenuAnswer&) = delete;
    MainMenuAnswer& operator=(const MainMenuAnswer&) = delete;

    // The main menus the step found open and closed (0 or 1).
    int Opened() const { return opened_; }

  private:
    static LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
        if (message == kMenuCloseStep) {
            reinterpret_cast<MainMenuAnswer*>(GetWindowAdditionalData(window))->Step();
            return 0;
        }
        return DefaultWindowProc(window, message, wParam, lParam);
    }
    void Step() {
        const HWND menu = mainmenu_window();
        if (IsWindow(menu)) {
            ++opened_;
            PostMessage(menu, WMSG_CLOSE, 0, 0);
            return;
        }
        if (IsWindow(get_login_dialog_window(CurrentDisplayIndex))) {
            PostMessage(helper_, kMenuCloseStep, 0, 0);
        } else if (patience_-- > 0) {
            ov_test::SettleOthers();
            PostMessage(helper_, kMenuCloseStep, 0, 0);
        }
    }

    int patience_;
    HWND helper_ = HWND_INVALID;
    int opened_ = 0;
};

} // namespace login_test
