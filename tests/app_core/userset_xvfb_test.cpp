// The user page on a real window under Xvfb: the live view runs in a child
// of this test with the administrator logged in; the X server's pointer
// opens the main menu, the system frame and its user page, then the
// administrator's modify dialog from its list cell, and the dialog's Cancel
// closes it with the page as it was (screenshots kept in
// <build>/test-artifacts/screens).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/login.h"
#include "base/display_model.h"
#include "host/xvfb_support.h"
#include "live_view_fixture.h"
#include "live_view_xvfb.h"
#include "sim/device.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "support/wiring.h"

namespace {

using namespace xvfb_test;
using namespace live_view_xvfb;

constexpr const char* kChildTest = "UsersetXvfbChild.ShowsTheLiveView";
constexpr const char* kChildMark = "OV_USERSET_XVFB_CHILD";
constexpr const char* kLanguageVar = "OV_USERSET_XVFB_LANGUAGE";
// The right click, and the menu's first row (Main Menu) right below it.
constexpr int kClickX = 300, kClickY = 200;
constexpr int kMainMenuX = kClickX + 90, kMainMenuY = kClickY + 22;
// The main menu's System button, the frame's user entry, the user page's
// list, the administrator's modify cell, the modify dialog (centred) and
// its Cancel.
constexpr int kSystemX = 511, kSystemY = 440;
constexpr int kUserEntryX = 142, kUserEntryY = 429;
constexpr RECT kListArea{272, 134, 972, 240};
constexpr int kModifyX = 860, kModifyY = 183;
constexpr RECT kDialogArea{232, 144, 792, 624};
// The dialog's place below the list's first row: the page's empty list and
// background again once the dialog is gone.
constexpr RECT kBelowFirstRow{232, 210, 792, 624};
constexpr int kCancelX = 724, kCancelY = 592;
// The pointer stays drawn where it was last.
constexpr int kPointerPixels = 400;
// What of the dialog's place changes at least when the dialog goes.
constexpr int kDialogPixels = 20000;

class UsersetXvfbChild : public live_view_test::LiveViewTest {
  protected:
    void SetUp() override {
        if (!getenv(kChildMark)) GTEST_SKIP() << "started by UsersetXvfb";
        ASSERT_EQ(sim_set_language_id(1), 0);
        LiveViewTest::SetUp();
        // The real frames, not the fixture's counted ones.
        ov_test::WireAllServices();
    }
    void TearDown() override {
        if (getenv(kChildMark)) LiveViewTest::TearDown();
    }
};

// Run only as the child of the test below: the live view with the
// administrator logged in, until ended.
TEST_F(UsersetXvfbChild, ShowsTheLiveView) {
    Create();
    set_display_login(MainDisplayIndex, 0, 1);
    xvfb_test::ReportToParent();
    ov_test::WaitFor([] { return false; }, xvfb_test::kChildLifeBound);
}

void Keep(const Screenshot& shot, const char* file) {
    ov_test::RgbImage image(shot.width, shot.height);
    image.pixels = shot.rgb;
    const std::string png = ov_test::ArtifactDir("screens") + "/" + file;
    ASSERT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
    printf("screenshot: %s\n", png.c_str());
}

TEST(UsersetXvfb, TheAdministratorsModifyDialogOpensFromTheListAndCancelCloses) {
    if (getenv(kChildMark)) GTEST_SKIP();
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    XvfbLiveView v;
    ASSERT_TRUE(v.Start(kChildTest, kChildMark, kLanguageVar, "1"));
    const std::string xwd = testing::TempDir() + "userset.xwd";
    const auto differs = [&](const Screenshot& from, const RECT& area, Screenshot* shot) {
        return WaitForArea(v.env, v.id, xwd, from, area, false, kPointerPixels, shot);
    };
    Screenshot live, menu, mainMenu, general, page, dialog, after;
    ASSERT_TRUE(Shoot(v.env, v.id, xwd, &live));
    ASSERT_EQ(v.Click(kClickX, kClickY, 3), 0);
    ASSERT_TRUE(differs(live, RECT{kClickX, kClickY, kClickX + 150, kClickY + 250}, &menu));
    ASSERT_EQ(v.Click(kMainMenuX, kMainMenuY, 1), 0);
    ASSERT_TRUE(
        differs(menu, RECT{kSystemX - 40, kSystemY - 40, kSystemX + 40, kSystemY}, &mainMenu));
    ASSERT_EQ(v.Click(kSystemX, kSystemY, 1), 0);
    ASSERT_TRUE(differs(mainMenu, kListArea, &general)) << "no system frame";
    ASSERT_EQ(v.Click(kUserEntryX, kUserEntryY, 1), 0);
    ASSERT_TRUE(differs(general, kListArea, &page)) << "no user page";
    Keep(page, "userset_page.png");
    ASSERT_EQ(v.Click(kModifyX, kModifyY, 1), 0);
    ASSERT_TRUE(differs(page, kDialogArea, &dialog)) << "no modify dialog";
    Keep(dialog, "userset_modify_dialog.png");
    ASSERT_EQ(v.Click(kCancelX, kCancelY, 1), 0);
    const bool gone =
        WaitForArea(v.env, v.id, xwd, dialog, kBelowFirstRow, false, kDialogPixels, &after);
    Keep(after, "userset_modify_cancelled.png");
    EXPECT_TRUE(gone) << "the dialog stayed";
}

} // namespace
