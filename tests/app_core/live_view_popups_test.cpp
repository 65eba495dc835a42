// The live view's pop-ups: which one closes or hides, and the language change
// that closes everything and switches the captions both ways.
#include <gtest/gtest.h>

#include "app/core/live_view_popups.h"
#include "app/core/seams.h"
#include "app/core/stand_in.h"
#include "live_view_fixture.h"
#include "ov/paint.h"
#include "ov/resource.h"

namespace {

using live_view_test::LiveViewTest;

// Registers windows as pop-ups of particular preview modes, runs the close, key and language
// functions against them and checks which are hidden, closed or left alone. CountCloses swallows
// WMSG_CLOSE and adds to g_closes, so a window outlives the close it was sent. A test using it
// therefore zeroes the shared counter first and destroys its windows itself. The fixture resets
// the pop-up registry once the live view exists and again before it goes.
LRESULT CountCloses(HWND window, int message, WPARAM wParam, LPARAM lParam);
int g_closes = 0;

class LiveViewPopupsTest : public LiveViewTest {
  protected:
    void SetUp() override {
        LiveViewTest::SetUp();
        Create();
        reset_preview_popups();
    }
    void TearDown() override {
        reset_preview_popups();
        set_preview_mode(2, PREVIEW_MODE_LIVE);
        LiveViewTest::TearDown();
    }
    // The window stays alive after WMSG_CLOSE, so the caller must destroy it and run the thread
    // cleanup.
    HWND Popup(int mode) {
        const HWND w = live_view_test::MakeHostedWindow(live_, CountCloses, RECT{0, 0, 100, 100});
        EXPECT_NE(w, HWND_INVALID);
        set_preview_popup_window(mode, w);
        return w;
    }
};

LRESULT CountCloses(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_CLOSE) {
        ++g_closes;
        return 0;
    }
    return __ov_def_proc[0](window, message, wParam, lParam);
}

TEST_F(LiveViewPopupsTest, TheCopyDialogHidesAloneButClosesWithTheColourPanel) {
    const HWND panel = Popup(PREVIEW_MODE_COLOR_PANEL);
    const HWND copy = Popup(PREVIEW_MODE_COPY_DIALOG);
    set_preview_mode(2, PREVIEW_MODE_COPY_DIALOG);
    g_closes = 0;
    close_preview_popups(0);
    // Both queues are drained before the checks, so a close that was posted instead of sent would
    // be counted too.
    live_view_test::Pump(panel);
    live_view_test::Pump(copy);
    EXPECT_FALSE(IsWindowVisible(copy));
    EXPECT_TRUE(IsWindowVisible(panel));
    EXPECT_EQ(g_closes, 0);
    // Argument 0 only hid the dialog of the current mode; 1 asks both windows to close, taking the
    // count from 0 to 2.
    close_preview_popups(1);
    live_view_test::Pump(panel);
    live_view_test::Pump(copy);
    EXPECT_EQ(g_closes, 2);
    for (HWND w : {panel, copy}) {
        DestroyMainWindow(w);
        MainWindowThreadCleanup(w);
    }
}

TEST_F(LiveViewPopupsTest, EscClosesTheColourPanel) {
    const HWND panel = Popup(PREVIEW_MODE_COLOR_PANEL);
    set_preview_mode(2, PREVIEW_MODE_COLOR_PANEL);
    g_closes = 0;
    // Scancode 1 is Esc. Nothing is pumped afterwards, so the close has to arrive before this call
    // returns.
    preview_on_key(2, live_, 1);
    EXPECT_EQ(g_closes, 1);
    DestroyMainWindow(panel);
    MainWindowThreadCleanup(panel);
}

TEST_F(LiveViewPopupsTest, CloseAllLeavesOnlyTheLiveView) {
    const HWND standIn = open_stand_in(live_, "win_manual");
    ASSERT_TRUE(IsMainWindow(standIn));
    close_all_windows_and_repaint();
    live_view_test::Pump(live_);
    EXPECT_EQ(stand_in_window("win_manual"), HWND_INVALID);
    EXPECT_TRUE(IsMainWindow(live_));
    EXPECT_EQ(GetActiveWindow(), live_);
}

TEST_F(LiveViewPopupsTest, TheLanguageChangesBothWaysInMemory) {
    EXPECT_EQ(get_last_language_change(), -1);
    const int start = SystemInfo.language;
    // Language ids: Chinese, then English again.
    for (int language : {2, 1}) {
        SCOPED_TRACE(language);
        const int before = SystemInfo.language;
        apply_language_change();
        // The language being left is recorded: start in the first pass, 2 in the second, because
        // the first pass set SystemInfo.language to 2.
        EXPECT_EQ(get_last_language_change(), before);
        const int32_t* flag = live_view_values().language_changing_flag;
        EXPECT_EQ(flag[kLanguageChangeRunning], 1);
        EXPECT_EQ(flag[kLanguageMenuReload], 1);
        SystemInfo.language = language;
        ResetSeamCalls();
        EXPECT_EQ(save_language_setting(), 0);
        EXPECT_EQ(SystemInfo.language, language);
        EXPECT_EQ(flag[kLanguageChangeRunning], 0);
        EXPECT_EQ(flag[kLanguageMenuReload], 1); // until the next right click
        ControlResource* r = nullptr;
        ASSERT_EQ(GetControlResource("preview", "outputswitch_hint", &r), 1);
        EXPECT_NE(r->caption[0], '\0');
    }
    SystemInfo.language = start;
    SetLangSwitchState(0); // the live view would end the switch once rebuilt
}

} // namespace
