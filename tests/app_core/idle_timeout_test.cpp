// The desktop's idle time-outs over the live view, on the stopped clock: the
// active window hears of 20 idle seconds, the menu time-out closes what is
// open back to the live view, and the next input wakes it.
#include <gtest/gtest.h>

#include <vector>

#include "app/core/display_state.h"
#include "base/display_model.h"
#include "gui/kernel/display_state.h"
#include "live_view_fixture.h"
#include "ov/preview.h"

namespace {

using live_view_test::LiveViewTest;

std::vector<int> g_heard;

// A window over the live view, standing in for an open menu.
LRESULT MenuProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_IDLE_20S || (message == WMSG_CLOSE && lParam == 10)) {
        g_heard.push_back(message);
        return 0;
    }
    return __ov_def_proc[0](window, message, wParam, lParam);
}

class IdleTimeoutTest : public LiveViewTest {
  protected:
    void SetUp() override {
        saved_ = DisplaySettings;
        g_heard.clear();
        LiveViewTest::SetUp();
    }
    void TearDown() override {
        if (IsMainWindow(menu_) && DestroyMainWindow(menu_)) MainWindowThreadCleanup(menu_);
        set_preview_mode(2, PREVIEW_MODE_LIVE);
        LiveViewTest::TearDown();
        DisplaySettings = saved_;
    }
    static void SetTimeoutCode(int code) {
        const int at = kSettingsDisplayEntry + CurrentDisplayIndex * 32 + kSettingsMenuTimeout;
        DisplaySettings.bytes[at] = static_cast<uint8_t>(code & 0xFF);
        DisplaySettings.bytes[at + 1] = static_cast<uint8_t>(code >> 8);
    }
    static std::vector<int> Heard() {
        std::vector<int> out;
        out.swap(g_heard);
        return out;
    }
    DisplaySettingsRecord saved_{};
    HWND menu_ = HWND_INVALID;
};

using V = std::vector<int>;

// Idle time counts in whole seconds from the last input (here the start of
// the desktop, on a whole second): more than 20 of them, and more than the
// 60 of time-out code 1.
TEST_F(IdleTimeoutTest, TwentySecondsThenTheMenuTimeOutCloseTheMenusUntilTheNextInput) {
    Create();
    SetTimeoutCode(1);
    menu_ = live_view_test::MakeHostedWindow(live_, MenuProc, RECT{200, 150, 600, 450});
    ASSERT_NE(menu_, HWND_INVALID);
    Settle();
    const struct {
        int64_t after;
        V heard;
    } steps[] = {{20900, {}}, {100, {WMSG_IDLE_20S}}, {39900, {}}, {100, {WMSG_CLOSE}}};
    for (const auto& step : steps) {
        Advance(step.after);
        EXPECT_EQ(Heard(), step.heard) << "after " << step.after;
    }
    EXPECT_EQ(get_preview_mode(2), PREVIEW_MODE_IDLE_CLOSED);
    // Once each: more idle time changes nothing.
    Advance(70000);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(get_preview_mode(2), PREVIEW_MODE_IDLE_CLOSED);
    // The next input wakes the live view.
    MovePointer(500, 400);
    EXPECT_EQ(get_preview_mode(2), PREVIEW_MODE_LIVE);
}

} // namespace
