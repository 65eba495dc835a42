// Stand-in windows of the destinations not offered yet: which right-click row
// opens which window (caption and place), Esc, a right click and the close
// box closing it, and a second open raising the first.
#include <string>

#include "app/common/layout.h"
#include "app/core/login.h"
#include "app/core/right_menu.h"
#include "app/core/search_hooks.h"
#include "app/core/stand_in.h"
#include "base/display_model.h"
#include "live_view_fixture.h"
#include "login_script.h"
#include "main_menu_script.h"
#include "sim/device.h"

namespace live_view_test {
namespace {

constexpr int kAdminSlot = 0;

class StandInTest : public LiveViewTest {
  protected:
    // The live view of a recorder with IP channels, the administrator logged
    // in (the camera and network rows ask for the login first).
    void CreateLoggedIn() {
        custom_ = *saved_;
        custom_.ip_channels = 8;
        g_dev_ability = &custom_;
        Create();
        set_display_login(MainDisplayIndex, kAdminSlot, 1);
    }
    void Command(int command) {
        SendMessage(live_, WMSG_COMMAND, static_cast<WPARAM>(command), 0);
        Pump(live_);
    }
    static RECT RectOf(HWND w) {
        RECT rc{};
        GetWindowRect(w, &rc);
        return rc;
    }
};

struct Row {
    int command;
    const char* seam;
    const char* key;
};

// The rows of the right-click menu (and of its frequent-menu and camera
// sub-menus) whose windows are not offered yet.
const Row kRows[] = {
    {kCmdPlayAllDay, "playback_enter", "win_playback"},
    {kCmdQuickNet, "quicknetset_open", "win_quicknetset"},
    {kCmdAddIpcAuto, "ipcadding_create", "win_ipcadding"},
    {kCmdAddIpc, "ipcmanage_create", "win_ipcmanage"},
    {ShortcutCommand(0, 3), "playback_open", "win_playback"},
    {ShortcutCommand(1, 0), "exportmenu_open", "win_backup"},
    {ShortcutCommand(2, 1), "vcasearchmenu_open", "win_vcasearch"},
    {ShortcutCommand(3, 0), "manualmenu_open", "win_manual"},
    {ShortcutCommand(4, 2), "diskmenu_open", "win_disk"},
    {ShortcutCommand(5, 0), "recordmenu_open", "win_record"},
    {ShortcutCommand(7, 8), "systemmenu_open", "win_system"},
    {ShortcutCommand(8, 0), "maintenancemenu_open", "win_maintenance"},
};

// The caption of key's stand-in, as the layout gives it.
std::string CaptionOf(const char* key) {
    const ControlResource* r = layout_record(kStandInSection, key);
    return r && r->caption ? r->caption : "";
}

// Where key's stand-in stands on the main display: its layout rectangle in
// the display's pixels.
RECT PlaceOf(const char* key) {
    const ControlResource* r = layout_record(kStandInSection, key);
    if (!r) return RECT{};
    int x = r->x, y = r->y, w = r->w, h = r->h;
    ScaleDesignX(&x, &w, MainDisplayIndex);
    ScaleDesignY(&y, &h, MainDisplayIndex);
    return RECT{x, y, x + w, y + h};
}

TEST_F(StandInTest, EachRowOpensItsStandInWithCaptionAndPlace) {
    CreateLoggedIn();
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.seam);
        counted_frames::Reset();
        Command(r.command);
        EXPECT_EQ(counted_frames::Calls(r.seam), 1);
        const HWND w = stand_in_window(r.key);
        ASSERT_TRUE(IsMainWindow(w));
        EXPECT_TRUE(IsWindowVisible(w));
        EXPECT_FALSE(CaptionOf(r.key).empty());
        EXPECT_EQ(GetWindowCaption(w), CaptionOf(r.key));
        const RECT rc = RectOf(w), place = PlaceOf(r.key);
        EXPECT_GT(place.right, place.left);
        EXPECT_EQ(rc.left, place.left);
        EXPECT_EQ(rc.top, place.top);
        EXPECT_EQ(rc.right, place.right);
        EXPECT_EQ(rc.bottom, place.bottom);
        SendMessage(w, WMSG_CLOSE, 0, 0);
        Pump(live_);
        EXPECT_EQ(stand_in_window(r.key), HWND_INVALID);
    }
}

// Nobody logged in: the main menu stays behind the login, which is
// cancelled, so no window opens.
TEST_F(StandInTest, MainMenuStaysBehindTheLogin) {
    Create();
    login_test::LoginAnswer cancel;
    login_test::MainMenuAnswer menu;
    Command(kCmdMainMenu);
    EXPECT_EQ(cancel.Answered(), 1);
    EXPECT_EQ(menu.Opened(), 0);
    EXPECT_EQ(stand_in_window("win_mainmenu"), HWND_INVALID);
    // Its stand-in is there for when the login lets the user through.
    const HWND w = open_stand_in(live_, "win_mainmenu");
    ASSERT_TRUE(IsMainWindow(w));
    EXPECT_EQ(GetWindowCaption(w), CaptionOf("win_mainmenu"));
}

TEST_F(StandInTest, EscRightClickAndCloseBoxCloseIt) {
    Create();
    struct Case {
        const char* how;
        int message;
        WPARAM wParam;
    } const cases[] = {
        {"Esc", WMSG_KEY_DOWN, SCANCODE_ESCAPE},
        {"right click", WMSG_RBUTTON_UP, 0},
        {"close box", WMSG_CLOSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const HWND w = open_stand_in(live_, "win_ipcadding");
        ASSERT_TRUE(IsMainWindow(w));
        // Another key leaves it open.
        SendMessage(w, WMSG_KEY_DOWN, SCANCODE_ENTER, 0);
        Pump(live_);
        EXPECT_EQ(stand_in_window("win_ipcadding"), w);
        SendMessage(w, c.message, c.wParam, 0);
        Pump(live_);
        EXPECT_EQ(stand_in_window("win_ipcadding"), HWND_INVALID);
        EXPECT_TRUE(IsWindow(live_));
    }
}

// Without the search area, the playback screen's search and tag windows
// open as their stand-ins.
TEST_F(StandInTest, TheSearchAreasStandInsOpenTheirWindows) {
    CreateLoggedIn();
    struct Case {
        const char* key;
        void (*open)(HWND owner);
    } const cases[] = {
        {"win_searching", [](HWND owner) { kSearchStandIn.smart_search(MainDisplayIndex, owner); }},
        {"win_tag_custom", [](HWND owner) { kSearchStandIn.open_custom_tag(owner); }},
        {"win_tagmanage", [](HWND owner) { kSearchStandIn.open_tag_manage(owner, 0); }},
        {"win_filter", [](HWND owner) { kSearchStandIn.open_face_filter(owner); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.open(live_);
        const HWND w = stand_in_window(c.key);
        ASSERT_TRUE(IsMainWindow(w));
        EXPECT_FALSE(CaptionOf(c.key).empty());
        EXPECT_EQ(GetWindowCaption(w), CaptionOf(c.key));
        SendMessage(w, WMSG_CLOSE, 0, 0);
        Pump(live_);
    }
}

TEST_F(StandInTest, ASecondOpenRaisesTheFirst) {
    CreateLoggedIn();
    Command(kCmdQuickNet);
    const HWND first = stand_in_window("win_quicknetset");
    ASSERT_TRUE(IsMainWindow(first));
    const HWND other = open_stand_in(live_, "win_ipcadding");
    ASSERT_TRUE(IsMainWindow(other));
    EXPECT_EQ(GetActiveWindow(), other);
    Command(kCmdQuickNet);
    EXPECT_EQ(stand_in_window("win_quicknetset"), first);
    EXPECT_EQ(GetActiveWindow(), first);
    int count = 0;
    for (HWND h = GetFirstHosted(live_); h && h != HWND_INVALID; h = GetNextHosted(live_, h))
        count += h == first || GetWindowCaption(h) == CaptionOf("win_quicknetset");
    EXPECT_EQ(count, 1);
}

TEST_F(StandInTest, UnknownKeysOpenNothing) {
    Create();
    for (const char* key : {"win_nothing", "", "unavailable"})
        EXPECT_EQ(open_stand_in(live_, key), HWND_INVALID) << key;
    EXPECT_EQ(open_stand_in(live_, nullptr), HWND_INVALID);
}

// A recorder set to Chinese shows the Chinese captions.
class StandInChineseTest : public LiveViewTest {
  protected:
    void SetUp() override {
        saved_ = sim_get_language_id();
        ASSERT_EQ(sim_set_language_id(2), 0);
        LiveViewTest::SetUp();
    }
    void TearDown() override {
        LiveViewTest::TearDown();
        sim_set_language_id(saved_);
    }
    int32_t saved_ = 1;
};

TEST_F(StandInChineseTest, CaptionsFollowTheLanguage) {
    Create();
    const HWND w = open_stand_in(live_, "win_quicknetset");
    ASSERT_TRUE(IsMainWindow(w));
    // "快速网络设置" as the Chinese captions are kept, in GB2312.
    EXPECT_STREQ(GetWindowCaption(w), "\xBF\xEC\xCB\xD9\xCD\xF8\xC2\xE7\xC9\xE8\xD6\xC3");
}

// Closing the live view takes its stand-ins with it.
TEST_F(StandInTest, ClosingTheLiveViewForgetsItsStandIns) {
    Create();
    ASSERT_TRUE(IsMainWindow(open_stand_in(live_, "win_backup")));
    Close();
    EXPECT_EQ(stand_in_window("win_backup"), HWND_INVALID);
}

} // namespace
} // namespace live_view_test
