// The live view of the simulated recorder under the SDL dummy driver, for
// the suites of the live view: created and run through its start-up, closed
// as the host closes it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "base/seam.h"
#include "gui/kernel/display_state.h"
#include "ov/gui.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/preview.h"
#include "ov/window.h"
#include "sim/dev_ability.h"
#include "support/screen_fixture.h"

namespace live_view_test {

inline uint32_t FramePixel(int x, int y) {
    return ov_test::FramePixel(x, y) & 0xFFFFFF;
}

inline void UseIndexes() {
    CurrentDisplayIndex = MainDisplayIndex = 2;
    AuxDisplayIndex = 1;
}

// Handles what the queue holds, without waiting.
inline void Pump(HWND window) {
    MessageRecord msg;
    while (PeekMessage(&msg, window, 0, 0, 1)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// A visible main window hosted by host at rc with proc, standing in for one
// of the live view's pop-ups.
inline HWND MakeHostedWindow(HWND host, WNDPROC proc, RECT rc) {
    MainWindowCreateInfo info{};
    info.dwStyle = WSTYLE_VISIBLE;
    info.spCaption = "";
    info.hHosting = host;
    info.MainWindowProc = proc;
    info.lx = rc.left;
    info.ty = rc.top;
    info.rx = rc.right;
    info.by = rc.bottom;
    return CreateMainWindow(&info);
}

class LiveViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseIndexes();
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        saved_ = g_dev_ability;
        reset_display_states();
        reset_live_view_state();
        ResetSeamCalls();
        ASSERT_EQ(InitGUI(0, nullptr), 0);
    }
    void TearDown() override {
        if (IsWindow(live_)) Close();
        TerminateGUI(0);
        g_dev_ability = saved_;
        reset_display_states();
        reset_live_view_state();
    }

    // Creates the live view and runs its start-up until the ready message.
    void Create() {
        MainWindowCreateInfo info;
        init_preview_create_info(&info);
        testing::internal::CaptureStdout();
        live_ = CreateMainWindow(&info);
        printed_ = testing::internal::GetCapturedStdout();
        ASSERT_NE(live_, HWND_INVALID);
        for (int i = 0; i < 2000 && preview_guide_thread_running(); ++i) {
            Pump(live_);
            usleep(1000);
        }
        ASSERT_FALSE(preview_guide_thread_running());
        Pump(live_);
    }
    // Closes it as the host would, until its queue reports the quit.
    void Close() {
        PostMessage(live_, WMSG_CLOSE, 0, 0);
        MessageRecord msg;
        while (PeekMessageEx(&msg, live_, 0, 0, 1, 1))
            DispatchMessage(&msg);
        MainWindowThreadCleanup(live_);
        live_ = HWND_NULL;
    }

    const dev_ability* saved_ = nullptr;
    dev_ability custom_{};
    HWND live_ = HWND_NULL;
    std::string printed_;
};

} // namespace live_view_test
