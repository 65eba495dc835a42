// The picture search on a real window under Xvfb, walked as a user walks
// it: the live view runs in a child of this test with the administrator
// logged in; the main menu's Export, the frame's Picture entry and the
// page's Search start a picture search, which the recorder cannot start:
// the box that says so comes at once, and its OK gives the page back. The
// screenshots are kept in <build>/test-artifacts/screens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/login.h"
#include "base/display_model.h"
#include "sim/device.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "support/wiring.h"
#include "tests/app_core/live_view_fixture.h"
#include "tests/app_core/live_view_xvfb.h"

namespace {

using namespace live_view_xvfb;

constexpr const char* kChildTest = "PicResultXvfbChild.ShowsTheLiveView";
constexpr const char* kChildMark = "OV_PICRESULT_XVFB_CHILD";
constexpr const char* kLanguageVar = "OV_PICRESULT_XVFB_LANGUAGE";
// The right click and the menu's first row (Main Menu) below it; the main
// menu's Export; the frame's Picture entry and its page; the page's Search.
constexpr int kClickX = 300, kClickY = 200;
constexpr int kMainMenuX = kClickX + 90, kMainMenuY = kClickY + 22;
constexpr int kExportX = 359, kExportY = 296;
constexpr int kPictureX = 142, kPictureY = 215;
constexpr RECT kPageArea{260, 90, 980, 700};
constexpr int kSearchX = 800, kSearchY = 690;
constexpr RECT kChannelBoxes{260, 90, 980, 290};
// The box over the page and its OK.
constexpr RECT kMiddle{312, 284, 712, 484};
constexpr int kBoxOkX = 512, kBoxOkY = 423;
// The pointer stays drawn where it was last.
constexpr int kPointerPixels = 400;

class PicResultXvfbChild : public live_view_test::LiveViewTest {
  protected:
    void SetUp() override {
        if (!getenv(kChildMark)) GTEST_SKIP() << "started by PicResultXvfb";
        ASSERT_EQ(sim_set_language_id(1), 0);
        LiveViewTest::SetUp();
        // The real menus and pages, not the fixture's counted ones.
        ov_test::WireAllServices();
    }
    void TearDown() override {
        if (getenv(kChildMark)) LiveViewTest::TearDown();
    }
};

// Run only as the child of the test below: the live view with the
// administrator logged in, until ended.
TEST_F(PicResultXvfbChild, ShowsTheLiveView) {
    Create();
    set_display_login(MainDisplayIndex, 0, 1);
    xvfb_test::ReportToParent();
    ov_test::WaitFor([] { return false; }, xvfb_test::kChildLifeBound);
}

void Keep(const Screenshot& shot, const char* file) {
    ov_test::RgbImage image(shot.width, shot.height);
    image.pixels = shot.rgb;
    const std::string png = ov_test::ArtifactDir("screens") + "/" + file;
    EXPECT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image))) << png;
    printf("picture results walk: %s\n", png.c_str());
}

TEST(PicResultXvfb, ASearchTheRecorderCannotStartSaysSoAndGivesThePageBack) {
    if (getenv(kChildMark)) GTEST_SKIP();
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    XvfbLiveView v;
    ASSERT_TRUE(v.Start(kChildTest, kChildMark, kLanguageVar, "1"));
    const std::string xwd = testing::TempDir() + "picresult_" + std::to_string(getpid()) + ".xwd";
    // Clicks (x, y), then waits until area differs from the last shot by
    // more than limit pixels; the new shot becomes the last one, kept in file.
    Screenshot last;
    ASSERT_TRUE(Shoot(v.env, v.id, xwd, &last));
    const auto step = [&](int x, int y, int button, const RECT& area, int limit, const char* file) {
        Screenshot shot;
        if (v.Click(x, y, button) != 0) return testing::AssertionFailure() << "no click";
        const bool changed = WaitForArea(v.env, v.id, xwd, last, area, false, limit, &shot);
        Keep(shot, file);
        if (!changed) return testing::AssertionFailure() << "nothing changed";
        last = shot;
        return testing::AssertionSuccess();
    };
    const RECT menuArea{kClickX, kClickY, kClickX + 150, kClickY + 250};
    ASSERT_TRUE(step(kClickX, kClickY, 3, menuArea, kPointerPixels, "picresult_walk_menu.png"));
    ASSERT_TRUE(step(kMainMenuX, kMainMenuY, 1, RECT{112, 174, 912, 594}, kPointerPixels,
                     "picresult_walk_main_menu.png"));
    ASSERT_TRUE(step(kExportX, kExportY, 1, kPageArea, kPointerPixels, "picresult_walk_export.png"))
        << "no export frame";
    ASSERT_TRUE(
        step(kPictureX, kPictureY, 1, kPageArea, kPointerPixels, "picresult_walk_picture_page.png"))
        << "no picture search page";
    const Screenshot page = last;
    ASSERT_TRUE(step(kSearchX, kSearchY, 1, kMiddle, kPointerPixels, "picresult_walk_refused.png"))
        << "no box";
    ASSERT_TRUE(step(kBoxOkX, kBoxOkY, 1, kMiddle, kPointerPixels, "picresult_walk_closed.png"))
        << "the box stayed";
    // The picture search page again, once drawn whole: its channel boxes.
    Screenshot back;
    const bool same =
        WaitForArea(v.env, v.id, xwd, page, kChannelBoxes, true, kPointerPixels, &back);
    Keep(back, "picresult_walk_back.png");
    EXPECT_TRUE(same) << "the picture search page is not back";
}

} // namespace
