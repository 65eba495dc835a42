// The PTZ panel: opening and closing in PTZ mode, the channel chooser
// refusing a channel it cannot steer, the keep-watch modes excluding one
// another, the settings button by how the panel was opened, and dragging the
// panel by its caption.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/camera/camera_menu.h"
#include "app/camera/ptz_panel.h"
#include "app/camera/ptzset_page.h"
#include "app/common/labelled_controls.h"
#include "app/core/display_state.h"
#include "app/core/menu_page.h"
#include "app/core/stand_in.h"
#include "app/core/status_windows.h"
#include "base/seam.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/trackbar.h"
#include "ov/cursor.h"
#include "ov/keyboard.h"
#include "ov/video.h"
#include "sim/device.h"
#include "support/box_script.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "tests/host/xvfb_support.h"

namespace {

using dialogs_test::BoxScriptTest;
using dialogs_test::LastBox;
using dialogs_test::PostNextStep;
using dialogs_test::Steps;

constexpr const char* kChildMark = "OV_PTZ_XVFB_CHILD";

class PtzPanelTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        ptzplay_reset_state();
        ResetSeamCalls();
        // A user who may steer every one of 20 analog channels.
        user_record user{};
        snprintf(user.name, sizeof user.name, "%s", "guard");
        for (uint32_t bit = 0; bit < 20; ++bit)
            big_bit_set(&user.channel_rights[5], bit);
        ASSERT_EQ(sim_set_user_record(1, &user), 0);
        display_state& state = display_state_of(CurrentDisplayIndex);
        savedSlot_ = state.user_slot;
        state.user_slot = 1;
        UseChannels(20, 0);
    }
    void TearDown() override {
        display_state_of(CurrentDisplayIndex).user_slot = savedSlot_;
        sim_set_user_record(1, nullptr);
        ptzplay_set_open_mode(CurrentDisplayIndex, kPtzOpenedFromLiveView);
        BoxScriptTest::TearDown();
    }
    // Runs the panel over the host with these steps; the dialog's result.
    int Run(std::vector<std::function<void(HWND)>> steps) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back([s] { s(get_ptz_panel_window()); });
        // The last step closes the panel whatever happened before.
        Steps().push_back([] {
            if (const HWND p = get_ptz_panel_window()) SendMessage(p, WMSG_CLOSE, 0, 0);
        });
        PostNextStep(host_);
        return ptzplay_create(host_);
    }
    static HWND Page(HWND panel, int index) {
        return static_cast<HWND>(
            SendDlgItemMessage(panel, kPageSheetId, SHEET_GET_PAGE, static_cast<WPARAM>(index), 0));
    }
    static void Command(HWND window, intptr_t id, int code = 0) {
        SendMessage(window, WMSG_COMMAND, static_cast<WPARAM>(code) << 16 | static_cast<WPARAM>(id),
                    0);
    }
    // A pointer event at a screen point, handled before it returns.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_MOUSEMOTION) {
            ev.motion.x = x;
            ev.motion.y = y;
        } else {
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = x;
            ev.button.y = y;
        }
        Push(ev);
        Pump();
    }
    static bool Enabled(HWND window) { return !(GetWindowStyle(window) & WSTYLE_DISABLED); }
    static bool TabMarked(HWND panel, intptr_t head) {
        return (SendDlgItemMessage(panel, head, BUTTON_GET_STATE, 0, 0) & BUTTON_STATE_TAB_MARK) !=
               0;
    }

    int32_t savedSlot_ = 0;
};

TEST_F(PtzPanelTest, OpensInPtzModeOnTheFirstChannelAndClosesBack) {
    bool checked = false;
    EXPECT_EQ(
        Run({[&](HWND panel) {
                 ASSERT_TRUE(IsMainWindow(panel));
                 checked = true;
                 EXPECT_EQ(get_preview_mode(CurrentDisplayIndex), PREVIEW_MODE_SELECTING);
                 EXPECT_EQ(ptzplay_channel(), 1);
                 EXPECT_EQ(SendDlgItemMessage(panel, kPtzChannelComboId, COMBO_GET_CUR_INDEX, 0, 0),
                           1);
                 EXPECT_EQ(SendDlgItemMessage(panel, kPtzChannelComboId, COMBO_GET_COUNT, 0, 0),
                           20);
                 EXPECT_TRUE(Enabled(GetDlgItem(panel, kPtzSettingsId)));
                 // The open page's head is the disabled one, marked as the
                 // selected tab.
                 EXPECT_FALSE(Enabled(GetDlgItem(panel, kPtzTabControlId)));
                 EXPECT_TRUE(TabMarked(panel, kPtzTabControlId));
                 EXPECT_TRUE(Enabled(GetDlgItem(panel, kPtzTabNormalId)));
                 const HWND control = Page(panel, 0);
                 EXPECT_EQ(SendDlgItemMessage(control, kPtzSpeedId, TRACKBAR_GET_POS, 0, 0), 4);
                 EXPECT_EQ(SendDlgItemMessage(control, kPtzSpeedId, TRACKBAR_GET_MAX, 0, 0), 7);
                 Command(panel, kPtzTabNormalId);
                 EXPECT_EQ(SendDlgItemMessage(panel, kPageSheetId, SHEET_GET_ACTIVE_INDEX, 0, 0),
                           2);
             },
             // The heads hear of their new state before the next step.
             [&](HWND panel) {
                 EXPECT_FALSE(Enabled(GetDlgItem(panel, kPtzTabNormalId)));
                 EXPECT_TRUE(TabMarked(panel, kPtzTabNormalId));
                 EXPECT_TRUE(Enabled(GetDlgItem(panel, kPtzTabControlId)));
                 EXPECT_FALSE(TabMarked(panel, kPtzTabControlId));
             }}),
        0);
    EXPECT_TRUE(checked);
    EXPECT_EQ(get_ptz_panel_window(), HWND(0));
    EXPECT_EQ(get_preview_mode(CurrentDisplayIndex), PREVIEW_MODE_LIVE);
}

TEST_F(PtzPanelTest, AChannelItCannotSteerIsRefusedAndTheOldOneStays) {
    std::string text;
    Run({[&](HWND panel) {
             SendDlgItemMessage(panel, kPtzChannelComboId, COMBO_SET_CUR_INDEX, 3, 0);
             Command(panel, kPtzChannelComboId, COMBO_NOTE_CHANGED);
             EXPECT_EQ(ptzplay_channel(), 3);
             SendDlgItemMessage(panel, kPtzChannelComboId, COMBO_SET_CUR_INDEX, 17, 0);
             // Posted: the refusal's box runs its own loop, the next step in it.
             PostMessage(panel, WMSG_COMMAND,
                         static_cast<WPARAM>(COMBO_NOTE_CHANGED) << 16 | kPtzChannelComboId, 0);
         },
         [&](HWND) {
             const HWND box = LastBox(host_);
             ASSERT_TRUE(IsMainWindow(box));
             for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                 if (GetDlgCtrlID(h) <= 0 && GetWindowCaption(h)) text = GetWindowCaption(h);
             SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
         },
         [&](HWND panel) {
             EXPECT_EQ(ptzplay_channel(), 3);
             EXPECT_EQ(SendDlgItemMessage(panel, kPtzChannelComboId, COMBO_GET_CUR_INDEX, 0, 0), 3);
             EXPECT_TRUE(GetWindowStyle(panel) & WSTYLE_VISIBLE);
             EXPECT_TRUE(Enabled(panel));
         }});
    EXPECT_EQ(text, Caption("commons", "chan_not_sup"));
}

TEST_F(PtzPanelTest, KeepWatchModesExcludeOneAnother) {
    Run({[&](HWND panel) {
        const HWND page = Page(panel, 1);
        Command(page, kPtzPatrolId);
        EXPECT_TRUE(ptzplay_channel_bit(kPtzSetPatrol, 1));
        Command(page, kPtzPatrolId);
        EXPECT_FALSE(ptzplay_channel_bit(kPtzSetPatrol, 1)) << "a second press clears it";
        Command(page, kPtzPatrolId);
        Command(page, kPtzPresetId);
        EXPECT_FALSE(ptzplay_channel_bit(kPtzSetPatrol, 1));
        EXPECT_TRUE(ptzplay_channel_bit(kPtzSetPreset, 1));
        Command(page, kPtzPresetId + 1); // its stop button
        EXPECT_FALSE(ptzplay_channel_bit(kPtzSetPreset, 1));
        Command(page, kPtzAreaScanId);
        EXPECT_TRUE(ptzplay_channel_bit(kPtzSetAreaScan, 1));
        // The stop buttons stay hidden, and nothing here is offered.
        EXPECT_FALSE(GetWindowStyle(GetDlgItem(page, kPtzPatrolId + 1)) & WSTYLE_VISIBLE);
        EXPECT_FALSE(Enabled(GetDlgItem(page, kPtzPatrolId)));
        // Light and wiper toggle per channel from the head row.
        Command(panel, kPtzLightId, 2);
        EXPECT_TRUE(ptzplay_channel_bit(kPtzSetLight, 1));
        EXPECT_FALSE(ptzplay_channel_bit(kPtzSetLight, 2));
    }});
    EXPECT_TRUE(ptzplay_channel_bit(kPtzSetAreaScan, 1)) << "the sets outlive the panel";
}

// The settings button opens the camera frame's PTZ page on its own, here a
// page of the test's whose dialog only counts; a panel opened from the
// settings page closes instead, back to that page.
int g_settingsOpened = 0;
const page_descriptor kCountingPtzPage{
    .section = "ptzset",
    .window_key = "win_ptzset",
    .open_dialog = [](HWND) { return ++g_settingsOpened; },
};

TEST_F(PtzPanelTest, TheSettingsButtonOpensThePtzPageOrClosesThePanel) {
    struct Case {
        int mode;
        bool closed;
        int opened;
    } const cases[] = {{kPtzOpenedFromSettings, true, 0}, {kPtzOpenedFromLiveView, false, 1}};
    register_menu_page(&kCountingPtzPage);
    // The administrator, who holds the parameters right the settings ask.
    display_state_of(CurrentDisplayIndex).user_slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        g_settingsOpened = 0;
        ptzplay_set_open_mode(CurrentDisplayIndex, c.mode);
        bool closed = false;
        Run({[&](HWND panel) {
            Command(panel, kPtzSettingsId, BUTTON_NOTE_CLICKED);
            closed = get_ptz_panel_window() == 0;
        }});
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(g_settingsOpened, c.opened);
    }
    register_menu_page(&ptzset_page);
}

// Without the camera frame's PTZ page, Settings says the window is not
// there yet while the panel stands aside, and the panel comes back after.
TEST_F(PtzPanelTest, WithoutThePtzPageSettingsSaysItIsNotThereYet) {
    forget_menu_page("ptzset");
    ASSERT_EQ(menu_entry_page(kCameraArea, kCameraPtzItem), nullptr);
    display_state_of(CurrentDisplayIndex).user_slot = 0; // the administrator may set up
    std::string said;
    bool hidden = false, back = false;
    Run({[&](HWND panel) {
             PostNextStep(host_); // runs inside the box
             Command(panel, kPtzSettingsId, BUTTON_NOTE_CLICKED);
         },
         [&](HWND panel) {
             hidden = !IsWindowVisible(panel);
             const HWND box = LastBox(host_);
             ASSERT_TRUE(IsMainWindow(box));
             for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                 if (GetDlgCtrlID(h) <= 0 && GetWindowCaption(h)) said = GetWindowCaption(h);
             SendMessage(box, WMSG_KEY_DOWN, 1, 0);
         },
         [&](HWND panel) { back = IsWindowVisible(panel); }});
    EXPECT_EQ(said, Caption(kStandInSection, "unavailable"));
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(back);
    register_menu_page(&ptzset_page);
}

TEST_F(PtzPanelTest, PositioningHidesThePanelBehindTheStatusWindow) {
    // The status window the live view opens with the panel.
    const int display = CurrentDisplayIndex;
    const HWND status = ptzstatus_create(display, host_);
    ASSERT_TRUE(IsMainWindow(status));
    ASSERT_EQ(ptzstatus_window(display), status);
    EXPECT_EQ(get_ptz_selection_handle(display), 0);
    auto shown = [](HWND w) { return (GetWindowStyle(w) & WSTYLE_VISIBLE) != 0; };
    Run({[&](HWND panel) {
             EXPECT_FALSE(shown(status)); // hidden while the panel shows
             // A click on the status window outside a positioning mode does nothing.
             SendMessage(status, WMSG_LBUTTON_DOWN, 0, 0);
             EXPECT_TRUE(shown(panel));
             Command(panel, kPtzZoomInPositionId, 2);
             EXPECT_EQ(ptzplay_positioning_mode(), kPtzPositionZoomIn);
             EXPECT_FALSE(shown(panel));
             EXPECT_TRUE(shown(status));
             SendMessage(panel, kMsgPtzShowPanel, 0, 0);
             EXPECT_TRUE(shown(panel));
             SendMessage(panel, kMsgPtzThirdPositioning, 0, 0);
             EXPECT_EQ(ptzplay_positioning_mode(), kPtzPositionThird);
             SendMessage(panel, kMsgPtzShowPanel, 0, 0);
             // The caption's minimise button does the same: the status window
             // stands for the panel.
             SendMessage(panel, WMSG_MINIMIZE, 0, 0);
             EXPECT_EQ(ptzplay_positioning_mode(), kPtzPositionThird);
             EXPECT_FALSE(shown(panel));
             EXPECT_TRUE(shown(status));
         },
         // A click on the status window ends the mode and brings the panel back.
         [&](HWND panel) {
             SendMessage(panel, kMsgPtzHidePanel, 0, 0);
             ASSERT_TRUE(shown(status));
             SendMessage(status, WMSG_LBUTTON_DOWN, 0, 0);
             EXPECT_EQ(ptzplay_positioning_mode(), kPtzPositionNone);
             EXPECT_TRUE(shown(panel));
             EXPECT_FALSE(shown(status));
         }});
    EXPECT_EQ(ptzplay_positioning_mode(), kPtzPositionNone);
    // Closing the panel closes the status window.
    EXPECT_EQ(ptzstatus_window(display), HWND_INVALID);
    EXPECT_EQ(get_ptz_selection_handle(display), -1);
}

TEST_F(PtzPanelTest, APanelDraggedByItsCaptionMovesPastTheThreshold) {
    struct Case {
        int dx, dy;
        bool moves;
    } const cases[] = {{-200, 40, true}, {20, 25, false}, {0, -60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        RECT before{}, after{};
        Run({[&](HWND panel) {
            GetWindowRect(panel, &before);
            const int x = (before.left + before.right) / 2, y = before.top + 8;
            Mouse(SDL_MOUSEMOTION, x, y);
            Mouse(SDL_MOUSEBUTTONDOWN, x, y);
            Mouse(SDL_MOUSEMOTION, x + c.dx, y + c.dy);
            Mouse(SDL_MOUSEBUTTONUP, x + c.dx, y + c.dy);
            GetWindowRect(panel, &after);
        }});
        if (c.moves) {
            EXPECT_EQ(after.left - before.left, c.dx);
            EXPECT_EQ(after.top - before.top, c.dy);
        } else {
            EXPECT_EQ(after.left, before.left);
            EXPECT_EQ(after.top, before.top);
        }
    }
}

// The camera row is one row: its label and its combo box stand as tall as
// each other, and the row ends where the head buttons' row below it ends.
TEST_F(PtzPanelTest, TheCameraRowLinesUpWithItselfAndTheRowBelow) {
    Run({[&](HWND panel) {
        RECT label{}, combo{}, wiper{};
        GetWindowRect(GetDlgItem(panel, kPtzCameraLabelId), &label);
        GetWindowRect(GetDlgItem(panel, kPtzChannelComboId), &combo);
        GetWindowRect(GetDlgItem(panel, kPtzWiperId), &wiper);
        EXPECT_EQ(combo.top, label.top);
        EXPECT_EQ(combo.bottom, label.bottom);
        EXPECT_EQ(combo.left, label.right);
        EXPECT_EQ(combo.right, wiper.right);
    }});
}

// A click on the speed bar repaints only what changed: the row is then what
// a whole repaint of the panel draws, its label included.
TEST_F(PtzPanelTest, TheSpeedRowIsWholeAfterAClick) {
    Run({[&](HWND panel) {
        Pump();
        const HWND page = Page(panel, 0);
        const HWND bar = GetDlgItem(page, kPtzSpeedId);
        const HWND label = GetDlgItem(page, kPtzSpeedLabelId);
        // The label and the bar, in screen coordinates.
        RECT barRc{}, labelRc{};
        GetWindowRect(bar, &barRc);
        GetWindowRect(label, &labelRc);
        RECT row{labelRc.left, barRc.top, barRc.right, barRc.bottom};
        ClientToScreen(page, &row.left, &row.top);
        ClientToScreen(page, &row.right, &row.bottom);
        const int x = row.right - 10, y = (row.top + row.bottom) / 2;
        Mouse(SDL_MOUSEMOTION, x, y);
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
        Mouse(SDL_MOUSEMOTION, x + 200, y + 200);
        const ov_test::RgbImage clicked = CaptureScreen(row);
        for (HWND w : {page, label, bar})
            InvalidateRect(w, nullptr, TRUE);
        Pump();
        EXPECT_TRUE(CaptureScreen(row).pixels == clicked.pixels) << "parts of the row are missing";
    }});
}

TEST_F(PtzPanelTest, EachPageMatchesItsPicture) {
    for (const auto& [language, name_suffix] : {std::pair{1, ""}, std::pair{2, "_zh"}}) {
        SCOPED_TRACE(language);
        if (language != 1) {
            // A start in Chinese reads the recorder again: the same user and
            // channels as in English.
            RestartIn(language);
            ptzplay_reset_state();
            display_state_of(CurrentDisplayIndex).user_slot = 1;
            UseChannels(20, 0);
        }
        const std::string suffix = name_suffix;
        Run({[&](HWND panel) {
            Pump();
            RECT rc{};
            GetWindowRect(panel, &rc);
            const char* names[] = {"ptz_panel_control", "ptz_panel_onetouch", "ptz_panel_normal"};
            for (int i = 0; i < 3; ++i) {
                Command(panel, kPtzTabControlId + i);
                Pump();
                // The preset field's caret blinks on the normal page.
                ov_test::ExpectMatchesGolden(std::string(names[i]) + suffix, ScreenSurface, rc,
                                             {8, i == 2 ? 40 : 0});
            }
        }});
    }
}

// Run only as the child of the test below: shows the panel and reports where
// it stands ("ready"), when the press on its caption has taken the pointer
// ("pressed") and where it stands once it moved ("moved"), then waits to be
// ended.
TEST_F(PtzPanelTest, ChildShowsThePanel) {
    if (!getenv(kChildMark)) GTEST_SKIP() << "started by PtzPanelXvfb.DraggedOnARealWindow";
    const auto report = [](const char* what, const RECT& rc) {
        char line[64];
        snprintf(line, sizeof line, "%s %d %d", what, rc.left, rc.top);
        xvfb_test::ReportToParent(line);
    };
    Run({[&](HWND panel) {
        // Painting comes after posted messages: let it through.
        Pump();
        RECT shown{}, now{};
        GetWindowRect(panel, &shown);
        report("ready", shown);
        if (!ov_test::WaitFor([&] { return GetCapture() == panel; })) return;
        report("pressed", shown);
        if (!ov_test::WaitFor([&] {
                GetWindowRect(panel, &now);
                return now.left != shown.left || now.top != shown.top;
            }))
            return;
        Pump();
        report("moved", now);
        ov_test::WaitToBeEnded(xvfb_test::kChildLifeBound);
    }});
}

// A line of the child starting with word, "" when none came in time.
std::string LineStarting(int fd, const std::string& word) {
    for (std::string line = xvfb_test::ReadLine(fd, 30000); !line.empty();
         line = xvfb_test::ReadLine(fd, 30000))
        if (line.rfind(word, 0) == 0) return line;
    return "";
}

TEST(PtzPanelXvfb, DraggedOnARealWindow) {
    using namespace xvfb_test;
    if (getenv(kChildMark)) GTEST_SKIP();
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    Child app;
    ASSERT_TRUE(Spawn({self, "--gtest_filter=PtzPanelTest.ChildShowsThePanel"},
                      {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", std::string(kChildMark) + "=1"},
                      &app, 1));
    int left = 0, top = 0;
    ASSERT_EQ(sscanf(LineStarting(app.out, "ready").c_str(), "ready %d %d", &left, &top), 2)
        << "the panel did not show under Xvfb";
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";
    // Press on the caption, drag 300 left and 40 down, release; the drag
    // goes once the press has taken the pointer.
    const int x = left + 100, y = top + 10, dx = -300, dy = 40;
    const std::string tool = "DISPLAY=" + display + " xdotool ";
    const auto to = [&](int px, int py) {
        return "mousemove --window " + id + " " + std::to_string(px) + " " + std::to_string(py);
    };
    ASSERT_EQ(system((tool + to(x, y) + " mousedown 1").c_str()), 0);
    ASSERT_FALSE(LineStarting(app.out, "pressed").empty()) << "the press did not take the pointer";
    ASSERT_EQ(
        system(
            (tool + to(x + dx / 2, y + dy / 2) + " " + to(x + dx, y + dy) + " mouseup 1").c_str()),
        0);
    int movedLeft = 0, movedTop = 0;
    ASSERT_EQ(sscanf(LineStarting(app.out, "moved").c_str(), "moved %d %d", &movedLeft, &movedTop),
              2)
        << "the panel did not move";
    EXPECT_EQ(movedLeft, left + dx);
    EXPECT_EQ(movedTop, top + dy);
    Screenshot shot;
    ASSERT_TRUE(ShootWindow(display, id, testing::TempDir() + "ptz_panel_window.xwd", &shot));
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    ov_test::RgbImage image(shot.width, shot.height);
    image.pixels = shot.rgb;
    const std::string png = ov_test::ArtifactDir("screens") + "/ptz_panel_dragged.png";
    ASSERT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
    // The panel's dark background below the speed row now stands where the
    // drag left it, left of where it was opened.
    int background = 0;
    for (int py = movedTop + 400; py < movedTop + 420; ++py)
        for (int px = movedLeft + 20; px < left; ++px)
            if (image.At(px, py) == 0x222222) ++background;
    EXPECT_GT(background, 1000) << "no panel at its new place in " << png;
}

} // namespace
