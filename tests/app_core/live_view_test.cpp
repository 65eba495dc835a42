// The live-view window under the SDL dummy driver: creation and start-up,
// painting, commands, close, and program main around it.
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "ov/ime.h"
#include "ov/preview.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/seams.h"
#include "base/seam.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "host/host_window.h"
#include "ov/cursor.h"
#include "ov/gui.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"
#include "main/simulator_main.h"
#include "support/golden.h"
#include "box_answer.h"
#include "support/screen_fixture.h"
#include "live_view_fixture.h"
#include "login_script.h"
#include "main_menu_script.h"
#include "popup_answer.h"
#include "app/core/outmode_window.h"

namespace {

using live_view_test::FramePixel;
using live_view_test::LiveViewTest;
using live_view_test::Pump;

// The whole expected output of creating the live view, in print order. The creation test compares
// its output with exactly these five lines, and the program main test expects them after its own
// three, so one more line or a changed order fails both.
const std::vector<std::string> kLogoLines = {
    "pal_get_logo_pool PAL_LOGO_TYPE_RECODE error!",
    "pal_get_logo_pool PAL_LOGO_TYPE_ALARM error!",
    "pal_get_logo_pool PAL_LOGO_TYPE_REC_ALA error!",
    "pal_get_logo_pool PAL_LOGO_TYPE_DISP_UNUSUAL error!",
    "pal_get_logo_pool PAL_LOGO_TYPE_DISP_HOME error!",
};

// Splits at line ends: "a\nb\n" gives {"a", "b"}, as the last newline starts no further line. An
// empty line in the middle stays as an empty string, and empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST_F(LiveViewTest, CoversTheScreenStartsLoggedOutAndEndsTheStartUpInModeZero) {
    Create();
    EXPECT_EQ(Lines(printed_), kLogoLines);
    RECT rc;
    GetClientRect(live_, &rc);
    EXPECT_EQ(rc.right - rc.left, 1024);
    EXPECT_EQ(rc.bottom - rc.top, 768);
    EXPECT_EQ(GetPreviewWindow(MainDisplayIndex), live_);
    EXPECT_TRUE(IsMainWindow(FindPreviewWindowOfOtherDisplay(MainDisplayIndex)));

    // Nobody is logged in until someone types a password.
    for (int display : {2, 1}) {
        // Zero would not do as the sign of a logged-out display: the main menu test finds user
        // slot 0 after a successful login.
        EXPECT_EQ(display_state_of(display).user_slot, kNoUser);
        EXPECT_EQ(display_state_of(display).user_handle, kNoUser);
    }
    // The ready message ended the start-up.
    EXPECT_TRUE(IsMainWindow(GetSoftKeyboardWindow()));
    EXPECT_EQ(get_preview_mode(2), 0);
    EXPECT_EQ(get_idle_close_flag(2), 1);
    EXPECT_TRUE(IsWindowEnabled(live_));
}

TEST_F(LiveViewTest, PaintsTheVideoBackgroundAndThePaneTexts) {
    Create();
    MessageRecord msg;
    // Drains the window's queue first, so that its pending painting is done before the frame's
    // pixels are read.
    while (PeekMessage(&msg, live_, 0, 0, 1))
        DispatchMessage(&msg);
    constexpr uint32_t kVideoBackground = 0x121518;
    EXPECT_EQ(FramePixel(300, 200), kVideoBackground);
    EXPECT_EQ(FramePixel(900, 700), kVideoBackground);
    // Lighter text pixels where the channel name and the notice are written.
    auto lit = [](int x0, int y0, int x1, int y1) {
        // Counts the pixels whose lowest byte is above 0x60, with x1 and y1 left out. The
        // background 0x121518 has 0x18 there and never counts, so the result is the number of
        // clearly lighter pixels.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if ((FramePixel(x, y) & 0xFF) > 0x60) ++n;
        return n;
    };
    EXPECT_GT(lit(12, 10, 120, 40), 20) << "channel name";
    EXPECT_GT(lit(412, 430, 612, 470), 20) << "\"No video\"";
    // The counter-check: a stretch of plain background gives exactly 0, so the counts above come
    // from text and not from noise in the picture.
    EXPECT_EQ(lit(600, 100, 800, 200), 0);
    // The whole screen without the pointer; text edges may shift a little
    // with the font packages.
    ShowCursor(FALSE);
    ov_test::ExpectMatchesGolden("live_view_start", ScreenSurface, RECT{0, 0, 1024, 768}, {16, 64});
    ShowCursor(TRUE);
}

// Every present from the toolkit's start to the finished live view, watched
// on the host: the screen starts in the key colour, which lets a video plane
// through, and the host window has none, so no magenta ever reaches it.
std::atomic<uint64_t> g_startPresents{0};
// Atomic like the counter above, so that the totals stay right even when a present is reported
// from another thread than the test's.
std::atomic<uint64_t> g_keyedPixels{0};

// Adds up key-coloured pixels inside the presented rectangles only. Pixels in overlapping
// rectangles count more than once, which does no harm because the test asks for a total of zero.
void CountKeyColour(const uint8_t* shown, int pitch, const ov_host::Rect* rects, int count) {
    ++g_startPresents;
    for (int i = 0; i < count; ++i) {
        const ov_host::Rect& r = rects[i];
        // Clips each rectangle to the 1024x768 screen, so that nothing outside the frame is read:
        // y = 760 with h = 20 stops before row 768, and x = -5 with w = 10 covers columns 0 to 4.
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, 768); ++y)
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, 1024); ++x) {
                uint32_t v;
                // A pixel takes four bytes and a row takes pitch bytes: with a pitch of 4096,
                // pixel (10, 2) starts at 2 * 4096 + 10 * 4 = 8232. Copying the bytes avoids
                // reading a uint32_t through a byte pointer.
                memcpy(&v, shown + size_t(y) * pitch + size_t(x) * 4, 4);
                // The comparison adds 1 or 0. The mask drops the top byte, so 0x00FF00FF and
                // 0xFFFF00FF both count.
                g_keyedPixels += (v & 0xFFFFFF) == 0xFF00FF;
            }
    }
}

// Puts the watch around the base fixture's whole life: it is set before the base SetUp and removed
// after the base TearDown, so presents made while the base sets up are counted too.
class StartUpPresentsTest : public LiveViewTest {
  protected:
    void SetUp() override {
        g_startPresents = 0;
        g_keyedPixels = 0;
        // Comes after the counters are cleared and before the base SetUp. Set later, it would miss
        // the first presents, which are the ones most likely to show the starting colour.
        ov_host::SetPresentWatch(CountKeyColour);
        LiveViewTest::SetUp();
    }
    void TearDown() override {
        LiveViewTest::TearDown();
        ov_host::SetPresentWatch(nullptr);
    }
};

TEST_F(StartUpPresentsTest, NoFrameOfTheKeyColourIsPresentedOnTheWayToTheLiveView) {
    Create();
    Pump(live_);
    std::vector<uint32_t> shown(1024 * 768);
    ASSERT_TRUE(ov_host::ReadWindowPixels({0, 0, 1024, 768}, shown.data()));
    // Without this, a watch that was never called would leave the key-colour count at zero and the
    // test would pass without having seen a frame.
    EXPECT_GT(g_startPresents.load(), 0u);
    EXPECT_EQ(g_keyedPixels.load(), 0u);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 0xFF00FFu), 0);
}

// The main menu and the output-mode window, which the command handler opens itself.
constexpr const char* kMainMenu = "the main menu";
constexpr const char* kOutputMode = "the output-mode window";
// The counted calls the command handler can make; each command reaches one of
// them (or the main menu) or, without an action, none.
const char* const kCommandHandlers[] = {
    kMainMenu,
    "ipcmanage_create",
    "playback_enter",
    "quicknetset_open",
    kOutputMode,
    "start_all_day_timing_record",
    "start_all_day_motion_record",
    "ipcadding_create",
    "playback_open",
    "exportmenu_open",
    "vcasearchmenu_open",
    "manualmenu_open",
    "diskmenu_open",
    "recordmenu_open",
    "systemmenu_open",
    "maintenancemenu_open",
};

TEST_F(LiveViewTest, CommandsReachTheirHandlers) {
    Create();
    // Needed before the loop: with nobody logged in, the main menu command brings up the login
    // first, and its case would not reach the menu directly.
    set_display_login(2, 0, 1); // the administrator
    struct Case {
        int command;
        const char* handler; // nullptr: no action for it here
    } const cases[] = {
        {kCmdMainMenu, kMainMenu},
        {kIdAddIpcButton, nullptr},   // the add-camera hint's box
        {kIdPaneExitButton, nullptr}, // hides the pane buttons (PaneButtons...)
        {kCmdPlayAllDay, "playback_enter"},
        {kCmdOutputMode, kOutputMode},
        // A channel row opens no window (the video layer shows it alone).
        {kCmdChannelBase + 1, nullptr},
        {ShortcutCommand(0, 0), "playback_open"},
        {ShortcutCommand(0, 7), "playback_open"},
        {ShortcutCommand(1, 2), "exportmenu_open"},
        {ShortcutCommand(2, 4), "vcasearchmenu_open"},
        {ShortcutCommand(3, 3), "manualmenu_open"},
        {ShortcutCommand(4, 2), "diskmenu_open"},
        {ShortcutCommand(5, 3), "recordmenu_open"},
        {ShortcutCommand(7, 8), "systemmenu_open"},
        {ShortcutCommand(8, 6), "maintenancemenu_open"},
        {ShortcutCommand(8, 7), nullptr},
        {kCmdPrevScreen, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each case starts from zero calls and gets its own answers, which go at the end of the
        // pass, so no count carries over from one command to the next.
        counted_frames::Reset();
        login_test::MainMenuAnswer menu;
        popup_test::PopupAnswer<outmodeset_window> outputMode;
        popup_test::BoxAnswer box(live_);
        SendMessage(live_, WMSG_COMMAND, static_cast<WPARAM>(c.command), 0);
        // Only the add-camera button asks a box.
        if (c.command == kIdAddIpcButton) EXPECT_EQ(box.Opened(), 1);
        // Checks the full table and not just the expected entry. For ShortcutCommand(0, 7),
        // "playback_open" must have one call and the other fifteen entries none, so a command that
        // reaches a second handler fails as well.
        for (const char* handler : kCommandHandlers) {
            // A case with a null handler expects no call anywhere; testing the pointer first keeps
            // strcmp from being given null.
            const bool expected = c.handler && strcmp(handler, c.handler) == 0;
            // The two labels are compared by address, which works because the table holds these
            // same pointers. They are no counted calls, so their numbers come from the answer
            // objects instead.
            const int calls = handler == kMainMenu     ? menu.Opened()
                              : handler == kOutputMode ? outputMode.Opened()
                                                       : counted_frames::Calls(handler);
            EXPECT_EQ(calls, expected ? 1 : 0) << handler;
        }
    }
    // Nothing for the add-camera button of a recorder without IP channels.
    custom_ = *saved_;
    // Changes the fixture's copy and points the global at it, so the saved ability record keeps
    // its own channel count.
    custom_.ip_channels = 0;
    g_dev_ability = &custom_;
    counted_frames::Reset();
    {
        popup_test::BoxAnswer box(live_);
        SendMessage(live_, WMSG_COMMAND, kIdAddIpcButton, 0);
        EXPECT_EQ(box.Opened(), 0);
    }
    for (const char* handler : kCommandHandlers) {
        if (handler != kMainMenu && handler != kOutputMode) {
            EXPECT_EQ(counted_frames::Calls(handler), 0) << handler;
        }
    }
    // The output-mode window opened by its case must not outlive the loop.
    EXPECT_FALSE(IsWindow(outmodeset_window()));
}

// ---- The pane buttons.

class PaneButtonsTest : public LiveViewTest {
  protected:
    // The live view of a recorder with IP channels, on the variant layout
    // when asked.
    void CreateWith(bool variant) {
        // The ability has to be in place before Create, because creation decides from it which
        // buttons exist: without the variant layout there is no exit button, and exit_ stays
        // HWND_NULL.
        custom_ = *saved_;
        custom_.ip_channels = 8;
        custom_.ui_variant = variant ? 1 : 0;
        g_dev_ability = &custom_;
        Create();
        add_ = GetDlgItem(live_, kIdAddIpcButton);
        exit_ = GetDlgItem(live_, kIdPaneExitButton);
    }
    // The IsWindow test comes first, so a button that was never created counts as not shown.
    bool Shown(HWND button) const { return IsWindow(button) && IsWindowVisible(button); }

    HWND add_ = HWND_NULL;
    HWND exit_ = HWND_NULL;
};

TEST_F(PaneButtonsTest, AreImageButtonsCreatedHiddenOnBothDisplays) {
    CreateWith(true);
    const HWND twin = GetPreviewWindow(AuxDisplayIndex);
    ASSERT_TRUE(IsMainWindow(twin));
    for (HWND owner : {live_, twin}) {
        struct Case {
            int id;
            DWORD style;
        } const cases[] = {{kIdAddIpcButton, kAddIpcButtonStyle},
                           {kIdPaneExitButton, kPaneExitButtonStyle}};
        for (const Case& c : cases) {
            const HWND button = GetDlgItem(owner, c.id);
            ASSERT_TRUE(IsWindow(button)) << c.id;
            EXPECT_STREQ(GetClassName(button), "Button");
            // Asks that all the bits of the expected style are set, while further bits may be set
            // too.
            EXPECT_EQ(GetWindowStyle(button) & c.style, c.style) << c.id;
            EXPECT_FALSE(IsWindowVisible(button)) << c.id;
        }
    }
}

TEST_F(PaneButtonsTest, WithoutTheVariantLayoutThereIsNoExitButton) {
    CreateWith(false);
    EXPECT_TRUE(IsWindow(add_));
    EXPECT_EQ(exit_, HWND_NULL);
    show_pane_buttons(live_, -1);
    EXPECT_TRUE(Shown(add_));
    // The exit command hides the add-camera button even on a layout that has no exit button to
    // send it.
    SendMessage(live_, WMSG_COMMAND, kIdPaneExitButton, 0);
    EXPECT_FALSE(Shown(add_));
}

TEST_F(PaneButtonsTest, ShowCentresTheAddButtonAndPutsTheExitButtonInTheCorner) {
    CreateWith(true);
    show_pane_buttons(live_, -1);
    ASSERT_TRUE(Shown(add_));
    ASSERT_TRUE(Shown(exit_));
    const live_view_shared& v = live_view_values();
    const int w = static_cast<int>(v.add_ipc_bitmaps[0].width);
    const int h = static_cast<int>(v.add_ipc_bitmaps[0].height);
    // An empty bitmap would make the position checks below say nothing about a visible button.
    ASSERT_GT(w, 0);
    RECT rc;
    ASSERT_TRUE(GetWindowRect(add_, &rc));
    // Half of the space left over, rounded down: a button 200 wide starts at (1024 - 200) / 2 =
    // 412, one 201 wide at 411.
    EXPECT_EQ(rc.left, (1024 - w) / 2);
    EXPECT_EQ(rc.top, (768 - h) / 2);
    EXPECT_EQ(rc.right - rc.left, w);
    EXPECT_EQ(rc.bottom - rc.top, h);
    const int ew = static_cast<int>(v.add_ipc_exit_bitmap.width);
    ASSERT_GT(ew, 0);
    ASSERT_TRUE(GetWindowRect(exit_, &rc));
    EXPECT_EQ(rc.right, 1024 - kPaneExitButtonInset);
    EXPECT_EQ(rc.top, kPaneExitButtonInset);
    EXPECT_EQ(rc.right - rc.left, ew);
}

// The buttons' pictures have soft edges over the pane's "No video" picture:
// nothing of the key colour shows around them, and repainting the buttons
// again and again leaves the same picture.
TEST_F(PaneButtonsTest, ShowThePanePictureAroundTheirPictures) {
    CreateWith(true);
    show_pane_buttons(live_, -1);
    Pump(live_);
    ASSERT_TRUE(Shown(add_));
    ASSERT_TRUE(Shown(exit_));
    ShowCursor(FALSE);
    // The key colour goes through the screen's own pixel format and loses its top byte, so that it
    // compares with what FramePixel returns.
    const uint32_t key = RGB2Pixel(HDC_SCREEN, 0xFF, 0x00, 0xFF) & 0xFFFFFF;
    for (HWND button : {add_, exit_}) {
        RECT rc;
        ASSERT_TRUE(GetWindowRect(button, &rc));
        int keyed = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                keyed += FramePixel(x, y) == key;
        EXPECT_EQ(keyed, 0) << "key-coloured pixels around button " << GetDlgCtrlID(button);
    }
    ov_test::ExpectMatchesGolden("live_view_pane_buttons", ScreenSurface, RECT{0, 0, 1024, 768},
                                 {16, 64});
    // Soft edges blended over their own last result would grow heavier with each repaint. After
    // three more rounds the same golden picture must still match, which shows that the pane is put
    // back beneath them.
    for (int i = 0; i < 3; ++i) {
        InvalidateRect(add_, nullptr, FALSE);
        InvalidateRect(exit_, nullptr, FALSE);
        Pump(live_);
    }
    ov_test::ExpectMatchesGolden("live_view_pane_buttons", ScreenSurface, RECT{0, 0, 1024, 768},
                                 {16, 64});
    ShowCursor(TRUE);
}

TEST_F(PaneButtonsTest, TheirCommandsHideThem) {
    CreateWith(true);
    struct Case {
        int command;
    } const cases[] = {{kIdPaneExitButton}, {kIdAddIpcButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Needed in each pass, since the command of the pass before has hidden both buttons.
        show_pane_buttons(live_, -1);
        ASSERT_TRUE(Shown(add_));
        ResetSeamCalls();
        // The button itself tells the live view, as a click does; the
        // add-camera button's hint box is closed.
        popup_test::BoxAnswer box(live_);
        SendMessage(GetDlgItem(live_, c.command), BUTTON_CLICK, 0, 0);
        Pump(live_);
        EXPECT_EQ(box.Opened(), c.command == kIdAddIpcButton ? 1 : 0);
        EXPECT_FALSE(Shown(add_));
        EXPECT_FALSE(Shown(exit_));
    }
}

TEST_F(PaneButtonsTest, StayHiddenWhileAPressIsPendingOrInSmartSearch) {
    CreateWith(true);
    live_view_values().pane_button_state = 1;
    show_pane_buttons(live_, -1);
    EXPECT_FALSE(Shown(add_));
    // Lifts the first hindrance before the second is set, so that the next check depends on the
    // preview mode alone.
    live_view_values().pane_button_state = 0;
    set_preview_mode(CurrentDisplayIndex, PREVIEW_MODE_IDLE_CLOSED);
    show_pane_buttons(live_, -1);
    EXPECT_FALSE(Shown(add_));
    set_preview_mode(CurrentDisplayIndex, PREVIEW_MODE_LIVE);
    // With both hindrances gone the same call shows the button, which proves that they were what
    // held it back.
    show_pane_buttons(live_, -1);
    EXPECT_TRUE(Shown(add_));
}

TEST_F(LiveViewTest, MainMenuOpensOnlyAfterALogin) {
    login_test::TestSettings settings;
    Create();
    {
        login_test::LoginAnswer cancel;
        login_test::MainMenuAnswer menu;
        SendMessage(live_, WMSG_COMMAND, kCmdMainMenu, 0);
        // The login was asked for once and cancelled, so the menu must not follow.
        EXPECT_EQ(cancel.Answered(), 1);
        EXPECT_EQ(menu.Opened(), 0);
    }
    {
        login_test::LoginAnswer admin(login_test::kTestPassword);
        login_test::MainMenuAnswer menu;
        SendMessage(live_, WMSG_COMMAND, kCmdMainMenu, 0);
        EXPECT_EQ(admin.Answered(), 1);
        EXPECT_EQ(menu.Opened(), 1);
    }
    EXPECT_EQ(display_state_of(2).user_slot, 0);
    // Logged in, the next menu asks no more.
    login_test::LoginAnswer none;
    login_test::MainMenuAnswer menu;
    SendMessage(live_, WMSG_COMMAND, kCmdMainMenu, 0);
    EXPECT_EQ(none.Answered(), 0);
    EXPECT_EQ(menu.Opened(), 1);
}

TEST_F(LiveViewTest, CloseTakesItAndItsTwinOutOfBothDisplays) {
    Create();
    Close();
    EXPECT_EQ(GetPreviewWindow(MainDisplayIndex), __ov_hwnd_desktop);
    EXPECT_EQ(FindPreviewWindowOfOtherDisplay(MainDisplayIndex), HWND_NULL);
    // Only the service windows the start-up opened stay.
    for (HWND w = GetNextMainWindow(HWND_NULL); w != HWND_NULL; w = GetNextMainWindow(w))
        EXPECT_TRUE(w == GetClipBoxWindow() || w == GetBubbleTipWindow() ||
                    w == GetSoftKeyboardWindow());
}

// ---- Program main.

struct Closer {
    // Set by the test once program main has returned, so that the helper thread stops waiting even
    // if it never found the live view ready.
    std::atomic<bool> stop{false};
    pthread_t thread{};
};

// Closes the live view once its start-up is over: the start-up thread has
// opened the service windows (the ClipBox last) and handed over the guide.
void* CloseWhenReady(void* arg) {
    auto* closer = static_cast<Closer*>(arg);
    HWND live = HWND_NULL;
    // Asks for the preview window only while the desktop thread runs. The handle is stored in the
    // captured variable, so the close message goes to the window the last check saw.
    const auto ready = [&] {
        live = IsDesktopThreadRunning() ? GetPreviewWindow(2) : HWND_NULL;
        return IsMainWindow(live) && GetClipBoxWindow() != HWND_INVALID &&
               !preview_guide_thread_running() && get_preview_mode(2) == PREVIEW_MODE_LIVE &&
               get_idle_close_flag(2) == 1;
    };
    // The wait ends when the view is ready, when the test says stop, or without success. Only the
    // first may post the message; the second look at stop tells it from the other successful end.
    if (ov_test::WaitUntil([&] { return closer->stop || ready(); }) && !closer->stop)
        PostMessage(live, WMSG_CLOSE, 0, 0);
    return nullptr;
}

// Stands apart from the live view's fixture because program main brings up the toolkit itself. The
// display and live-view states are reset first, since earlier tests in the same process may have
// changed them.
class ProgramMainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        saved_ = g_dev_ability;
        reset_display_states();
        reset_live_view_state();
        set_start_guide_override(0);
    }
    void TearDown() override {
        g_dev_ability = saved_;
        set_start_guide_override(-1);
    }
    const dev_ability* saved_ = nullptr;
};

TEST_F(ProgramMainTest, RunsUntilTheLiveViewClosesAndPrintsItsLinesInOrder) {
    Closer closer;
    // The helper has to be running beforehand, because simulator_main returns only after the live
    // view has been closed.
    ASSERT_EQ(pthread_create(&closer.thread, nullptr, CloseWhenReady, &closer), 0);
    testing::internal::CaptureStdout();
    const int result = simulator_main(0, nullptr, nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Stop comes before the join; otherwise a helper still waiting would hold up the test. The
    // join in turn keeps closer, a local variable, alive for as long as the thread uses it.
    closer.stop = true;
    pthread_join(closer.thread, nullptr);
    EXPECT_EQ(result, 0);
    std::vector<std::string> expected = {":0", "~~~~~~~~~~~~InitGUI Start!",
                                         "~~~~~~~~~~~~InitGUI End!"};
    expected.insert(expected.end(), kLogoLines.begin(), kLogoLines.end());
    EXPECT_EQ(Lines(printed), expected);
    EXPECT_EQ(MainDisplayIndex, 2);
    EXPECT_EQ(AuxDisplayIndex, 1);
    EXPECT_FALSE(IsDesktopThreadRunning());
}

TEST_F(ProgramMainTest, WithoutAGuiOutputNoWindowIsMade) {
    dev_ability noGui = *saved_;
    noGui.gui_on = 0;
    g_dev_ability = &noGui;
    testing::internal::CaptureStdout();
    const int result = simulator_main(0, nullptr, nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0);
    // The start and end lines are the same as in a full run, but the five logo lines that creating
    // the live view prints are absent.
    EXPECT_EQ(Lines(printed), (std::vector<std::string>{":0", "~~~~~~~~~~~~InitGUI Start!",
                                                        "~~~~~~~~~~~~InitGUI End!"}));
    TerminateGUI(0); // left running by program main
}

} // namespace
