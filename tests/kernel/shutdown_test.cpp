// Shutting the toolkit down while its timer thread is still ticking timers
// into the queues: the timer thread must be gone before any queue it touches.
#include <gtest/gtest.h>

#include "gui/kernel/desktop.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/timer.h"
#include "ov/window.h"

namespace {

LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return DefaultWindowProc(window, message, wParam, lParam);
}

HWND MakeTimedWindow() {
    MainWindowCreateInfo info{};
    info.dwStyle = WSTYLE_VISIBLE;
    info.spCaption = "timers";
    info.MainWindowProc = Proc;
    info.rx = 120;
    info.by = 90;
    return CreateMainWindow(&info);
}

TEST(ShutdownTest, TerminateWhileTimersFire) {
    // Several rounds, each shutting down right after timers fired, so the
    // timer thread is mid-cycle at some point of the shut-down.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(InitGUI(0, nullptr), 0);
        const HWND window = MakeTimedWindow();
        ASSERT_NE(window, HWND_INVALID);
        for (int id = 1; id <= 8; ++id)
            ASSERT_TRUE(SetTimer(window, id, 1));
        int fired = 0;
        MessageRecord msg;
        while (fired < 3 && GetMessage(&msg, window)) {
            if (msg.message == WMSG_TIMER) ++fired;
            DispatchMessage(&msg);
        }
        EXPECT_EQ(fired, 3);
        ASSERT_TRUE(DestroyMainWindow(window));
        MainWindowThreadCleanup(window);
        TerminateGUI(round % 2 ? -1 : 0);
        EXPECT_FALSE(IsDesktopThreadRunning());
    }
}

} // namespace
