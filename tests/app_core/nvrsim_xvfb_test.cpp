// The real program under Xvfb: nvrsim (built beside this test) prints its
// start-up lines in order, shows the painted live view in the host window,
// and a window-manager close ends it with code 0 and no sanitizer report.
// Its main menu asks for a login, which the administrator's password typed
// on the keyboard passes; the keys then walk from the main menu into the
// system frame and one of its pages, back, and out to the live view. The
// start guide the program opens first is left by Exit as an operator does
// (or by Next, which leaves nothing of it on the screen in either language),
// and a lock in the shutdown dialog makes the next menu ask for a login.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "host/xvfb_support.h"
#include "support/wait.h"
#include "ov/etcfile.h"
#include "ov/types.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "tests/app_core/program_xvfb.h"

namespace {

using namespace xvfb_test;
using namespace program_xvfb;

// The distinct colours of an xwd screenshot (empty when the file is not one).
std::set<uint32_t> ScreenshotColours(const std::string& path) {
    Screenshot shot;
    if (!ReadXwd(path, &shot)) return {};
    return std::set<uint32_t>(shot.rgb.begin(), shot.rgb.end());
}

TEST(NvrsimStartXvfb, StartsPaintsTheLiveViewAndEndsCleanlyOnClose) {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    const std::string program = BesideThisTest("nvrsim");
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "nvrsim is not built beside the test";

    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    char dir[] = "/tmp/nvrsim_xvfb_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string reports = std::string(dir) + "/sanitizer";

    Child app;
    ASSERT_TRUE(Spawn({program},
                      {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11",
                       "ASAN_OPTIONS=log_path=" + reports, "UBSAN_OPTIONS=log_path=" + reports},
                      &app, 1));
    const std::vector<std::string> expected = {
        ":0",
        "~~~~~~~~~~~~InitGUI Start!",
        "~~~~~~~~~~~~InitGUI End!",
        "pal_get_logo_pool PAL_LOGO_TYPE_RECODE error!",
        "pal_get_logo_pool PAL_LOGO_TYPE_ALARM error!",
        "pal_get_logo_pool PAL_LOGO_TYPE_REC_ALA error!",
        "pal_get_logo_pool PAL_LOGO_TYPE_DISP_UNUSUAL error!",
        "pal_get_logo_pool PAL_LOGO_TYPE_DISP_HOME error!",
    };
    std::vector<std::string> got;
    while (got.size() < expected.size()) {
        const std::string line = ReadLine(app.out, 30000);
        if (line.empty()) break;
        got.push_back(line);
    }
    ASSERT_EQ(got, expected);

    const std::string env = "DISPLAY=" + display + " ";
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";

    // The live view is painted once the background and its texts are there
    // (the start guide may come up over it before its first paint).
    const std::string shot = std::string(dir) + "/shot.xwd";
    std::set<uint32_t> colours;
    bool keyColour = false;
    ov_test::WaitFor([&] {
        if (system((env + "xwd -silent -id " + id + " -out " + shot).c_str()) == 0)
            colours = ScreenshotColours(shot);
        keyColour = keyColour || colours.count(0xFF00FF) > 0;
        return colours.size() > 8 && colours.count(0x121518) == 1;
    });
    EXPECT_GT(colours.size(), 8u) << "the window shows one flat colour";
    EXPECT_EQ(colours.count(0x121518), 1u) << "no video background";
    EXPECT_FALSE(keyColour) << "key colour on screen";

    ASSERT_TRUE(SendWmClose(display, std::stoul(id)));
    int status = -1;
    // Collected either way (killed when it did not end).
    const bool ended =
        ov_test::WaitForChildEnd(app.pid, ov_test::kWaitBound, &status) && WIFEXITED(status);
    app.pid = -1;
    ASSERT_TRUE(ended) << "nvrsim did not end after the close";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string found = Output("ls " + std::string(dir) + " | grep sanitizer");
    EXPECT_TRUE(found.empty()) << "sanitizer report: " << found;
    system(("rm -rf " + std::string(dir)).c_str());
}

TEST(NvrsimLoginXvfb, TheMainMenuAsksForALoginThatTheAdministratorPasses) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(p.Start("login"));
    const Screenshot& live = p.live;

    // Right click, then the menu's first row: "Main Menu".
    ASSERT_EQ(p.Click(300, 200, 3), 0);
    Screenshot menu, login, after;
    ASSERT_TRUE(p.WaitFor(live, RECT{300, 200, 450, 450}, false, 2000, &menu)) << "no menu";
    ASSERT_EQ(p.Click(400, 218, 1), 0);
    // The login dialog, centred: its foot band is the menus' dark tip colour.
    const RECT dialog{300, 300, 720, 520};
    const bool asked = p.WaitFor(live, dialog, false, 20000, &login);
    Keep(login, "login_xvfb_dialog.png");
    ASSERT_TRUE(asked) << "no login dialog";
    EXPECT_EQ(login.rgb[size_t(500) * 1024 + 320], 0x1C1A1Bu) << "not the login dialog";

    ASSERT_EQ(p.LogIn(), 0);
    // The dialog closes and the main menu opens over where it was, reaching lower.
    const bool passed = p.WaitFor(live, RECT{120, 560, 900, 620}, false, 5000, &after);
    Keep(after, "login_xvfb_passed.png");
    EXPECT_TRUE(passed) << "no main menu after the login";
    EXPECT_GT(Changed(login, after, dialog), 5000) << "the login dialog stayed";
    p.ExpectCleanClose();
}

// The menu key, the login typed on the keyboard, then the keys alone: Down
// and Right to the system item, Enter into its frame, Up and Enter to its
// user page, Esc back to the main menu and Esc out to the live view. Each
// step waits until the screen shows its whole state.
TEST(NvrsimKeysWalkXvfb, KeysWalkFromTheMainMenuIntoAFramesPageAndBack) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(p.Start("walk"));
    const Screenshot& live = p.live;
    constexpr uint32_t kTipBand = 0x1C1A1B;
    const auto pixel = [](const Screenshot& s, int x, int y) {
        return s.rgb[size_t(y) * s.width + x];
    };

    // The menu key asks for the login first.
    ASSERT_EQ(p.Keys("ctrl+m"), 0);
    Screenshot login, menu, frame, page, back, out;
    ASSERT_TRUE(p.WaitFor(live, RECT{300, 300, 720, 520}, false, 20000, &login))
        << "no login dialog";
    ASSERT_EQ(p.LogIn(), 0);
    // The main menu, centred: its tip band along the foot shows the focused
    // item's hint beside the help sign, below the login dialog's place.
    const RECT mainMenu{112, 174, 912, 594};
    const RECT tipText{160, 555, 560, 580};
    const bool opened = p.WaitUntilShown(
        [&](const Screenshot& s) {
            return pixel(s, 600, 560) == kTipBand && Changed(live, s, tipText) > 200;
        },
        &menu);
    Keep(menu, "main_menu_xvfb.png");
    ASSERT_TRUE(opened) << "no main menu after the login";

    // Down to Record, Right twice to System, Enter: the system frame covers
    // the screen, its column's exit button at the foot, below the menu.
    ASSERT_EQ(p.Keys("Down Right Right Return"), 0);
    const RECT aboveMenu{40, 80, 990, 170};
    const RECT exitButton{42, 680, 242, 710};
    const bool framed = p.WaitUntilShown(
        [&](const Screenshot& s) {
            return Changed(live, s, aboveMenu) > 20000 && Changed(live, s, exitButton) > 2000;
        },
        &frame);
    Keep(frame, "main_menu_xvfb_system_frame.png");
    ASSERT_TRUE(framed) << "no system frame";

    // Up from the exit button to the user entry, Enter: its page replaces the
    // first one, and the two entries' marks change places.
    ASSERT_EQ(p.Keys("Up Return"), 0);
    const RECT firstEntry{42, 93, 242, 129};
    const RECT userEntry{42, 411, 242, 447};
    const bool paged = p.WaitUntilShown(
        [&](const Screenshot& s) {
            return Changed(frame, s, firstEntry) > 50 && Changed(frame, s, userEntry) > 50;
        },
        &page);
    Keep(page, "main_menu_xvfb_user_page.png");
    ASSERT_TRUE(paged) << "the user page did not open";

    // Esc ends the frame; the main menu comes back over the live view.
    ASSERT_EQ(p.Keys("Escape"), 0);
    const bool reshown = p.WaitUntilShown(
        [&](const Screenshot& s) {
            return Changed(live, s, aboveMenu) <= 200 && Changed(live, s, exitButton) <= 200 &&
                   pixel(s, 600, 560) == kTipBand && Changed(live, s, mainMenu) > 100000;
        },
        &back);
    Keep(back, "main_menu_xvfb_back.png");
    ASSERT_TRUE(reshown) << "the main menu did not come back";

    // Esc again: the live view.
    ASSERT_EQ(p.Keys("Escape"), 0);
    const bool left = p.WaitFor(live, mainMenu, true, 200, &out);
    Keep(out, "main_menu_xvfb_live_view.png");
    EXPECT_TRUE(left) << "the main menu stayed";
    p.ExpectCleanClose();
}

// Enter at start presses the guide's Next, which opens the wizard's
// administrator password page; its Esc asks and Yes ends the road: the live
// view is whole again where the guide and the page were, not only where the
// box was (Start waits for it).
void NextOnTheStartGuide(std::initializer_list<const char*> languages) {
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        ProgramOnXvfb p;
        if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
        const std::string name = std::string("guide_next_") + language;
        const testing::AssertionResult started =
            p.Start(name, ProgramOnXvfb::Leave::kByNext, language);
        if (p.guideBox.width > 0) Keep(p.guideBox, name + "_box.png");
        if (p.live.width > 0) Keep(p.live, name + "_live_view.png");
        ASSERT_TRUE(started);
        p.ExpectCleanClose();
    }
}

TEST(NvrsimGuideNextEnglishXvfb, NextOnTheStartGuideLeavesNothingOfTheGuideBehind) {
    NextOnTheStartGuide({"en"});
}

TEST(NvrsimGuideNextChineseXvfb, NextOnTheStartGuideLeavesNothingOfTheGuideBehind) {
    NextOnTheStartGuide({"zh"});
}

// Lock in the shutdown dialog logs out and closes everything: the live view
// is back, and the next menu asks for a login again.
TEST(NvrsimLockXvfb, LockLogsOutAndTheNextMenuAsksForALoginAgain) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(p.Start("lock"));
    const Screenshot& live = p.live;
    const RECT loginPlace{300, 300, 720, 520};
    const RECT mainMenu{112, 174, 912, 594};
    Screenshot login, menu, dialog, locked, again;
    ASSERT_EQ(p.Keys("ctrl+m"), 0);
    ASSERT_TRUE(p.WaitFor(live, loginPlace, false, 20000, &login)) << "no login dialog";
    ASSERT_EQ(p.LogIn(), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{120, 560, 900, 620}, false, 5000, &menu)) << "no main menu";
    // Down to Record, Right to the last item (Shutdown), Enter: the dialog,
    // its focus on Cancel; Right wraps round to Lock, Enter.
    ASSERT_EQ(p.Keys("Down Right Right Right Right Return"), 0);
    const RECT shutdownDialog{232, 234, 792, 534};
    ASSERT_TRUE(p.WaitFor(menu, shutdownDialog, false, 20000, &dialog)) << "no shutdown dialog";
    Keep(dialog, "lock_xvfb_dialog.png");
    ASSERT_EQ(p.Keys("Right Return"), 0);
    const bool closed = p.WaitFor(live, mainMenu, true, 200, &locked);
    Keep(locked, "lock_xvfb_live_view.png");
    ASSERT_TRUE(closed) << "the menus stayed after the lock";
    // The menu key asks for the login again.
    ASSERT_EQ(p.Keys("ctrl+m"), 0);
    const bool asked = p.WaitFor(live, loginPlace, false, 20000, &again);
    Keep(again, "lock_xvfb_login_again.png");
    EXPECT_TRUE(asked) << "no login after the lock";
    EXPECT_EQ(again.rgb[size_t(500) * 1024 + 320], 0x1C1A1Bu) << "not the login dialog";
    p.ExpectCleanClose();
}

// The main menu's first item opens the playback screen; its Play button
// asks the simulated recorder, which starts nothing, so the failure box
// shows. OK closes it, and Esc leaves the screen back to the main menu.
TEST(NvrsimPlaybackXvfb, PlaybackFromTheMainMenuReportsTheFailedPlayAndEscReturns) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(p.Start("playback"));
    const Screenshot& live = p.live;
    constexpr uint32_t kTipBand = 0x1C1A1B;
    const auto pixel = [](const Screenshot& s, int x, int y) {
        return s.rgb[size_t(y) * s.width + x];
    };
    const RECT tipText{160, 555, 560, 580};
    const auto mainMenuShown = [&](const Screenshot& s) {
        return pixel(s, 600, 560) == kTipBand && Changed(live, s, tipText) > 200;
    };
    Screenshot login, menu, screen, box, closed, back;
    ASSERT_EQ(p.Keys("ctrl+m"), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{300, 300, 720, 520}, false, 20000, &login))
        << "no login dialog";
    ASSERT_EQ(p.LogIn(), 0);
    ASSERT_TRUE(p.WaitUntilShown(mainMenuShown, &menu)) << "no main menu after the login";

    // Enter on the focused first item: the screen's black video area where
    // the menu was, and its bar of transport buttons along the foot.
    ASSERT_EQ(p.Keys("Return"), 0);
    const RECT bottomBar{0, 620, 1024, 768};
    const bool opened = p.WaitUntilShown(
        [&](const Screenshot& s) {
            return pixel(s, 512, 400) == 0 && pixel(s, 600, 560) == 0 &&
                   Changed(live, s, bottomBar) > 20000;
        },
        &screen);
    Keep(screen, "playback_xvfb_screen.png");
    ASSERT_TRUE(opened) << "no playback screen";

    // The Play button, in the middle of the transport buttons.
    ASSERT_EQ(p.Click(484, 742, 1), 0);
    const RECT boxPlace{316, 320, 708, 448};
    const bool failed = p.WaitFor(screen, boxPlace, false, 20000, &box);
    Keep(box, "playback_xvfb_failure.png");
    ASSERT_TRUE(failed) << "no failure box";

    // Its OK has the focus.
    ASSERT_EQ(p.Keys("Return"), 0);
    ASSERT_TRUE(p.WaitFor(screen, boxPlace, true, 0, &closed)) << "the failure box stayed";

    ASSERT_EQ(p.Keys("Escape"), 0);
    const bool returned = p.WaitUntilShown(mainMenuShown, &back);
    Keep(back, "playback_xvfb_main_menu.png");
    EXPECT_TRUE(returned) << "the main menu did not come back";
    EXPECT_LE(Changed(menu, back, RECT{112, 174, 912, 594}), 200) << "not the main menu as left";
    p.ExpectCleanClose();
}

} // namespace

// The camera menu's OSD and image pages as a new user reaches them: the menu
// key and the login, Down and Right to the camera item, Enter into its
// frame, then a click on each page's entry. Each page fills the page area
// with its rows, its small live view shows the video plane (black here) in
// its frame, and Apply waits, greyed, for an edit.
TEST(NvrsimCameraPagesXvfb, TheCameraMenusOsdAndImagePagesOpenFromTheirEntries) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(p.Start("camera"));
    const Screenshot& live = p.live;
    const auto pixel = [](const Screenshot& s, int x, int y) {
        return s.rgb[size_t(y) * s.width + x];
    };
    Screenshot login, menu, frame, osd, image;
    ASSERT_EQ(p.Keys("ctrl+m"), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{300, 300, 720, 520}, false, 20000, &login))
        << "no login dialog";
    ASSERT_EQ(p.LogIn(), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{120, 560, 900, 620}, false, 5000, &menu)) << "no main menu";
    // Down to Record, Right to Camera, Enter: the camera frame.
    ASSERT_EQ(p.Keys("Down Right Return"), 0);
    const RECT column{42, 93, 242, 545};
    ASSERT_TRUE(p.WaitFor(live, column, false, 20000, &frame)) << "no camera frame";
    Keep(frame, "camera_xvfb_frame.png");

    // The entries' places in the frame's column, and the page's parts: the
    // rows left, the live view's hole right, Apply at the foot.
    const RECT rows{300, 130, 690, 410};
    const int holeX = 840, holeY = 240;
    struct Page {
        const char* name;
        int entryY;
        Screenshot* shot;
    } const pages[] = {{"osd", 163, &osd}, {"image", 215, &image}};
    const Screenshot* before = &frame;
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        ASSERT_EQ(p.Click(140, page.entryY, 1), 0);
        const bool shown = p.WaitUntilShown(
            [&](const Screenshot& s) {
                return Changed(*before, s, rows) > 5000 && pixel(s, holeX, holeY) == 0;
            },
            page.shot);
        Keep(*page.shot, std::string("camera_xvfb_") + page.name + ".png");
        ASSERT_TRUE(shown) << "the page did not open";
        before = page.shot;
    }
    EXPECT_GT(Changed(osd, image, rows), 5000) << "the image page looks like the OSD page";
    p.ExpectCleanClose();
}

// The two walks below form a suite of their own, so that the program's
// suite above keeps within one test's time bound on a busy machine.

// The camera menu's first page as a new user walks it: the menu key and the
// login, Down and Right to the camera item, Enter into its frame, which opens
// on the camera settings page's analog tab. Right hands the keys to the page
// and then walks its tabs (IP cameras, import and export); Left walks them
// back and, before the first, gives the keys back to the frame's column.
TEST(NvrsimCameraTabsXvfb, TheCameraSettingsPageWalksItsTabsByLeftAndRight) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(p.Start("cameraset"));
    const Screenshot& live = p.live;
    Screenshot login, menu, analog, keys, ipc, imex, back, column;
    ASSERT_EQ(p.Keys("ctrl+m"), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{300, 300, 720, 520}, false, 20000, &login))
        << "no login dialog";
    ASSERT_EQ(p.LogIn(), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{120, 560, 900, 620}, false, 5000, &menu)) << "no main menu";
    // The active tab is the one underlined in the accent colour, below its title.
    const auto activeTab = [](const Screenshot& s) {
        constexpr uint32_t kUnderline = 0x257AD0;
        const int titles[] = {320, 430, 535};
        for (int i = 0; i < 3; ++i)
            if (s.rgb[size_t(116) * s.width + titles[i]] == kUnderline) return i;
        return -1;
    };
    const RECT page{258, 120, 990, 720};
    const RECT exitButton{42, 680, 242, 710};
    ASSERT_EQ(p.Keys("Down Right Return"), 0);
    const bool opened = p.WaitUntilShown(
        [&](const Screenshot& s) { return activeTab(s) == 0 && Changed(live, s, page) > 50000; },
        &analog);
    Keep(analog, "cameraset_xvfb_analog.png");
    ASSERT_TRUE(opened) << "the camera settings page did not open on its analog tab";

    // The first Right only moves the keys from the column to the page.
    ASSERT_EQ(p.Keys("Right"), 0);
    ASSERT_TRUE(p.WaitFor(analog, exitButton, false, 300, &keys)) << "the column kept the keys";
    EXPECT_EQ(activeTab(keys), 0);
    struct Step {
        const char* key;
        int tab;
        Screenshot* shot;
        const char* picture;
    } const steps[] = {
        {"Right", 1, &ipc, "cameraset_xvfb_ipc.png"},
        {"Right", 2, &imex, "cameraset_xvfb_imex.png"},
        {"Left", 1, &back, "cameraset_xvfb_back.png"},
    };
    const Screenshot* before = &keys;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.picture);
        ASSERT_EQ(p.Keys(step.key), 0);
        const bool walked = p.WaitUntilShown(
            [&](const Screenshot& s) {
                return activeTab(s) == step.tab && Changed(*before, s, page) > 20000;
            },
            step.shot);
        Keep(*step.shot, step.picture);
        ASSERT_TRUE(walked) << step.key << " did not walk to tab " << step.tab;
        before = step.shot;
    }
    // The IP tab looks as it did when it was first reached.
    EXPECT_LE(Changed(ipc, back, page), 300);

    // Left to the first tab, and Left again: the column's exit button has the
    // keys, the page stays on its first tab.
    ASSERT_EQ(p.Keys("Left"), 0);
    Screenshot first;
    ASSERT_TRUE(p.WaitUntilShown([&](const Screenshot& s) { return activeTab(s) == 0; }, &first))
        << "Left did not walk back to the analog tab";
    ASSERT_EQ(p.Keys("Left"), 0);
    const bool returned = p.WaitFor(first, exitButton, false, 300, &column);
    Keep(column, "cameraset_xvfb_column.png");
    EXPECT_TRUE(returned) << "the page kept the keys before its first tab";
    EXPECT_EQ(activeTab(column), 0);
    p.ExpectCleanClose();
}

// The live view's add-camera row on this recorder, which offers no automatic
// adding: it opens the IP camera management dialog (logged in through the
// menu first), whose list is empty and whose Exit gives the live view back.
TEST(NvrsimAddCameraXvfb, TheLiveViewsAddCameraRowOpensTheCameraListAndExitCloses) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(p.Start("addipc"));
    const Screenshot& live = p.live;
    Screenshot rightMenu, login, dialog, closed;
    const RECT dialogPlace{142, 84, 882, 684};
    // Right click, then the menu's "Add IP Camera" row: the login first.
    ASSERT_EQ(p.Click(300, 200, 3), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{300, 200, 520, 560}, false, 2000, &rightMenu)) << "no menu";
    Keep(rightMenu, "addipc_xvfb_menu.png");
    ASSERT_EQ(p.Click(400, 446, 1), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{300, 300, 720, 520}, false, 20000, &login))
        << "no login dialog";
    ASSERT_EQ(p.LogIn(), 0);
    // The dialog's title band and its buttons' row.
    const bool shown = p.WaitUntilShown(
        [&](const Screenshot& s) {
            return Changed(live, s, RECT{142, 88, 882, 120}) > 10000 &&
                   Changed(live, s, RECT{154, 540, 862, 575}) > 10000;
        },
        &dialog);
    Keep(dialog, "addipc_xvfb_camera_list.png");
    ASSERT_TRUE(shown) << "no IP camera management dialog";
    // Its Exit button.
    ASSERT_EQ(p.Click(810, 607, 1), 0);
    const bool gone = p.WaitFor(live, dialogPlace, true, 300, &closed);
    Keep(closed, "addipc_xvfb_live_view.png");
    EXPECT_TRUE(gone) << "the dialog stayed";
    p.ExpectCleanClose();
}

// The camera menu's video loss and motion pages as a new user edits them:
// from the camera frame a click on each page's entry; ticking the page's
// enable box offers Apply. This recorder cannot read either record, so
// Apply, which reads the record afresh before it writes, writes nothing: a
// box says the read failed, and once Enter closes it Apply stays offered.
TEST(NvrsimEventPagesXvfb, TheCameraMenusVideoLossAndMotionPagesTakeAnEditAndApply) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(p.Start("event"));
    const Screenshot& live = p.live;
    Screenshot login, menu, frame;
    ASSERT_EQ(p.Keys("ctrl+m"), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{300, 300, 720, 520}, false, 20000, &login))
        << "no login dialog";
    ASSERT_EQ(p.LogIn(), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{120, 560, 900, 620}, false, 5000, &menu)) << "no main menu";
    ASSERT_EQ(p.Keys("Down Right Return"), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{42, 93, 242, 545}, false, 20000, &frame)) << "no camera frame";

    // The page's tab title, its enable box and its Apply button (its left
    // part: the pointer stays over the middle after a click).
    const RECT title{258, 88, 500, 118};
    const RECT apply{758, 679, 800, 705};
    const RECT box{316, 320, 708, 448};
    const int boxX = 413, boxY = 190;
    struct Page {
        const char* name;
        int entryY;
    } const pages[] = {{"videoloss", 475}, {"motion", 319}};
    Screenshot before = frame;
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        Screenshot opened, edited, unread, applied;
        ASSERT_EQ(p.Click(140, page.entryY, 1), 0);
        ASSERT_TRUE(p.WaitFor(before, title, false, 100, &opened)) << "the page did not open";
        Keep(opened, std::string("event_xvfb_") + page.name + ".png");
        ASSERT_EQ(p.Click(boxX, boxY, 1), 0);
        ASSERT_TRUE(p.WaitFor(opened, apply, false, 30, &edited)) << "Apply was not offered";
        ASSERT_EQ(p.Click(806, 692, 1), 0);
        const bool asked = p.WaitFor(edited, box, false, 20000, &unread);
        Keep(unread, std::string("event_xvfb_") + page.name + "_unread.png");
        ASSERT_TRUE(asked) << "no box says the record could not be read";
        ASSERT_EQ(p.Keys("Return"), 0);
        const bool kept = p.WaitUntilShown(
            [&](const Screenshot& s) {
                return Changed(unread, s, box) > 20000 && Changed(opened, s, apply) > 30;
            },
            &applied);
        Keep(applied, std::string("event_xvfb_") + page.name + "_applied.png");
        ASSERT_TRUE(kept) << "the box stayed, or Apply was greyed without a write";
        before = applied;
    }
    p.ExpectCleanClose();
}

// The smart detection page walks in a suite of its own, like the camera walks
// above, so that the program's suite keeps within one test's time bound.

// The camera menu's smart detection page as a user walks it on this recorder,
// which detects nothing (the enable box and the rule combo are greyed, the
// first kind is current), in both languages: a click on its entry opens it;
// its linkage button opens the linkage dialog over it, whose Esc gives the
// page back with Apply offered; Apply, refused by the recorder, shows the
// failure box and stays offered once Enter closes it; another kind button
// makes that kind the current one and greys Apply; Esc leaves for the main
// menu and Esc again for the live view.
void SmartDetectionWalk(std::initializer_list<const char*> languages) {
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        ProgramOnXvfb p;
        if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
        const std::string name = std::string("vca_xvfb_") + language;
        ASSERT_TRUE(p.Start(name, ProgramOnXvfb::Leave::kByExit, language));
        const Screenshot& live = p.live;
        constexpr uint32_t kTipBand = 0x1C1A1B;
        const auto mainMenuShown = [&](const Screenshot& s) {
            return s.rgb[size_t(560) * s.width + 600] == kTipBand &&
                   Changed(live, s, RECT{160, 555, 560, 580}) > 200;
        };
        Screenshot login, menu, frame, opened, linkage, back, refused, closed, kind, left, out;
        ASSERT_EQ(p.Keys("ctrl+m"), 0);
        ASSERT_TRUE(p.WaitFor(live, RECT{300, 300, 720, 520}, false, 20000, &login))
            << "no login dialog";
        ASSERT_EQ(p.LogIn(), 0);
        ASSERT_TRUE(p.WaitUntilShown(mainMenuShown, &menu)) << "no main menu";
        ASSERT_EQ(p.Keys("Down Right Return"), 0);
        ASSERT_TRUE(p.WaitFor(live, RECT{42, 93, 242, 545}, false, 20000, &frame))
            << "no camera frame";

        // The page's tab title, its two rows of kind buttons (the first
        // kind's button leftmost), its linkage button, its Apply button (the
        // left part: the pointer stays over the middle after a click), the
        // linkage dialog's title band and the box in the middle.
        const RECT title{258, 88, 500, 118}, kinds{272, 215, 972, 285};
        const RECT firstKind{272, 215, 356, 247}, apply{758, 679, 800, 705};
        const RECT dialogTitle{194, 116, 830, 190}, box{316, 320, 708, 448};
        // Above the linkage button, where the dialog was.
        const RECT dialogPlace{194, 116, 830, 300};
        const int linkageX = 394, linkageY = 342;
        ASSERT_EQ(p.Click(140, 527, 1), 0);
        const bool shown = p.WaitUntilShown(
            [&](const Screenshot& s) {
                return Changed(frame, s, title) > 100 && Changed(frame, s, kinds) > 5000;
            },
            &opened);
        Keep(opened, name + "_page.png");
        ASSERT_TRUE(shown) << "the page did not open";

        ASSERT_EQ(p.Click(linkageX, linkageY, 1), 0);
        const bool dialog = p.WaitFor(opened, dialogTitle, false, 20000, &linkage);
        Keep(linkage, name + "_linkage.png");
        ASSERT_TRUE(dialog) << "no linkage dialog";
        // Back from the dialog, Cancel or not, the page has edits to apply.
        ASSERT_EQ(p.Keys("Escape"), 0);
        ASSERT_TRUE(p.WaitUntilShown(
            [&](const Screenshot& s) {
                return Changed(opened, s, dialogPlace) == 0 && Changed(opened, s, apply) > 30;
            },
            &back))
            << "the dialog stayed, or Apply was not offered";

        ASSERT_EQ(p.Click(806, 692, 1), 0);
        const bool asked = p.WaitFor(back, box, false, 20000, &refused);
        Keep(refused, name + "_refused.png");
        ASSERT_TRUE(asked) << "no box says the save failed";
        ASSERT_EQ(p.Keys("Return"), 0);
        ASSERT_TRUE(p.WaitUntilShown(
            [&](const Screenshot& s) {
                return Changed(refused, s, box) > 20000 && Changed(opened, s, apply) > 30;
            },
            &closed))
            << "the box stayed, or Apply was greyed by the refusal";

        // The third kind's button: the first kind's button is offered again,
        // and Apply has nothing left to do.
        ASSERT_EQ(p.Click(488, 231, 1), 0);
        const bool chosen = p.WaitUntilShown(
            [&](const Screenshot& s) {
                return Changed(closed, s, kinds) > 150 && Changed(opened, s, firstKind) > 50 &&
                       Changed(opened, s, apply) <= 10;
            },
            &kind);
        Keep(kind, name + "_kind.png");
        ASSERT_TRUE(chosen) << "the kind button did not make its kind the current one";

        ASSERT_EQ(p.Keys("Escape"), 0);
        const bool returned = p.WaitUntilShown(mainMenuShown, &left);
        Keep(left, name + "_main_menu.png");
        ASSERT_TRUE(returned) << "Esc did not leave the page for the main menu";
        // The live view where the main menu was, below the pointer.
        ASSERT_EQ(p.Keys("Escape"), 0);
        EXPECT_TRUE(p.WaitFor(live, RECT{112, 260, 912, 594}, true, 200, &out))
            << "the main menu stayed";
        p.ExpectCleanClose();
    }
}

TEST(NvrsimSmartDetectionEnglishXvfb, TheLinkageApplyAndAKindButtonWalk) {
    SmartDetectionWalk({"en"});
}

TEST(NvrsimSmartDetectionChineseXvfb, TheLinkageApplyAndAKindButtonWalk) {
    SmartDetectionWalk({"zh"});
}

// The disk menu as a user reaches it: the menu key and the login, Right to
// the storage item and Enter; its frame opens on the disk management page
// (the list's head and both totals), and a click on the second entry opens
// the storage mode page on its disk-mode tab. The switch turned on enables
// Apply, whose press asks for more network bandwidth; with the switch off
// again, Apply has nothing to do and is greyed.
TEST(NvrsimDiskXvfb, TheDiskMenuOpensOnItsDisksAndTheDiskModeAsksForBandwidth) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(p.Start("storage"));
    const Screenshot& live = p.live;
    Screenshot login, menu, disks, mode, on, box, closed, off;
    ASSERT_EQ(p.Keys("ctrl+m"), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{300, 300, 720, 520}, false, 20000, &login))
        << "no login dialog";
    ASSERT_EQ(p.LogIn(), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{120, 560, 900, 620}, false, 5000, &menu)) << "no main menu";
    ASSERT_EQ(p.Keys("Right Right Right Right Return"), 0);
    // The list with its head, the totals below it.
    const RECT list{272, 130, 974, 560}, totals{272, 570, 732, 636};
    ASSERT_TRUE(p.WaitUntilShown(
        [&](const Screenshot& s) {
            return Changed(menu, s, list) > 20000 && Changed(menu, s, totals) > 5000;
        },
        &disks))
        << "no disk management page";
    Keep(disks, "storage_xvfb_disks.png");

    // The storage mode page: its switch row where the list was.
    // Apply's face inside its frame (which shows the focus it keeps).
    const RECT switchRow{272, 134, 872, 164}, apply{748, 681, 850, 703};
    const RECT boxArea{315, 293, 709, 475};
    ASSERT_EQ(p.Click(140, 163, 1), 0);
    const bool opened = p.WaitUntilShown(
        [&](const Screenshot& s) {
            return Changed(disks, s, RECT{272, 180, 974, 560}) > 20000;
        },
        &mode);
    Keep(mode, "storage_xvfb_mode.png");
    ASSERT_TRUE(opened) << "no storage mode page";

    ASSERT_EQ(p.Click(287, 149, 1), 0);
    ASSERT_TRUE(p.WaitFor(mode, apply, false, 50, &on)) << "Apply stayed greyed";
    ASSERT_EQ(p.Click(799, 692, 1), 0);
    const bool asked = p.WaitFor(on, boxArea, false, 20000, &box);
    Keep(box, "storage_xvfb_bandwidth.png");
    ASSERT_TRUE(asked) << "no bandwidth box";
    ASSERT_EQ(p.MovePointer(287, 149), 0); // where it was when Apply was enabled
    ASSERT_EQ(p.Keys("Return"), 0);
    ASSERT_TRUE(p.WaitFor(on, boxArea, true, 0, &closed)) << "the box stayed";
    EXPECT_GT(Changed(mode, closed, apply), 50) << "Apply was greyed by the refusal";

    ASSERT_EQ(p.Click(287, 149, 1), 0);
    ASSERT_EQ(p.Click(799, 692, 1), 0);
    ASSERT_EQ(p.MovePointer(140, 163), 0); // where it was in the page's first picture
    const bool greyed = p.WaitFor(mode, apply, true, 0, &off);
    Keep(off, "storage_xvfb_off.png");
    EXPECT_TRUE(greyed) << "Apply stayed enabled with the switch off";
    EXPECT_EQ(Changed(mode, off, switchRow), 0) << "the switch stayed on";
    p.ExpectCleanClose();
}

// The record menu's Parameters and Advanced pages as a new user edits them:
// the menu key and the login, Down to Record and Enter, then a click on each
// page's entry. A box of the page (Smart Encoding, Overwrite) offers Apply;
// the simulated recorder refuses the save, which a box says, and Enter
// closes it. On Advanced the box also takes the overwrite warning away.
TEST(NvrsimRecordXvfb, TheRecordMenusParametersAndAdvancedPagesTakeAnEditAndApply) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(p.Start("record"));
    const Screenshot& live = p.live;
    Screenshot login, menu, frame;
    ASSERT_EQ(p.Keys("ctrl+m"), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{300, 300, 720, 520}, false, 20000, &login))
        << "no login dialog";
    ASSERT_EQ(p.LogIn(), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{120, 560, 900, 620}, false, 5000, &menu)) << "no main menu";
    ASSERT_EQ(p.Keys("Down Return"), 0);
    ASSERT_TRUE(p.WaitFor(live, RECT{42, 93, 242, 545}, false, 20000, &frame)) << "no record frame";

    // The page's rows, the box each one edits, its Apply button (the left
    // part: the pointer stays over the middle after a click) and the box the
    // refusal opens in the middle of the screen.
    const RECT rows{272, 130, 974, 470};
    const RECT apply{758, 679, 800, 705};
    const RECT box{320, 330, 704, 440};
    struct Page {
        const char* name;
        int entryY;
        int boxX, boxY;
    } const pages[] = {{"parameters", 163, 497, 494}, {"advanced", 215, 497, 150}};
    Screenshot before = frame, opened;
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        Screenshot edited, refused, closed;
        ASSERT_EQ(p.Click(140, page.entryY, 1), 0);
        ASSERT_TRUE(p.WaitFor(before, rows, false, 5000, &opened)) << "the page did not open";
        Keep(opened, std::string("record_xvfb_") + page.name + ".png");
        ASSERT_EQ(p.Click(page.boxX, page.boxY, 1), 0);
        ASSERT_TRUE(p.WaitFor(opened, apply, false, 30, &edited)) << "Apply was not offered";
        ASSERT_EQ(p.Click(806, 692, 1), 0);
        const bool asked = p.WaitFor(edited, box, false, 20000, &refused);
        Keep(refused, std::string("record_xvfb_") + page.name + "_refused.png");
        ASSERT_TRUE(asked) << "no box says the save was refused";
        ASSERT_EQ(p.Keys("Return"), 0);
        ASSERT_TRUE(p.WaitFor(refused, box, false, 20000, &closed)) << "the box stayed";
        before = closed;
    }
    // The overwrite warning below the advanced page's rows is gone.
    EXPECT_GT(Changed(opened, before, RECT{272, 250, 974, 300}), 500);
    p.ExpectCleanClose();
}
