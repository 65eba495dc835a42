// The live view's mouse per preview mode: presses and releases in normal mode,
// the zoom region in digital zoom, the PTZ rectangle and drag threshold, and
// the wheel.
#include <gtest/gtest.h>

#include "app/core/live_view_mouse.h"
#include "app/core/live_view_panes.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "base/seam.h"
#include "live_view_fixture.h"
#include "popup_answer.h"
#include "app/core/alarm_window.h"
#include "ov/popupmenu.h"
#include "sim/device.h"

namespace {

using live_view_test::LiveViewTest;

LPARAM At(int x, int y) {
    return static_cast<LPARAM>((y << 16) | x);
}

class LiveViewMouseTest : public LiveViewTest {
  protected:
    void SetUp() override {
        LiveViewTest::SetUp();
        custom_ = *saved_;
        custom_.ip_channels = 8; // with the pane buttons
        g_dev_ability = &custom_;
        Create();
        live_view_drag() = live_view_drag_state{};
    }
    void Send(int message, int x, int y) { SendMessage(live_, message, 0, At(x, y)); }
};

// The simulated recorder's one pane shows channel 1: a click on it brings
// the quick menu over it, and no pop-up menu.
TEST_F(LiveViewMouseTest, AClickOnAPaneShowsTheQuickMenu) {
    Send(WMSG_LBUTTON_DOWN, 100, 100);
    const live_view_drag_state& d = live_view_drag();
    EXPECT_EQ(d.button_down[2], 1);
    EXPECT_EQ(d.press_channel[2], 1);
    EXPECT_EQ(d.press_state[2], -1);
    EXPECT_EQ(d.lbutton_pending, 1);
    Send(WMSG_LBUTTON_UP, 100, 100);
    EXPECT_EQ(d.button_down[2], 0);
    EXPECT_EQ(d.lbutton_pending, 0);
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
    EXPECT_EQ(live_view_state_of(2).quick_menu_shown, 1);
    EXPECT_EQ(get_selected_channel(2), 1);
    EXPECT_TRUE(IsWindowVisible(get_left_menu_window(2)));
}

TEST_F(LiveViewMouseTest, ZoomDrawingGivesTheRegionTheScreensAspectInsideTheBox) {
    custom_.preview_mouse_flags = kMouseFlagDrawZoom;
    set_selected_channel(1, 2);
    start_digital_zoom(2);
    // Outside the box shrunk by its frame: ignored.
    Send(WMSG_LBUTTON_DOWN, 762, 600);
    EXPECT_EQ(live_view_drag().zoom_dragging, 0);
    Send(WMSG_LBUTTON_DOWN, 900, 700);
    EXPECT_EQ(live_view_drag().zoom_dragging, 1);
    EXPECT_EQ(live_view_drag().zoom_region.left, 900);
    // An odd point only marks the region for the idle repaint.
    Send(WMSG_MOUSE_MOVE, 801, 651);
    EXPECT_EQ(live_view_drag().redraw_pending, 1);
    EXPECT_EQ(live_view_drag().zoom_region.right, 801);
    Send(WMSG_LBUTTON_UP, 801, 651);
    const RECT r = live_view_drag().zoom_region;
    EXPECT_EQ(live_view_drag().zoom_dragging, 0);
    EXPECT_EQ(r.left, 801);
    EXPECT_EQ(r.right, 900);
    EXPECT_LE(r.bottom, 768);
    EXPECT_NEAR((r.right - r.left) * 3, (r.bottom - r.top) * 4, 4);
    // A right click ends the zoom.
    Send(WMSG_RBUTTON_UP, 900, 700);
    EXPECT_EQ(get_preview_mode(2), PREVIEW_MODE_LIVE);
}

TEST_F(LiveViewMouseTest, ZoomDraggingMovesTheRegionAndKeepsItInTheArea) {
    custom_.preview_mouse_flags = 0;
    set_selected_channel(1, 2);
    start_digital_zoom(2);
    const RECT start = live_view_drag().zoom_region;
    Send(WMSG_LBUTTON_DOWN, 900, 700);
    Send(WMSG_MOUSE_MOVE, 910, 706);
    RECT r = live_view_drag().zoom_region;
    EXPECT_EQ(r.left, start.left + 10);
    EXPECT_EQ(r.top, start.top + 6);
    Send(WMSG_MOUSE_MOVE, 1020, 766); // far right: held at the screen edge
    r = live_view_drag().zoom_region;
    EXPECT_EQ(r.right, 1024);
    EXPECT_EQ(r.right - r.left, start.right - start.left);
    Send(WMSG_LBUTTON_UP, 1020, 766);
    EXPECT_EQ(live_view_drag().zoom_dragging, 0);
}

TEST_F(LiveViewMouseTest, APtzDragMovesOnlyFromFifteenPixels) {
    set_preview_mode(2, PREVIEW_MODE_SELECTING);
    struct Case {
        int dx, dy;
        int direction;
    } const cases[] = {{14, 14, PTZ_DIR_NONE},
                       {15, 0, PTZ_DIR_RIGHT},
                       {0, -15, PTZ_DIR_UP},
                       {-14, 3, PTZ_DIR_NONE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        clear_ptz_drag_direction();
        Send(WMSG_LBUTTON_DOWN, 500, 400);
        EXPECT_EQ(live_view_drag().ptz_rect_active, 1);
        Send(WMSG_MOUSE_MOVE, 500 + c.dx, 400 + c.dy);
        EXPECT_EQ(get_ptz_drag_direction(), c.direction);
        Send(WMSG_LBUTTON_UP, 500 + c.dx, 400 + c.dy);
        EXPECT_EQ(live_view_drag().ptz_rect_active, 0);
    }
    set_preview_mode(2, PREVIEW_MODE_LIVE);
}

TEST_F(LiveViewMouseTest, TheWheelHidesThePaneButtonsOnlyWithoutTheQuickMenu) {
    show_pane_buttons(live_, -1);
    ASSERT_EQ(is_add_ipc_button_visible(), 1);
    live_view_state_of(2).quick_menu_shown = 1;
    Send(WMSG_WHEEL_B, 10, 10);
    EXPECT_EQ(is_add_ipc_button_visible(), 1);
    live_view_state_of(2).quick_menu_shown = 0;
    Send(WMSG_WHEEL_A, 10, 10);
    EXPECT_EQ(is_add_ipc_button_visible(), 0);
}

TEST_F(LiveViewMouseTest, ADoubleClickOnAPaneLatchesForTheNextRelease) {
    Send(WMSG_LBUTTON_DBLCLK, 200, 200);
    EXPECT_EQ(live_view_values().dblclick_latch, 1);
    set_preview_mode(2, PREVIEW_MODE_PLAYBACK);
    counted_frames::Reset();
    Send(WMSG_LBUTTON_DBLCLK, 200, 200);
    EXPECT_EQ(counted_frames::Calls("playback_on_dblclick"), 1);
    set_preview_mode(2, PREVIEW_MODE_LIVE);
}

// A press on the shown event hint opens the alarm window when the settings
// say the hint is on; elsewhere, or with the hint off, it is a pane press.
TEST_F(LiveViewMouseTest, APressOnTheEventHintOpensTheAlarmWindow) {
    const int savedShown = HintShownFlags[0];
    HintShownFlags[0] = 1;
    RECT hint{};
    GetEventHintRect(2, &hint);
    ASSERT_GT(hint.bottom, hint.top);
    const int inX = (hint.left + hint.right) / 2, inY = (hint.top + hint.bottom) / 2;
    struct Case {
        const char* what;
        uint8_t flag;
        int x, y;
        int alarms;
        bool panePress;
    } const cases[] = {
        {"hint off, on the hint", 0, inX, inY, 0, true},
        {"hint on, on the hint", 1, inX, inY, 1, false},
        {"hint on, beside it", 1, 500, 300, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        output_config settings{};
        sim_get_output_config(0, &settings);
        settings.event_hint = c.flag;
        sim_set_output_config(0, &settings);
        live_view_drag() = live_view_drag_state{};
        ASSERT_FALSE(is_add_ipc_button_visible());
        popup_test::PopupAnswer<alarmexception_window> alarm;
        Send(WMSG_LBUTTON_DOWN, c.x, c.y);
        EXPECT_EQ(alarm.Opened(), c.alarms);
        EXPECT_EQ(live_view_drag().button_down[2], c.panePress ? 1 : 0);
        Send(WMSG_LBUTTON_UP, c.x, c.y);
        hide_quick_menu(live_); // a pane press brought it up
    }
    output_config settings{};
    sim_get_output_config(0, &settings);
    settings.event_hint = 0;
    sim_set_output_config(0, &settings);
    HintShownFlags[0] = savedShown;
}

} // namespace
