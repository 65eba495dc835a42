// The general settings page as the program's language switch, on a real
// window under Xvfb: the live view runs in a child of this test with the
// administrator logged in; the X server's pointer and keyboard open the main
// menu, the system frame and its general page, choose the other language
// and press Apply. Every menu closes and the live view shows Chinese
// (screenshots kept in <build>/test-artifacts/screens).
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/common/app_ids.h"
#include "app/core/login.h"
#include "app/core/start_guide.h"
#include "base/display_model.h"
#include "ov/preview.h"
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

constexpr const char* kChildTest = "DisplaysetXvfbChild.ShowsTheLiveView";
constexpr const char* kGuideChildTest = "DisplaysetXvfbChild.ShowsTheGuideWhenAsked";
constexpr const char* kChildMark = "OV_DISPLAYSET_XVFB_CHILD";
constexpr const char* kLanguageVar = "OV_DISPLAYSET_XVFB_LANGUAGE";
// The right click, and the menu's first row (Main Menu) right below it.
constexpr int kClickX = 300, kClickY = 200;
constexpr int kMainMenuX = kClickX + 90, kMainMenuY = kClickY + 22;
// The main menu's System button; the general page's area, its language
// field with its list, and its Apply and Exit buttons.
constexpr int kSystemX = 511, kSystemY = 440;
constexpr int kApplyX = 805, kApplyY = 692;
constexpr RECT kPageArea{272, 134, 872, 458};
constexpr RECT kListArea{452, 170, 872, 250};
constexpr RECT kLanguageField{452, 134, 872, 166};
constexpr RECT kExitButton{866, 677, 966, 707};
// The live view's "No video" text and the frame's column, where no menu is.
constexpr RECT kNoVideoText{440, 425, 590, 460};
constexpr RECT kColumn{40, 100, 240, 660};
// The start guide's Next, and the wizard's date page (centred) with its Next.
constexpr int kGuideNextX = 454, kGuideNextY = 502;
constexpr RECT kGuideArea{212, 234, 812, 534};
constexpr RECT kDatePageArea{172, 194, 852, 574};
constexpr int kDateNextX = 515, kDateNextY = 541;
// The network page after it (centred), its Cancel, and the question's box.
constexpr RECT kNetworkPageArea{172, 99, 852, 669};
constexpr int kNetworkCancelX = 620, kNetworkCancelY = 639;
constexpr RECT kQuestionArea{330, 320, 694, 450};
// The pointer stays drawn where it was last.
constexpr int kPointerPixels = 400;
constexpr int kTextPixels = 50;

class DisplaysetXvfbChild : public live_view_test::LiveViewTest {
  protected:
    void SetUp() override {
        if (!getenv(kChildMark)) GTEST_SKIP() << "started by DisplaysetXvfb";
        ASSERT_EQ(sim_set_language_id(1), 0);
        LiveViewTest::SetUp();
        // The real frames, not the fixture's counted ones.
        ov_test::WireAllServices();
    }
    void TearDown() override {
        if (getenv(kChildMark)) LiveViewTest::TearDown();
    }
};

// SIGUSR1 from the parent asks the child to show the start guide.
std::atomic<int> g_guide_requests{0};
void RequestGuide(int) {
    g_guide_requests.fetch_add(1);
}

// Run only as the child of the tests below: the live view with the
// administrator logged in, until ended.
TEST_F(DisplaysetXvfbChild, ShowsTheLiveView) {
    Create();
    set_display_login(MainDisplayIndex, 0, 1);
    xvfb_test::ReportToParent();
    ov_test::WaitFor([] { return false; }, xvfb_test::kChildLifeBound);
}

// The same, showing the start guide as a fresh start does on each SIGUSR1.
TEST_F(DisplaysetXvfbChild, ShowsTheGuideWhenAsked) {
    Create();
    set_display_login(MainDisplayIndex, 0, 1);
    set_start_guide_override(1);
    signal(SIGUSR1, RequestGuide);
    xvfb_test::ReportToParent();
    const HWND live = GetPreviewWindow(MainDisplayIndex);
    ov_test::WaitFor(
        [live] {
            if (g_guide_requests.exchange(0) > 0) PostMessage(live, kMsgStartGuide, 0, 0);
            return false;
        },
        xvfb_test::kChildLifeBound);
}

void Keep(const Screenshot& shot, const char* file) {
    ov_test::RgbImage image(shot.width, shot.height);
    image.pixels = shot.rgb;
    const std::string png = ov_test::ArtifactDir("screens") + "/" + file;
    ASSERT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
    printf("screenshot: %s\n", png.c_str());
}

TEST(DisplaysetXvfb, TheOtherLanguageAppliedClosesEveryMenuAndTheLiveViewShowsIt) {
    if (getenv(kChildMark)) GTEST_SKIP();
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    XvfbLiveView v;
    ASSERT_TRUE(v.Start(kChildTest, kChildMark, kLanguageVar, "1"));
    const std::string xwd = testing::TempDir() + "displayset.xwd";
    const auto key = [&](const char* name) {
        return system((v.env + "xdotool key " + name).c_str());
    };
    const auto differs = [&](const Screenshot& from, const RECT& area, Screenshot* shot) {
        return WaitForArea(v.env, v.id, xwd, from, area, false, kPointerPixels, shot);
    };
    Screenshot live, menu, mainMenu, page, exitFocused, fieldFocused, listOpen, listMoved, chosen,
        after;
    ASSERT_TRUE(Shoot(v.env, v.id, xwd, &live));
    ASSERT_EQ(v.Click(kClickX, kClickY, 3), 0);
    ASSERT_TRUE(differs(live, RECT{kClickX, kClickY, kClickX + 150, kClickY + 250}, &menu));
    ASSERT_EQ(v.Click(kMainMenuX, kMainMenuY, 1), 0);
    ASSERT_TRUE(
        differs(menu, RECT{kSystemX - 40, kSystemY - 40, kSystemX + 40, kSystemY}, &mainMenu));
    ASSERT_EQ(v.Click(kSystemX, kSystemY, 1), 0);
    ASSERT_TRUE(differs(mainMenu, kPageArea, &page)) << "no general settings page";
    Keep(page, "displayset_english.png");
    // The keys walk from the frame's column into the page (its Exit), down to
    // the language field, open its list and choose the language below.
    ASSERT_EQ(key("Right"), 0);
    ASSERT_TRUE(differs(page, kExitButton, &exitFocused));
    ASSERT_EQ(key("Down"), 0);
    ASSERT_TRUE(differs(exitFocused, kLanguageField, &fieldFocused));
    ASSERT_EQ(key("Return"), 0);
    ASSERT_TRUE(differs(fieldFocused, kListArea, &listOpen));
    ASSERT_EQ(key("Down"), 0);
    ASSERT_TRUE(differs(listOpen, kListArea, &listMoved));
    ASSERT_EQ(key("Return"), 0);
    ASSERT_TRUE(differs(listMoved, kListArea, &chosen));
    Keep(chosen, "displayset_chinese_chosen.png");
    ASSERT_EQ(v.Click(kApplyX, kApplyY, 1), 0);
    // The frame is gone from its column and the live view speaks Chinese.
    ASSERT_TRUE(WaitForArea(v.env, v.id, xwd, live, kColumn, true, kPointerPixels, &after))
        << "a menu stayed open";
    // The pointer is far from the text: a few pixels tell.
    ASSERT_TRUE(WaitForArea(v.env, v.id, xwd, live, kNoVideoText, false, kTextPixels, &after))
        << "the live view did not change its language";
    Keep(after, "displayset_chinese_live_view.png");
}

// The wizard from the guide on the real window: the guide's Next opens the
// date and time page, whose Next opens the network page; its Cancel, answered
// Yes, ends the wizard on the live view.
TEST(DisplaysetXvfb, TheGuideLeadsToTheDatePageWhoseNextOpensTheNetworkPage) {
    if (getenv(kChildMark)) GTEST_SKIP();
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    XvfbLiveView v;
    ASSERT_TRUE(v.Start(kGuideChildTest, kChildMark, kLanguageVar, "1"));
    const std::string xwd = testing::TempDir() + "wizard.xwd";
    const auto differs = [&](const Screenshot& from, const RECT& area, Screenshot* shot) {
        return WaitForArea(v.env, v.id, xwd, from, area, false, kPointerPixels, shot);
    };
    Screenshot live, guide, datePage, networkPage, asked, after;
    ASSERT_TRUE(Shoot(v.env, v.id, xwd, &live));
    ASSERT_EQ(kill(v.app.pid, SIGUSR1), 0);
    ASSERT_TRUE(differs(live, kGuideArea, &guide)) << "no start guide";
    ASSERT_EQ(v.Click(kGuideNextX, kGuideNextY, 1), 0);
    ASSERT_TRUE(differs(guide, kDatePageArea, &datePage)) << "no date page";
    Keep(datePage, "wizard_date_page.png");
    ASSERT_EQ(v.Click(kDateNextX, kDateNextY, 1), 0);
    ASSERT_TRUE(differs(datePage, kNetworkPageArea, &networkPage)) << "no network page";
    ASSERT_EQ(v.Click(kNetworkCancelX, kNetworkCancelY, 1), 0);
    ASSERT_TRUE(differs(networkPage, kQuestionArea, &asked)) << "no question";
    ASSERT_EQ(system((v.env + "xdotool key Return").c_str()), 0);
    ASSERT_TRUE(WaitForArea(v.env, v.id, xwd, live, kNetworkPageArea, true, kPointerPixels, &after))
        << "the wizard did not end on the live view";
    Keep(after, "wizard_ended.png");
}

} // namespace
