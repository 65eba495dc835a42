// The maintenance pages and the RS-232 page on a real window under Xvfb, in
// each language: the live view runs in a child of this test with the
// administrator logged in, and the X server's pointer and keyboard open the
// main menu, the frame and the page as a person would, then press a page's
// buttons and answer what the simulated recorder says. Each walk is a suite
// of its own; the screenshots (the whole screen, the frame around the page)
// are kept in <build>/test-artifacts/screens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/login.h"
#include "app_core/live_view_fixture.h"
#include "app_core/live_view_xvfb.h"
#include "base/display_model.h"
#include "sim/device.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "support/wiring.h"

namespace {

using namespace xvfb_test;
using namespace live_view_xvfb;

constexpr const char* kChildTest = "MaintXvfbChild.ShowsTheLiveView";
constexpr const char* kChildMark = "OV_MAINT_XVFB_CHILD";
constexpr const char* kLanguageVar = "OV_MAINT_XVFB_LANGUAGE";
// Set for a child that keeps nobody logged in.
constexpr const char* kLoggedOutVar = "OV_MAINT_XVFB_LOGGED_OUT";

// The right click, and the live-view menu's first row (Main Menu) below it;
// the main menu's System and Maintenance buttons.
constexpr int kClickX = 300, kClickY = 200;
constexpr int kMainMenuX = kClickX + 90, kMainMenuY = kClickY + 22;
constexpr int kSystemX = 511, kSystemY = 440;
constexpr int kMaintenanceX = 662, kMaintenanceY = 440;
// The frames' entry buttons, by the row they show in (the same column in
// both frames; the system frame's RS-232 entry moves up into the Wi-Fi
// row, which the model lacks).
constexpr int kEntryX = 142;
constexpr int EntryY(int row) {
    return 83 + 10 + 52 * row + 23;
}
constexpr int kConfigRow = 2, kUpgradeRow = 3, kDefaultRow = 4, kNetdaRow = 5, kRs232Row = 3;
// The page area right of the frame's column, and a tab's client area
// origin in it (below the tab row).
constexpr RECT kPageArea{254, 80, 988, 720};
constexpr int kTabX = 256, kTabY = 118;
// A foot button of a tab, by its layout x (its width 112).
constexpr int FootX(int x) {
    return kTabX + x + 56;
}
constexpr int kFootY = kTabY + 604 - 45 + 16;
// The RS-232 page's combo boxes (their rows 36 apart), and the second item
// of a dropped list below one.
constexpr int kComboX = 700, kSpeedRow = 0, kUseRow = 5;
constexpr int kSecondItem = 81;
constexpr int ComboY(int row) {
    return kTabY + 16 + 36 * row + 15;
}
// Where a box over the page shows.
constexpr RECT kBoxArea{362, 300, 662, 468};
// The pointer stays drawn where it was last.
constexpr int kPointerPixels = 400;

class MaintXvfbChild : public live_view_test::LiveViewTest {
  protected:
    void SetUp() override {
        if (!getenv(kChildMark)) GTEST_SKIP() << "started by a maintenance walk";
        const char* language = getenv(kLanguageVar);
        ASSERT_EQ(sim_set_language_id(language ? atoi(language) : 1), 0);
        LiveViewTest::SetUp();
        // The real frames, not the fixture's counted ones.
        ov_test::WireAllServices();
    }
    void TearDown() override {
        if (getenv(kChildMark)) LiveViewTest::TearDown();
    }
};

// Run only as the child of the walks below: the live view with the
// administrator logged in, until ended.
TEST_F(MaintXvfbChild, ShowsTheLiveView) {
    Create();
    if (!getenv(kLoggedOutVar)) set_display_login(MainDisplayIndex, 0, 1);
    xvfb_test::ReportToParent();
    ov_test::WaitFor([] { return false; }, xvfb_test::kChildLifeBound);
}

// One walk in one language: the window, its last shot, and the steps.
class Walk {
  public:
    explicit Walk(const char* language, bool loggedOut = false)
        : suffix_(std::string("_") + (language[0] == '1' ? "en" : "zh")) {
        if (loggedOut) setenv(kLoggedOutVar, "1", 1);
        started_ = v_.Start(kChildTest, kChildMark, kLanguageVar, language);
        unsetenv(kLoggedOutVar);
        xwd_ = testing::TempDir() + "maint" + suffix_ + ".xwd";
        if (started_) started_ = Shoot(v_.env, v_.id, xwd_, &last_);
    }
    testing::AssertionResult Started() const {
        return started_ ? testing::AssertionSuccess()
                        : testing::AssertionFailure() << "the live view did not show under Xvfb";
    }
    // A click, then the area changed; the new shot becomes the last.
    testing::AssertionResult Click(int x, int y, const RECT& area, int button = 1) {
        if (v_.Click(x, y, button) != 0) return testing::AssertionFailure() << "xdotool failed";
        return Changed(area);
    }
    // Keys (xdotool's names), then the area changed.
    testing::AssertionResult Key(const char* keys, const RECT& area) {
        if (!Press(keys)) return testing::AssertionFailure() << "xdotool failed";
        return Changed(area);
    }
    // The screen as it is now, to come back to.
    void Mark() { mark_ = last_; }
    // Keys that close what is over the page: the area shows what it showed
    // at the mark again.
    testing::AssertionResult KeyBack(const char* keys, const RECT& area) {
        if (!Press(keys)) return testing::AssertionFailure() << "xdotool failed";
        Screenshot shot;
        if (!WaitForArea(v_.env, v_.id, xwd_, mark_, area, true, kPointerPixels, &shot))
            return testing::AssertionFailure() << "the page did not come back";
        last_ = shot;
        return testing::AssertionSuccess();
    }
    // A double click, then the area changed.
    testing::AssertionResult DoubleClick(int x, int y, const RECT& area) {
        const std::string command = v_.env + "xdotool mousemove --window " + v_.id + " " +
                                    std::to_string(x) + " " + std::to_string(y) +
                                    " click --repeat 2 --delay 60 1";
        if (system(command.c_str()) != 0) return testing::AssertionFailure() << "xdotool failed";
        return Changed(area);
    }
    // The area changes by itself (a tick).
    testing::AssertionResult Changed(const RECT& area) {
        Screenshot shot;
        if (!WaitForArea(v_.env, v_.id, xwd_, last_, area, false, kPointerPixels, &shot))
            return testing::AssertionFailure() << "nothing changed there";
        last_ = shot;
        return testing::AssertionSuccess();
    }
    // The live view's menu, the main menu and one of its buttons: its frame.
    testing::AssertionResult OpenFrame(int x, int y) {
        if (auto r = OpenMainMenu(RECT{x - 40, y - 40, x + 40, y}); !r) return r;
        return Click(x, y, kPageArea) << " (no frame)";
    }
    // The live view's menu and its first row: the main menu (or the login
    // dialog before it), which changes the area.
    testing::AssertionResult OpenMainMenu(const RECT& area) {
        const RECT menu{kClickX, kClickY, kClickX + 150, kClickY + 250};
        if (auto r = Click(kClickX, kClickY, menu, 3); !r) return r << " (no menu)";
        return Click(kMainMenuX, kMainMenuY, area) << " (no main menu)";
    }
    // The area, clear of the pointer, comes to differ from the mark.
    testing::AssertionResult ChangedSinceMark(const RECT& area) {
        Screenshot shot;
        if (!WaitForArea(v_.env, v_.id, xwd_, mark_, area, false, 0, &shot))
            return testing::AssertionFailure() << "it shows what it showed at the mark";
        last_ = shot;
        return testing::AssertionSuccess();
    }
    // Whether the child still runs (one that ended is collected).
    bool Alive() {
        if (v_.app.pid <= 0) return false;
        if (waitpid(v_.app.pid, nullptr, WNOHANG) == 0) return true;
        v_.app.pid = -1;
        return false;
    }
    // The screen as it is now, kept as <name>_<language>.png.
    void Keep(const std::string& name) {
        ov_test::RgbImage image(last_.width, last_.height);
        image.pixels = last_.rgb;
        const std::string png = ov_test::ArtifactDir("screens") + "/" + name + suffix_ + ".png";
        EXPECT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
        printf("screenshot: %s\n", png.c_str());
    }

  private:
    bool Press(const char* keys) const {
        const std::string command =
            v_.env + "xdotool mousemove --window " + v_.id + " 5 5 key " + keys;
        return system(command.c_str()) == 0;
    }

    XvfbLiveView v_;
    std::string suffix_;
    std::string xwd_;
    Screenshot last_;
    Screenshot mark_;
    bool started_ = false;
};

bool Skipped() {
    return getenv(kChildMark) || !ToolsInstalled();
}

// Maintenance -> Network Detection: the interfaces and the graph, which the
// one-second tick rescales and labels.
void NetdaWalk(const char* language) {
    Walk w(language);
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.OpenFrame(kMaintenanceX, kMaintenanceY));
    ASSERT_TRUE(w.Click(kEntryX, EntryY(kNetdaRow), kPageArea)) << "no detection page";
    ASSERT_TRUE(w.Changed(RECT{kTabX + 84, kTabY + 500, kTabX + 714, kTabY + 528})) << "no tick";
    w.Keep("netda_walk");
    ASSERT_TRUE(w.Key("Escape", kPageArea)) << "Esc left the page";
}

// The interface list, and its second row's name cell (clear of the graph
// column, whose icon switches a curve); the first row is selected at first.
// The selected interface's name shows above the graph.
constexpr RECT kNicList{kTabX + 10, kTabY + 10, kTabX + 722, kTabY + 150};
constexpr RECT kSelectedNic{kTabX + 84, kTabY + 162, kTabX + 200, kTabY + 184};
constexpr int kSecondNicX = kTabX + 34, kSecondNicY = kTabY + 97;

// Home and End in the interface list, focused by a click: each moves the
// selection, and the page rebuilds the list inside the list's notice of it
// before the list scrolls the announced row into view. The page keeps
// working: Home selects the first row, End shows the list as the click
// left it, Esc still leaves the page and the program still runs.
void NetdaEndWalk(const char* language) {
    Walk w(language);
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.OpenFrame(kMaintenanceX, kMaintenanceY));
    ASSERT_TRUE(w.Click(kEntryX, EntryY(kNetdaRow), kPageArea)) << "no detection page";
    ASSERT_TRUE(w.Click(kSecondNicX, kSecondNicY, kNicList)) << "the click selected no row";
    w.Mark();
    ASSERT_TRUE(w.Key("Home", kNicList)) << "Home moved nothing";
    ASSERT_TRUE(w.ChangedSinceMark(kSelectedNic)) << "the page did not follow the selection";
    w.Keep("netda_end_walk_home");
    ASSERT_TRUE(w.KeyBack("End", kNicList)) << "End did not come back to the last row";
    w.Keep("netda_end_walk_end");
    ASSERT_TRUE(w.Key("Escape", kPageArea)) << "Esc left the page";
    EXPECT_TRUE(w.Alive()) << "the program ended";
}

TEST(NetdaEndXvfbEnglish, EndAndHomeInTheInterfaceListLeaveThePageWorking) {
    if (Skipped()) GTEST_SKIP();
    NetdaEndWalk("1");
}

TEST(NetdaEndXvfbChinese, EndAndHomeInTheInterfaceListLeaveThePageWorking) {
    if (Skipped()) GTEST_SKIP();
    NetdaEndWalk("2");
}

TEST(NetdaXvfbEnglish, MaintenanceOpensNetworkDetectionAndItsTickShowsTheRates) {
    if (Skipped()) GTEST_SKIP();
    NetdaWalk("1");
}

TEST(NetdaXvfbChinese, MaintenanceOpensNetworkDetectionAndItsTickShowsTheRates) {
    if (Skipped()) GTEST_SKIP();
    NetdaWalk("2");
}

// Maintenance -> Default: each restoration asks; No leaves the page.
void DefaultWalk(const char* language) {
    Walk w(language);
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.OpenFrame(kMaintenanceX, kMaintenanceY));
    ASSERT_TRUE(w.Click(kEntryX, EntryY(kDefaultRow), kPageArea)) << "no default page";
    w.Keep("defaultset_walk");
    w.Mark();
    const struct {
        int y;
        const char* name;
    } buttons[] = {{30, "def"}, {80, "fac"}, {130, "act"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        ASSERT_TRUE(w.Click(kTabX + 124, kTabY + b.y + 14, kBoxArea)) << "no question";
        w.Keep(std::string("defaultset_walk_") + b.name);
        ASSERT_TRUE(w.KeyBack("n", kBoxArea)) << "No left more than the page";
    }
}

TEST(DefaultsetXvfbEnglish, EachRestorationAsksAndNoLeavesThePage) {
    if (Skipped()) GTEST_SKIP();
    DefaultWalk("1");
}

TEST(DefaultsetXvfbChinese, EachRestorationAsksAndNoLeavesThePage) {
    if (Skipped()) GTEST_SKIP();
    DefaultWalk("2");
}

// Maintenance -> Configuration: import without a file, export without a
// device; each says so and Esc closes the box.
void ConfigurationWalk(const char* language) {
    Walk w(language);
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.OpenFrame(kMaintenanceX, kMaintenanceY));
    ASSERT_TRUE(w.Click(kEntryX, EntryY(kConfigRow), kPageArea)) << "no configuration page";
    w.Keep("configuration_walk");
    w.Mark();
    ASSERT_TRUE(w.Click(FootX(354), kFootY, kBoxArea)) << "import said nothing";
    w.Keep("configuration_walk_import");
    ASSERT_TRUE(w.KeyBack("Escape", kBoxArea));
    ASSERT_TRUE(w.Click(FootX(482), kFootY, kBoxArea)) << "export said nothing";
    w.Keep("configuration_walk_export");
    ASSERT_TRUE(w.KeyBack("Escape", kBoxArea));
}

TEST(ConfigurationXvfbEnglish, ImportAndExportTellWhatIsMissing) {
    if (Skipped()) GTEST_SKIP();
    ConfigurationWalk("1");
}

TEST(ConfigurationXvfbChinese, ImportAndExportTellWhatIsMissing) {
    if (Skipped()) GTEST_SKIP();
    ConfigurationWalk("2");
}

// Maintenance -> Upgrade: the local upgrade without a file, then the FTP
// tab's upgrade, which fails.
void UpgradeWalk(const char* language) {
    Walk w(language);
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.OpenFrame(kMaintenanceX, kMaintenanceY));
    ASSERT_TRUE(w.Click(kEntryX, EntryY(kUpgradeRow), kPageArea)) << "no upgrade page";
    w.Keep("upgrade_walk");
    w.Mark();
    ASSERT_TRUE(w.Click(FootX(482), kFootY, kBoxArea)) << "the upgrade said nothing";
    w.Keep("upgrade_walk_local");
    ASSERT_TRUE(w.KeyBack("Escape", kBoxArea));
    ASSERT_TRUE(w.Click(390, kPageArea.top + 20, kPageArea)) << "no FTP tab";
    w.Mark();
    ASSERT_TRUE(w.Click(FootX(482), kFootY, kBoxArea)) << "the FTP upgrade said nothing";
    w.Keep("upgrade_walk_ftp");
    ASSERT_TRUE(w.KeyBack("Escape", kBoxArea));
}

TEST(UpgradeXvfbEnglish, BothWaysToUpgradeTellWhyNothingStarts) {
    if (Skipped()) GTEST_SKIP();
    UpgradeWalk("1");
}

TEST(UpgradeXvfbChinese, BothWaysToUpgradeTellWhyNothingStarts) {
    if (Skipped()) GTEST_SKIP();
    UpgradeWalk("2");
}

// System -> RS-232 (the model has the port): a new speed goes to the
// recorder, which refuses it; a new use asks first and No leaves it unsaved.
void Rs232Walk(const char* language) {
    Walk w(language);
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.OpenFrame(kSystemX, kSystemY));
    ASSERT_TRUE(w.Click(kEntryX, EntryY(kRs232Row), kPageArea)) << "no RS-232 page";
    w.Keep("rs232set_walk");
    // A new speed asks nothing; the recorder refuses it.
    ASSERT_TRUE(w.Click(kComboX, ComboY(kSpeedRow), kPageArea)) << "the list did not drop";
    w.Keep("rs232set_walk_list");
    ASSERT_TRUE(w.Click(kComboX, ComboY(kSpeedRow) + kSecondItem, kPageArea)) << "no new speed";
    w.Mark();
    ASSERT_TRUE(w.Click(FootX(488), kFootY, kBoxArea)) << "the recorder said nothing";
    w.Keep("rs232set_walk_refused");
    ASSERT_TRUE(w.KeyBack("Escape", kBoxArea)) << "the box stayed";
    // A new use asks first; No leaves it unsaved.
    ASSERT_TRUE(w.Click(kComboX, ComboY(kUseRow), kPageArea)) << "the list did not drop";
    ASSERT_TRUE(w.Click(kComboX, ComboY(kUseRow) + kSecondItem, kPageArea)) << "no new use";
    w.Mark();
    ASSERT_TRUE(w.Click(FootX(488), kFootY, kBoxArea)) << "no question";
    w.Keep("rs232set_walk_question");
    ASSERT_TRUE(w.KeyBack("n", kBoxArea)) << "No left more than the page";
}

TEST(Rs232XvfbEnglish, TheRecorderRefusesANewSpeedAndANewUseAsksFirst) {
    if (Skipped()) GTEST_SKIP();
    Rs232Walk("1");
}

TEST(Rs232XvfbChinese, TheRecorderRefusesANewSpeedAndANewUseAsksFirst) {
    if (Skipped()) GTEST_SKIP();
    Rs232Walk("2");
}

// Nobody logged in: the main menu asks for a login; the login dialog's
// hidden corner opens the restore-default-password dialog, whose OK refuses
// the code (an empty one too) and whose Cancel leaves both dialogs. What is
// typed into the code field and its emptying are covered by the dialog's
// own tests.
constexpr RECT kLoginArea{282, 234, 742, 534};
constexpr int kCornerX = 292, kCornerY = 522;
constexpr RECT kRestoreArea{262, 234, 762, 534};
constexpr RECT kCodeArea{430, 352, 724, 382};
constexpr int kRestoreOkX = 459, kRestoreCancelX = 567, kRestoreButtonY = 502;

void DefaultpasswdWalk(const char* language) {
    Walk w(language, true);
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.OpenMainMenu(kLoginArea)) << "no login dialog";
    ASSERT_TRUE(w.DoubleClick(kCornerX, kCornerY, kRestoreArea)) << "no restore dialog";
    w.Keep("defaultpasswd_walk");
    w.Mark();
    ASSERT_TRUE(w.Click(kRestoreOkX, kRestoreButtonY, kBoxArea)) << "the code was not refused";
    w.Keep("defaultpasswd_walk_refused");
    ASSERT_TRUE(w.KeyBack("Escape", kCodeArea)) << "the box stayed";
    ASSERT_TRUE(w.Click(kRestoreCancelX, kRestoreButtonY, kRestoreArea)) << "Cancel left it open";
    w.Keep("defaultpasswd_walk_closed");
}

TEST(DefaultpasswdXvfbEnglish, TheLoginsCornerOpensItAndEveryCodeIsRefused) {
    if (Skipped()) GTEST_SKIP();
    DefaultpasswdWalk("1");
}

TEST(DefaultpasswdXvfbChinese, TheLoginsCornerOpensItAndEveryCodeIsRefused) {
    if (Skipped()) GTEST_SKIP();
    DefaultpasswdWalk("2");
}

} // namespace
