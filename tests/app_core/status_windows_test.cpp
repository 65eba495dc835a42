// The zoom-exit window at the zoom rectangle's corner and the PTZ status
// window near the bottom-left: where they open, what a click or Esc ends,
// and that closing forgets them.
#include <gtest/gtest.h>

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/status_windows.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/keyboard.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "support/aux_layout.h"
#include "support/box_script.h"
#include "support/wiring.h"

namespace {

// Loads the picture whose size the tests measure a window against. A failed load is reported with
// the picture's name, but the test goes on with whatever the bitmap then holds.
Bitmap Picture(const char* section, const char* name) {
    Bitmap b{};
    EXPECT_TRUE(GetBitmapResource(section, name, &b)) << name;
    return b;
}

// Runs each test over a full-screen host of its own and leaves no status window, display state or
// live view state behind for the next one.
class StatusWindowsTest : public dialogs_test::BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        reset_display_states();
        reset_live_view_state();
        reset_zoom_exit();
        reset_ptz_status();
        // The host is the live view the windows stand over.
        if (IsMainWindow(host_) && DestroyMainWindow(host_)) MainWindowThreadCleanup(host_);
        // The new host covers the whole 1024x768 screen and carries the over-preview style. It
        // takes over host_, so the previous host has to be destroyed first or its handle would be
        // lost.
        host_ = MakeHost(RECT{0, 0, 1024, 768}, 0, WEXSTYLE_OVER_PREVIEW);
        Pump();
    }
    // The status windows are closed while their host still exists, then the host goes, and only
    // then are the records reset. Resetting first would lose the handles this loop asks for.
    void TearDown() override {
        // A window the test has already closed comes back as HWND_INVALID, which the IsMainWindow
        // check passes over.
        for (HWND w : {zoomexit_window(MainDisplayIndex), ptzstatus_window(MainDisplayIndex)})
            if (IsMainWindow(w)) SendMessage(w, WMSG_CLOSE, 0, 0);
        if (IsMainWindow(host_)) {
            DestroyPreviewWindow(host_);
            MainWindowThreadCleanup(host_);
            // Cleared so that the base class's teardown doesn't find the handle of a destroyed
            // window.
            host_ = HWND_NULL;
        }
        reset_zoom_exit();
        reset_ptz_status();
        reset_display_states();
        reset_live_view_state();
        BoxScriptTest::TearDown();
    }
    static RECT WindowRect(HWND w) {
        RECT rc{0, 0, 0, 0};
        GetWindowRect(w, &rc);
        return rc;
    }
};

TEST_F(StatusWindowsTest, TheZoomExitSitsAtTheZoomRectanglesTopRight) {
    const int d = MainDisplayIndex;
    // The box must be set before the window is created, since the window takes its place from it:
    // its right edge lands on 612 and its top on 80, so its left is 612 less the picture's width.
    live_view_state_of(d).zoom_box = RECT{100, 80, 612, 464};
    const HWND w = zoomexit_create(d, host_);
    Pump();
    ASSERT_TRUE(IsMainWindow(w));
    EXPECT_EQ(zoomexit_window(d), w);
    EXPECT_EQ(zoomexit_window(AuxDisplayIndex), HWND_INVALID); // not that display's
    const Bitmap b = Picture("preview", "zoomexit_bmp");
    const RECT rc = WindowRect(w);
    EXPECT_EQ(rc.right, 612);
    EXPECT_EQ(rc.top, 80);
    EXPECT_EQ(rc.right - rc.left, static_cast<int>(b.width));
    EXPECT_EQ(rc.bottom - rc.top, static_cast<int>(b.height));
}

TEST_F(StatusWindowsTest, AClickOrEscOnTheZoomExitEndsTheZoomOfItsScreen) {
    struct Case {
        const char* name;
        int mode; // the display's preview mode while zoomed
        int message;
        WPARAM key;
        int modeAfter; // the live zoom ends in the live view; playback's stays
        bool closed;
    } const cases[] = {
        {"click in the live zoom", PREVIEW_MODE_ZOOM, WMSG_LBUTTON_DOWN, 0, PREVIEW_MODE_LIVE,
         true},
        {"Esc in the live zoom", PREVIEW_MODE_ZOOM, WMSG_KEY_DOWN, SCANCODE_ESCAPE,
         PREVIEW_MODE_LIVE, true},
        {"click in the playback zoom", PREVIEW_MODE_PLAYBACK, WMSG_LBUTTON_DOWN, 0,
         PREVIEW_MODE_PLAYBACK, true},
        {"another key does nothing", PREVIEW_MODE_ZOOM, WMSG_KEY_DOWN, SCANCODE_ENTER,
         PREVIEW_MODE_ZOOM, false},
    };
    const int d = MainDisplayIndex;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        live_view_state_of(d).zoom_box = RECT{100, 80, 612, 464};
        set_preview_mode(d, c.mode);
        const HWND w = zoomexit_create(d, host_);
        Pump();
        ASSERT_TRUE(IsMainWindow(w));
        // SendMessage returns once the window has handled the message; the Pump after it delivers
        // what that handling posted, so the mode and the handle are read when all has settled.
        SendMessage(w, c.message, c.key, 0);
        Pump();
        EXPECT_EQ(get_preview_mode(d), c.modeAfter);
        EXPECT_EQ(zoomexit_window(d) == HWND_INVALID, c.closed);
        // After the Enter case the window is still open. Closing it here lets the next case create
        // a fresh one, and the check below then shows that a plain close forgets the handle too.
        if (!c.closed) SendMessage(w, WMSG_CLOSE, 0, 0);
        EXPECT_EQ(zoomexit_window(d), HWND_INVALID);
        set_preview_mode(d, PREVIEW_MODE_LIVE);
    }
}

TEST_F(StatusWindowsTest, ThePtzStatusSitsNearTheBottomLeftAndShowsOnRequest) {
    const int d = MainDisplayIndex;
    // The selection handle tells whether the status window exists: -1 before it is created and
    // after it is closed, 0 while it is there.
    EXPECT_EQ(get_ptz_selection_handle(d), -1);
    const HWND w = ptzstatus_create(d, host_);
    Pump();
    ASSERT_TRUE(IsMainWindow(w));
    EXPECT_EQ(ptzstatus_window(d), w);
    EXPECT_EQ(get_ptz_selection_handle(d), 0);
    const Bitmap b = Picture(kPtzStatusSection, "ptzstatus_bmp");
    int width = 0, height = 0;
    GetScreenExtentEx(d, &width, &height);
    const RECT rc = WindowRect(w);
    EXPECT_EQ(rc.left, 2 * static_cast<int>(b.width));
    // The top is three picture heights above the screen's bottom, and the window fills one of
    // them, so two stay free below. With a picture 50 high on a 768 high screen, the top would be
    // 618 and the bottom 668.
    EXPECT_EQ(rc.top, height - 3 * static_cast<int>(b.height));
    // Hiding keeps the window: the same handle is shown again below, without another create.
    ptzstatus_show(d, 0);
    EXPECT_FALSE(IsWindowVisible(w));
    ptzstatus_show(d, 1);
    EXPECT_TRUE(IsWindowVisible(w));
    ptzstatus_close(d);
    EXPECT_EQ(ptzstatus_window(d), HWND_INVALID);
    EXPECT_EQ(get_ptz_selection_handle(d), -1);
    ptzstatus_show(d, 1); // nothing to show: no harm
    ptzstatus_close(d);
    EXPECT_EQ(ptzstatus_create(7, host_), HWND_INVALID); // no such display
}

// With two outputs the auxiliary display's status window shows the picture
// of the auxiliary output's layout; the main display keeps the main one's.
TEST_F(StatusWindowsTest, TheAuxiliaryDisplaysPtzStatusTakesItsOwnLayoutsPicture) {
    // Only the auxiliary layout's picture name is changed, so the two displays' windows can be
    // told apart by their size.
    ov_test::AuxLayout layout({kPtzStatusSection}, [](std::string& text) {
        ov_test::AuxLayout::SetValue(text, "ptzstatus_bmp",
                                     "../guiRes/zaduvRes/bmp/startguide/cloud.png");
    });
    ASSERT_TRUE(layout.Loaded());
    const Bitmap main = Picture(kPtzStatusSection, "ptzstatus_bmp");
    Bitmap aux{};
    ASSERT_TRUE(GetAuxBitmapResource(kPtzStatusSection, "ptzstatus_bmp", &aux));
    // If both pictures were equally wide, the width checks at the end would pass whichever layout
    // the window had used, so the test stops here.
    ASSERT_NE(aux.width, main.width);
    const HWND onMain = ptzstatus_create(MainDisplayIndex, host_);
    Pump();
    // The rectangle is copied before the window closes, as the handle can't be measured
    // afterwards; the checks at the end use only these copies.
    const RECT mainRect = WindowRect(onMain);
    ptzstatus_close(MainDisplayIndex);
    RECT auxRect{};
    int height = 0;
    {
        ov_test::AuxSurface surface;
        ASSERT_TRUE(surface.Ready());
        // The auxiliary height is read while its surface is up; the width isn't needed, because
        // the window is placed from the left edge.
        GetScreenExtentEx(AuxDisplayIndex, nullptr, &height);
        const HWND auxHost = MakeHost(RECT{0, 0, ov_test::AuxSurface::kWidth, 100});
        const HWND onAux = ptzstatus_create(AuxDisplayIndex, auxHost);
        Pump();
        EXPECT_EQ(ptzstatus_window(AuxDisplayIndex), onAux);
        auxRect = WindowRect(onAux);
        ptzstatus_close(AuxDisplayIndex);
        // The status window and then its host go before the block ends, so neither outlives the
        // surface it was drawn on.
        if (DestroyMainWindow(auxHost)) MainWindowThreadCleanup(auxHost);
        Pump();
    }
    EXPECT_EQ(mainRect.left, 2 * static_cast<int>(main.width));
    EXPECT_EQ(mainRect.right - mainRect.left, static_cast<int>(main.width));
    EXPECT_EQ(auxRect.left, 2 * static_cast<int>(aux.width));
    EXPECT_EQ(auxRect.top, height - 3 * static_cast<int>(aux.height));
    EXPECT_EQ(auxRect.right - auxRect.left, static_cast<int>(aux.width));
    EXPECT_EQ(auxRect.bottom - auxRect.top, static_cast<int>(aux.height));
}

} // namespace
