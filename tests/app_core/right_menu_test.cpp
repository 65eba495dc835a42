// The live view's right-click menu: the rows each recorder offers on each
// display, the sub-menus, the commands the rows run, and a right click on the
// live view with the pointer, also while the menu is still shown.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/core/live_view_panes.h"
#include "app/core/login.h"
#include "app/camera/ptz_panel.h"
#include "app/core/right_menu.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "gui/kernel/popup_stack.h"
#include "live_view_fixture.h"
#include "login_script.h"
#include "main_menu_script.h"
#include "box_answer.h"
#include "popup_answer.h"
#include "app/core/outmode_window.h"
#include "ov/popupmenu.h"
#include "sim/device.h"
#include "support/test_windows.h"

namespace {

using live_view_test::LiveViewTest;
using live_view_test::Pump;

std::vector<int> Ids(HMENU menu) {
    std::vector<int> ids;
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i)
        ids.push_back(GetMenuItemID(menu, i));
    return ids;
}

std::string Caption(HMENU menu, int position) {
    return live_view_test::MenuItemCaption(menu, position, 1);
}

HMENU SubOf(HMENU menu, int id) {
    const std::vector<int> ids = Ids(menu);
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) return GetSubMenu(menu, static_cast<int>(i));
    return 0;
}

// A recorder of the simulated model with some capability fields changed.
class RightMenuTest : public LiveViewTest {
  protected:
    void SetUp() override {
        LiveViewTest::SetUp();
        custom_ = *saved_;
        g_dev_ability = &custom_;
        rightmenu_load_resources();
    }
    void TearDown() override {
        for (HMENU m : menus_)
            DestroyMenu(m);
        LiveViewTest::TearDown();
    }
    HMENU Keep(HMENU m) {
        if (m) menus_.push_back(m);
        return m;
    }
    std::vector<HMENU> menus_;
};

constexpr int kMain = kCmdMainMenu, kSingle = kCmdSingle, kMulti = kCmdMulti,
              kPrev = kCmdPrevScreen, kNext = kCmdNextScreen, kTurn = kCmdSequence,
              kRecord = kCmdStartRecord, kAdd = kCmdAddIpc, kAllDay = kCmdPlayAllDay,
              kPtz = kCmdPtz, kOutMode = kCmdOutputMode, kAux = kCmdAuxOutput;

TEST_F(RightMenuTest, RowsFollowTheCapabilityRecordOnEachDisplay) {
    struct Case {
        const char* name;
        int ip, gui, features3;
        std::vector<int> main, aux;
    } const cases[] = {
        {"analog only",
         0,
         1,
         0,
         {kMain, kSingle, kMulti, kPrev, kNext, kTurn, kRecord, kAllDay, kPtz},
         {kSingle, kMulti, kPrev, kNext, kAllDay, kPtz}},
        {"IP channels",
         8,
         1,
         0,
         {kMain, kSingle, kMulti, kPrev, kNext, kTurn, kRecord, kAdd, kAllDay, kPtz},
         {kSingle, kMulti, kPrev, kNext, kAllDay, kPtz}},
        {"output mode",
         0,
         1,
         0x100,
         {kMain, kSingle, kMulti, kPrev, kNext, kTurn, kRecord, kAllDay, kPtz, kOutMode},
         {kSingle, kMulti, kPrev, kNext, kAllDay, kPtz, kOutMode}},
        {"two outputs",
         4,
         2,
         0,
         {kMain, kSingle, kMulti, kPrev, kNext, kTurn, kRecord, kAdd, kAllDay, kPtz, kAux},
         {kSingle, kMulti, kPrev, kNext, kAllDay, kPtz, kAux}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        custom_.ip_channels = static_cast<uint16_t>(c.ip);
        custom_.gui_on = static_cast<uint8_t>(c.gui);
        custom_.features3 = static_cast<uint32_t>(c.features3);
        EXPECT_EQ(Ids(Keep(rightmenu_track())), c.main);
        EXPECT_EQ(Ids(Keep(rightmenu_track_output())), c.aux);
    }
}

TEST_F(RightMenuTest, RowsCarryTheLayoutCaptionsAndTheAuxSwitchNamesTheMainOutput) {
    custom_.gui_on = 2;
    const HMENU main = Keep(rightmenu_track());
    EXPECT_EQ(Caption(main, 0), "Main Menu");
    EXPECT_EQ(Caption(main, GetMenuItemCount(main) - 1), "Switch to Aux Output");
    const HMENU aux = Keep(rightmenu_track_output());
    EXPECT_EQ(Caption(aux, GetMenuItemCount(aux) - 1), "Switch to Main Output");
}

TEST_F(RightMenuTest, SubMenusListChannelsDivisionsRecordKindsAndAddingModes) {
    custom_.ip_channels = 8;
    custom_.ipc_features = 0;
    HMENU main = Keep(rightmenu_track());
    // Channels: the analog ones (no IP channel is active in the simulation).
    std::vector<int> channels;
    for (int c = 1; c <= custom_.analog_channels; ++c)
        channels.push_back(kCmdChannelBase + c);
    EXPECT_EQ(Ids(SubOf(main, kSingle)), channels);
    EXPECT_EQ(Caption(SubOf(main, kSingle), 0), "Camera 1");
    // The model splits the screen in 4, 6, 8 and 9.
    EXPECT_EQ(Ids(SubOf(main, kMulti)), (std::vector<int>{12320, 12321, 12322, 12323}));
    EXPECT_EQ(Ids(SubOf(main, kRecord)), (std::vector<int>{kCmdRecordTiming, kCmdRecordMotion}));
    EXPECT_EQ(SubOf(main, kAdd), HMENU(0)) << "adding modes only with the capability bit";
    custom_.ipc_features = SIM_IPC_FEATURE_ADD_MODES;
    main = Keep(rightmenu_track());
    EXPECT_EQ(Ids(SubOf(main, kAdd)), (std::vector<int>{kCmdAddIpcAuto, kCmdAddIpcManual}));
}

TEST_F(RightMenuTest, FrequentPagesNeedMoreThanTwoUsesAndAFrameTable) {
    rightmenu_load_resources(); // fills the camera frame's entries
    menu_usage_row rows[6] = {};
    auto row = [&](int i, int group, int item, int count) {
        rows[i].group = group;
        rows[i].item = item;
        rows[i].count = count;
    };
    row(0, kGroupCamera, 4, 2); // used twice: not yet frequent
    EXPECT_EQ(rightmenu_usual_items_of(rows, 1), HMENU(0));
    row(0, kGroupCamera, 4, 3);
    row(1, kGroupPlayback, 0, 9); // no playback frame yet: skipped
    row(2, kGroupCamera, 1, 5);
    row(3, kGroupCamera, 99, 5); // no such entry
    row(4, 42, 0, 5);            // no such group
    row(5, kGroupCamera, 2, 5);  // beyond the first five rows
    const HMENU usual = Keep(rightmenu_usual_items_of(rows, 6));
    EXPECT_EQ(Ids(usual), (std::vector<int>{ShortcutCommand(kGroupCamera, 4),
                                            ShortcutCommand(kGroupCamera, 1)}));
    EXPECT_EQ(Caption(usual, 0), "Motion");
    EXPECT_EQ(menu_group_entries(kGroupPlayback, nullptr), nullptr);
    EXPECT_EQ(menu_group_entries(-1, nullptr), nullptr);
    EXPECT_NE(menu_group_entries(kGroupCamera, nullptr), nullptr);
}

// The usage table behind the frequent menus: the third use of one page of
// the main display offers them; uses counted on another display do not.
TEST_F(RightMenuTest, ThreeUsesOfOnePageOfferTheFrequentMenus) {
    rightmenu_load_resources(); // fills the camera frame's entries
    menu_usage_init();
    EXPECT_NE(Ids(Keep(rightmenu_track()))[0], kCmdUsualMenu);
    for (int i = 0; i < 3; ++i)
        count_menu_usage(AuxDisplayIndex, kGroupCamera, 4);
    EXPECT_NE(Ids(Keep(rightmenu_track()))[0], kCmdUsualMenu);
    for (int i = 0; i < 3; ++i)
        count_menu_usage(MainDisplayIndex, kGroupCamera, 4);
    const HMENU main = Keep(rightmenu_track());
    ASSERT_EQ(Ids(main)[0], kCmdUsualMenu);
    EXPECT_EQ(Ids(SubOf(main, kCmdUsualMenu)),
              (std::vector<int>{ShortcutCommand(kGroupCamera, 4)}));
    menu_usage_init();
}

// ---- Commands.

// The paths the commands take: the login dialog, or one of the counted calls.
constexpr const char* kLoginDialog = "the login dialog";
constexpr const char* kMainMenu = "the main menu";
constexpr const char* kOutputMode = "the output-mode window";
const char* const kPaths[] = {
    kLoginDialog,       kMainMenu,   "quicknetset_open",        "ipcadding_create",
    "ipcmanage_create", kOutputMode, "playback_switch_channel",
};

TEST_F(RightMenuTest, CommandsRunTheirRowsPathsWithTheLoginAndRights) {
    Create();
    custom_.ip_channels = 8;
    struct Case {
        const char* name;
        int command;
        bool loggedIn;
        std::vector<const char*> reached;
    } const cases[] = {
        {"main menu, nobody logged in: the login is cancelled",
         kCmdMainMenu,
         false,
         {kLoginDialog}},
        {"main menu", kCmdMainMenu, true, {kMainMenu}},
        {"quick network, cancelled login", kCmdQuickNet, false, {kLoginDialog}},
        {"quick network", kCmdQuickNet, true, {"quicknetset_open"}},
        {"add camera", kCmdAddIpcAuto, true, {"ipcadding_create"}},
        {"add camera, cancelled login", kCmdAddIpcAuto, false, {kLoginDialog}},
        {"camera management", kCmdAddIpcManual, true, {"ipcmanage_create"}},
        {"add-camera row", kCmdAddIpc, true, {"ipcmanage_create"}},
        {"output mode", kCmdOutputMode, false, {kOutputMode}},
        {"a channel in live view: only the PTZ panel takes one", kCmdChannelBase + 2, false, {}},
        {"screen division: nothing here", kCmdDivisionBase + 3, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_display_login(2, c.loggedIn ? 0 : kNoUser, c.loggedIn ? 1 : kNoUser);
        counted_frames::Reset();
        login_test::LoginAnswer cancel;
        login_test::MainMenuAnswer menu;
        popup_test::PopupAnswer<outmodeset_window> outputMode;
        SendMessage(live_, WMSG_COMMAND, static_cast<WPARAM>(c.command), 0);
        for (const char* path : kPaths) {
            bool expected = false;
            for (const char* r : c.reached)
                expected = expected || strcmp(r, path) == 0;
            const int taken = path == kLoginDialog  ? cancel.Answered()
                              : path == kMainMenu   ? menu.Opened()
                              : path == kOutputMode ? outputMode.Opened()
                                                    : counted_frames::Calls(path);
            EXPECT_EQ(taken, expected ? 1 : 0) << path;
        }
    }
}

TEST_F(RightMenuTest, AddingWithEveryIpChannelUsedShowsTheHintWithoutALogin) {
    Create();
    custom_.ip_channels = 0; // cameraset_next_free_channel answers -1
    ResetSeamCalls();
    login_test::LoginAnswer login;
    popup_test::BoxAnswer box(live_);
    rightmenu_add_ipc(live_);
    EXPECT_EQ(login.Answered(), 0);
    EXPECT_EQ(counted_frames::Calls("ipcadding_create"), 0);
    EXPECT_EQ(box.Opened(), 1);
    EXPECT_EQ(box.Text(), find_caption("cameraset", "addmax_hint"));
}

TEST_F(RightMenuTest, AChannelDuringPlaybackSwitchesOnlyWhenThePlaybackCanSeek) {
    Create();
    set_preview_mode(2, PREVIEW_MODE_PLAYBACK);
    const int before = ptzplay_channel();
    counted_frames::Reset();
    rightmenu_on_command(live_, kCmdChannelBase + 1);
    EXPECT_EQ(counted_frames::Calls("playback_can_seek"), 1);
    EXPECT_EQ(counted_frames::Calls("playback_switch_channel"), 0); // the stand-in cannot seek
    set_preview_mode(2, PREVIEW_MODE_ZOOM);
    rightmenu_on_command(live_, kCmdChannelBase + 1);
    EXPECT_EQ(ptzplay_channel(), before);
    set_preview_mode(2, PREVIEW_MODE_LIVE);
}

// ---- The right click with the pointer.

class RightClickTest : public RightMenuTest {
  protected:
    void Push(SDL_Event ev) { live_view_test::PushEvent(ev); }
    void RightClick(int x, int y) { live_view_test::RightClick(live_, x, y); }
};

TEST_F(RightClickTest, OpensAFreshMenuAtThePointer) {
    Create();
    ASSERT_NE(live_view_values().pane_menu, HMENU(0)); // built at creation
    RightClick(300, 200);
    const HMENU shown = GetMenuPopup();
    ASSERT_NE(shown, HMENU(0));
    EXPECT_EQ(shown, live_view_values().pane_menu);
    const PopupMenuRecord* root = PopupMenuStackRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->rc.left, 300);
    EXPECT_EQ(root->rc.top, 200);
    EXPECT_EQ(live_view_state_of(2).selected_pane, 1); // the focused pane's channel
}

// The release that closes a shown menu also reaches the live view, which
// rebuilds its menu: the old one is taken off the desktop first, never freed
// while it is still tracked.
TEST_F(RightClickTest, ARightClickWhileTheMenuIsShownReplacesItCleanly) {
    Create();
    // Made before any menu shows: a window made later would close it. It
    // waits for the menu that Enter opens (the rest of the toolkit brought to
    // rest a few times at most, never for a stretch of time).
    login_test::MainMenuAnswer menu(3, false);
    // A menu shown by the live view with its corner at x (each state waited
    // for, not assumed to follow at once).
    const auto shownAt = [](int x) {
        return ov_test::WaitFor([x] {
            const PopupMenuRecord* r = PopupMenuStackRoot();
            return GetMenuPopup() == live_view_values().pane_menu && r && r->rc.left == x;
        });
    };
    RightClick(300, 200);
    ASSERT_TRUE(shownAt(300));
    const PopupMenuRecord* root = PopupMenuStackRoot();
    ASSERT_NE(root, nullptr);
    // Over the shown menu, then beside it: the fresh menu opens there.
    RightClick(root->rc.left + 20, root->rc.top + 20);
    RightClick(700, 500);
    ASSERT_TRUE(shownAt(700));
    EXPECT_TRUE(IsMenu(live_view_values().pane_menu));
    // Choosing a row with the keyboard still runs its command; the pointer
    // leaves the menu first so that no row is lit before Down.
    live_view_test::MouseMove(live_, 100, 100);
    set_display_login(2, 0, 1); // no login dialog between the row and its command
    ResetSeamCalls();
    SDL_Event ev{};
    for (SDL_Scancode k : {SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}) {
        if (k == SDL_SCANCODE_RETURN) menu.Arm();
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.scancode = k;
        Push(ev);
        ev.type = SDL_KEYUP;
        Push(ev);
        Pump(live_);
    }
    EXPECT_EQ(GetMenuPopup(), HMENU(0));
    EXPECT_EQ(menu.Opened(), 1) << "the first row is the main menu";
}

// The whole frame, to compare a screen with the one before.
std::vector<uint32_t> WholeFrame() {
    std::vector<uint32_t> out;
    int width = 0, height = 0;
    GetScreenExtentEx(MainDisplayIndex, &width, &height);
    out.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.push_back(live_view_test::FramePixel(x, y));
    return out;
}

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i];
    return n;
}

// A row of a sub-menu chosen with the pointer: every part the two pop-ups
// covered is painted again whole, the live view's captions included, while
// the live view's thread runs alongside the desktop's closing of them.
TEST_F(RightClickTest, ChoosingASubMenuRowRepaintsTheLiveViewWhole) {
    Create();
    live_view_test::MouseMove(live_, 1000, 740);
    Pump(live_);
    const std::vector<uint32_t> before = WholeFrame();
    RightClick(300, 200);
    const PopupMenuRecord* root = PopupMenuStackRoot();
    ASSERT_NE(root, nullptr);
    // The second row opens the channels; the sub-menu's first row is the
    // channel already shown alone, which the live view takes without opening
    // anything.
    const int rowHeight = (root->rc.bottom - root->rc.top) / GetMenuItemCount(GetMenuPopup());
    live_view_test::MouseMove(live_, root->rc.left + 40, root->rc.top + rowHeight * 3 / 2);
    ASSERT_TRUE(ov_test::WaitFor([] {
        const PopupMenuRecord* r = PopupMenuStackRoot();
        return r && r->next;
    }));
    const RECT sub = PopupMenuStackRoot()->next->rc;
    const int x = sub.left + 20, y = sub.top + rowHeight / 2;
    live_view_test::MouseMove(live_, x, y);
    ov_test::InjectButton(true, x, y, SDL_BUTTON_LEFT);
    ov_test::InjectButton(false, x, y, SDL_BUTTON_LEFT);
    // Painting while the desktop closes the pop-ups, as the program does.
    ASSERT_TRUE(ov_test::WaitFor([] { return GetMenuPopup() == HMENU(0); }));
    live_view_test::MouseMove(live_, 1000, 740);
    Pump(live_);
    EXPECT_EQ(Differing(WholeFrame(), before), 0);
}

// An invalidation that reaches the live view while it paints (the desktop
// closing a pop-up meanwhile) is left for the next paint, not erased and
// dropped after this one.
WNDPROC g_liveProc = nullptr;
int g_erases = 0;
RECT g_late{};

LRESULT InvalidatingDuringPaint(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_ERASE_BACKGROUND && g_erases > 0) {
        // Each erase asks for the next: the dispatch's, then the paint's own
        // before it takes the region, then the one the paint does for what
        // came meanwhile, when the region is already taken.
        const RECT corner = {0, 0, 8, 8};
        InvalidateRect(window, --g_erases == 0 ? &g_late : &corner, TRUE);
    }
    return g_liveProc(window, message, wParam, lParam);
}

TEST_F(RightClickTest, AnInvalidationDuringThePaintIsPaintedNext) {
    Create();
    const std::vector<uint32_t> before = WholeFrame();
    // Over the "No video" caption in the middle of the screen.
    g_late = {312, 384 + 20, 712, 384 + 120};
    g_erases = 3;
    g_liveProc = SetWindowCallbackProc(live_, InvalidatingDuringPaint);
    const RECT start = {0, 0, 4, 4};
    InvalidateRect(live_, &start, TRUE);
    Pump(live_);
    SetWindowCallbackProc(live_, g_liveProc);
    EXPECT_EQ(g_erases, 0);
    EXPECT_EQ(Differing(WholeFrame(), before), 0);
}

} // namespace
