// The live view of the simulated recorder under the SDL dummy driver, for
// the suites of the live view: created and run through its start-up, closed
// as the host closes it.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/start_guide.h"
#include "base/seam.h"
#include "gui/kernel/display_state.h"
#include "ov/gui.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/popupmenu.h"
#include "ov/preview.h"
#include "ov/window.h"
#include "sim/device.h"
#include "support/gui_fixture.h"
#include "support/screen_fixture.h"
#include "support/test_windows.h"
#include "support/wiring.h"
#include "counted_frames.h"

namespace live_view_test {

inline uint32_t FramePixel(int x, int y) {
    return ov_test::FramePixel(x, y) & 0xFFFFFF;
}

inline void UseIndexes() {
    CurrentDisplayIndex = MainDisplayIndex = 2;
    AuxDisplayIndex = 1;
}

// Brings the toolkit to rest, handling what reaches this thread's queue
// (the window names whose thread that is).
inline void Pump(HWND) {
    EXPECT_TRUE(ov_test::Settle()) << "the toolkit did not come to rest";
}

// The caption of a menu row, by position or by command id ("" for none).
inline std::string MenuItemCaption(HMENU menu, int item, int byPosition) {
    char text[128] = {};
    MenuItemInfo info{};
    info.mask = MENU_INFO_TYPE;
    info.typeData = text;
    info.textLength = sizeof text;
    if (GetMenuItemInfo(menu, item, byPosition, &info) != MENU_OK || !info.typeData) return "";
    // Text rows are copied into the buffer; picture rows hand out their caption.
    return static_cast<const char*>(info.typeData);
}

// Input through the host's event queue, as the pointer makes it, each
// brought to rest.
inline void PushEvent(SDL_Event ev) {
    ov_test::InjectEvent(ev);
}
inline void MouseButton(HWND live, bool down, int x, int y, Uint8 button) {
    ov_test::InjectButton(down, x, y, button);
    Pump(live);
}
inline void MouseMove(HWND live, int x, int y) {
    ov_test::InjectMove(x, y);
    Pump(live);
}
inline void RightClick(HWND live, int x, int y) {
    EXPECT_TRUE(ov_test::Advance(ov_test::SingleClickGapMs())); // apart from the last click
    MouseMove(live, x, y);
    MouseButton(live, true, x, y, SDL_BUTTON_RIGHT);
    MouseButton(live, false, x, y, SDL_BUTTON_RIGHT);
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

class LiveViewTest : public ov_test::GuiTest {
  protected:
    void SetUp() override {
        UseIndexes();
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        saved_ = g_dev_ability;
        reset_display_states();
        reset_live_view_state();
        sim_reset_preview_layouts();
        counted_frames::Install();
        ResetSeamCalls();
        // The start guide has suites of its own (start_guide_test.cpp).
        set_start_guide_override(0);
        GuiTest::SetUp();
    }
    void TearDown() override {
        if (IsWindow(live_)) Close();
        GuiTest::TearDown();
        g_dev_ability = saved_;
        reset_display_states();
        reset_live_view_state();
        sim_reset_preview_layouts();
        set_start_guide_override(-1);
        ov_test::WireAllServices(); // the frames the areas registered
    }

    // Creates the live view and runs its start-up until the ready message.
    void Create() {
        MainWindowCreateInfo info;
        init_preview_create_info(&info);
        testing::internal::CaptureStdout();
        live_ = CreateMainWindow(&info);
        printed_ = testing::internal::GetCapturedStdout();
        ASSERT_NE(live_, HWND_INVALID);
        ASSERT_TRUE(WaitFor([] { return !preview_guide_thread_running(); },
                            "the live view's start-up to end"));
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
