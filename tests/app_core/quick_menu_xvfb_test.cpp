// The quick menu on a real window under Xvfb: the live view runs in a child
// of this test with the administrator logged in; the X server's pointer
// clicks the pane, the bar comes up over it, its record button brings the
// recorder's box, and Enter closes the box and gives the bar back (the
// screenshots are kept in <build>/test-artifacts/screens).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/login.h"
#include "live_view_fixture.h"
#include "live_view_xvfb.h"
#include "support/golden.h"
#include "support/image_files.h"

namespace {

using namespace live_view_xvfb;

constexpr const char* kChildTest = "QuickMenuXvfbChild.ShowsTheLiveView";
constexpr const char* kChildMark = "OV_QUICKMENU_XVFB_CHILD";
constexpr const char* kLanguageVar = "OV_QUICKMENU_XVFB_LANGUAGE";
constexpr int kPaneX = 500, kPaneY = 400;
// The bar centred at the top of the one pane, and its record button.
constexpr RECT kBar{284, 0, 740, 44};
constexpr int kRecordX = 316, kRecordY = 22;
// The middle of the screen, where the box opens.
constexpr RECT kBoxArea{300, 330, 724, 440};

class QuickMenuXvfbChild : public live_view_test::LiveViewTest {
  protected:
    void SetUp() override {
        if (!getenv(kChildMark)) GTEST_SKIP() << "started by QuickMenuXvfb";
        const char* language = getenv(kLanguageVar);
        ASSERT_EQ(sim_set_language_id(language ? atoi(language) : 1), 0);
        LiveViewTest::SetUp();
    }
    void TearDown() override {
        if (getenv(kChildMark)) LiveViewTest::TearDown();
    }
};

// Run only as the child of the test below: the live view until ended.
TEST_F(QuickMenuXvfbChild, ShowsTheLiveView) {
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
    printf("quick menu: %s\n", png.c_str());
}

TEST(QuickMenuXvfb, AClickOnThePaneThenRecordShowsTheBoxAndEnterClosesIt) {
    if (getenv(kChildMark)) GTEST_SKIP();
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    XvfbLiveView v;
    ASSERT_TRUE(v.Start(kChildTest, kChildMark, kLanguageVar, "1"));
    const std::string xwd = testing::TempDir() + "quick_menu.xwd";
    Screenshot live, bar, box, after;
    ASSERT_TRUE(Shoot(v.env, v.id, xwd, &live));
    ASSERT_EQ(v.Click(kPaneX, kPaneY, 1), 0);
    const bool barShown = WaitForArea(v.env, v.id, xwd, live, kBar, false, 4000, &bar);
    Keep(bar, "quick_menu_bar.png");
    ASSERT_TRUE(barShown) << "no quick menu over the pane";
    ASSERT_EQ(v.Click(kRecordX, kRecordY, 1), 0);
    const bool boxShown = WaitForArea(v.env, v.id, xwd, bar, kBoxArea, false, 4000, &box);
    Keep(box, "quick_menu_record_box.png");
    ASSERT_TRUE(boxShown) << "no box after record";
    // The bar is hidden while the box is up.
    EXPECT_GT(Changed(bar, box, kBar.left + 60, kBar.top, kBar.right, kBar.bottom), 4000);
    ASSERT_EQ(system((v.env + "xdotool key Return").c_str()), 0);
    // The box goes and the bar is back where it was (the pointer over the
    // record button draws it lit).
    EXPECT_TRUE(WaitForArea(v.env, v.id, xwd, live, kBoxArea, true, 0, &after)) << "the box stayed";
    EXPECT_LT(Changed(bar, after, kBar.left + 60, kBar.top, kBar.right, kBar.bottom), 400);
    Keep(after, "quick_menu_after_box.png");
}

} // namespace
