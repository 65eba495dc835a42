// The right-click menu on a real window under Xvfb: the live view runs in a
// child of this test, the X server's pointer right-clicks it, and the
// screenshot shows the menu in English and in Chinese (kept in
// <build>/test-artifacts/screens), also across a language change made while
// it runs; a row whose window is not offered yet opens
// its stand-in, which Esc closes.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/language_change.h"
#include "host/xvfb_support.h"
#include "live_view_xvfb.h"
#include "live_view_fixture.h"
#include "ov/popupmenu.h"
#include "ov/resource.h"
#include "sim/device.h"
#include "support/golden.h"
#include "support/image_files.h"

namespace {

using namespace xvfb_test;
using namespace live_view_xvfb;

constexpr const char* kChildTest = "RightMenuXvfbChild.ShowsTheLiveView";
constexpr const char* kChildMark = "OV_RIGHTMENU_XVFB_CHILD";
constexpr const char* kLanguageVar = "OV_RIGHTMENU_XVFB_LANGUAGE";
constexpr int kClickX = 300, kClickY = 200;
// The "Output Mode" row, the menu's last, below the pointer that opened it.
constexpr int kOutputModeRowX = kClickX + 100, kOutputModeRowY = kClickY + 342;
// The output-mode stand-in's place (its layout rectangle).
constexpr int kStandInLeft = 262, kStandInTop = 234, kStandInRight = 762, kStandInBottom = 534;

// The live view of a recorder set to the language the parent asks for (the
// Chinese fonts load only when the recorder starts in Chinese).
class RightMenuXvfbChild : public live_view_test::LiveViewTest {
  protected:
    void SetUp() override {
        if (!getenv(kChildMark)) GTEST_SKIP() << "started by RightMenuXvfb";
        const char* language = getenv(kLanguageVar);
        ASSERT_EQ(sim_set_language_id(language ? atoi(language) : 1), 0);
        LiveViewTest::SetUp();
    }
    void TearDown() override {
        if (getenv(kChildMark)) LiveViewTest::TearDown();
    }
};

// SIGUSR1 from the parent asks the child to change the language.
std::atomic<int> g_language_requests{0};
void RequestLanguageChange(int) {
    g_language_requests.fetch_add(1);
}

// Run only as the child of the tests below: shows the live view until ended,
// switching between English and Chinese on each SIGUSR1 ("switched 1" when
// the change succeeded).
TEST_F(RightMenuXvfbChild, ShowsTheLiveView) {
    Create();
    signal(SIGUSR1, RequestLanguageChange);
    xvfb_test::ReportToParent();
    // Runs until ended by the parent.
    ov_test::WaitFor(
        [] {
            if (g_language_requests.exchange(0) > 0) {
                printf("switched %d\n", change_language(SystemInfo.language == 2 ? 1 : 2));
                fflush(stdout);
            }
            return false;
        },
        xvfb_test::kChildLifeBound);
}

TEST(RightMenuXvfb, ARightClickWithTheHostsPointerShowsTheMenuInBothLanguages) {
    if (getenv(kChildMark)) GTEST_SKIP();
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    struct Shot {
        const char* language;
        const char* file;
    } const shots[] = {{"1", "right_menu_english.png"}, {"2", "right_menu_chinese.png"}};
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.file);
        XvfbLiveView v;
        ASSERT_TRUE(v.Start(kChildTest, kChildMark, kLanguageVar, s.language));
        const std::string& env = v.env;
        const std::string& id = v.id;
        const std::string xwd = testing::TempDir() + "right_menu.xwd";
        Screenshot before, after;
        ASSERT_TRUE(Shoot(env, id, xwd, &before));
        ASSERT_EQ(v.Click(kClickX, kClickY, 3), 0);
        // The menu opens right of and below the pointer.
        int changed = 0;
        ov_test::WaitFor([&] {
            if (Shoot(env, id, xwd, &after))
                changed = Changed(before, after, kClickX, kClickY, kClickX + 150, kClickY + 250);
            return changed > 2000;
        });
        ov_test::RgbImage image(after.width, after.height);
        image.pixels = after.rgb;
        const std::string png = ov_test::ArtifactDir("screens") + "/" + s.file;
        ASSERT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
        printf("right-click menu: %s\n", png.c_str());
        EXPECT_GT(changed, 2000) << "no menu at the pointer in " << png;
    }
}

TEST(RightMenuXvfb, AnUnbuiltRowOpensItsStandInAndEscClosesIt) {
    if (getenv(kChildMark)) GTEST_SKIP();
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    XvfbLiveView v;
    ASSERT_TRUE(v.Start(kChildTest, kChildMark, kLanguageVar, "1"));
    const std::string& env = v.env;
    const std::string& id = v.id;
    const std::string xwd = testing::TempDir() + "stand_in.xwd";
    Screenshot live, menu, standIn, after;
    ASSERT_TRUE(Shoot(env, id, xwd, &live));
    ASSERT_EQ(v.Click(kClickX, kClickY, 3), 0);
    const RECT menuArea{kClickX, kClickY, kClickX + 150, kClickY + 250};
    ASSERT_TRUE(WaitForArea(env, id, xwd, live, menuArea, false, 2000, &menu)) << "no menu";
    ASSERT_EQ(v.Click(kOutputModeRowX, kOutputModeRowY, 1), 0);
    // The stand-in covers its rectangle; the screen around it shows the live
    // view again (the menu is gone).
    const RECT inside{kStandInLeft + 4, kStandInTop + 4, kStandInRight - 4, kStandInBottom - 4};
    const bool opened = WaitForArea(env, id, xwd, live, inside, false, 20000, &standIn);
    ov_test::RgbImage image(standIn.width, standIn.height);
    image.pixels = standIn.rgb;
    const std::string png = ov_test::ArtifactDir("screens") + "/stand_in_output_mode.png";
    ASSERT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
    printf("stand-in: %s\n", png.c_str());
    EXPECT_TRUE(opened) << "no stand-in in " << png;
    EXPECT_EQ(Changed(live, standIn, kClickX, kClickY, kClickX + 150, kStandInTop - 4), 0) << png;
    // Esc closes it: the live view shows through again.
    ASSERT_EQ(system((env + "xdotool key Escape").c_str()), 0);
    EXPECT_TRUE(WaitForArea(env, id, xwd, live, inside, true, 0, &after)) << "the stand-in stayed";
}

// The round trip on the real window: English, Chinese, English again, each
// with its right-click menu shown (screenshots kept among the screens).
TEST(RightMenuXvfb, TheLanguageChangesBothWaysOnTheRealWindow) {
    if (getenv(kChildMark)) GTEST_SKIP();
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    XvfbLiveView v;
    ASSERT_TRUE(v.Start(kChildTest, kChildMark, kLanguageVar, "1"));
    const std::string xwd = testing::TempDir() + "language.xwd";
    Screenshot live;
    ASSERT_TRUE(Shoot(v.env, v.id, xwd, &live));
    const RECT menuArea{kClickX, kClickY, kClickX + 220, kClickY + 366};
    // The pointer stays drawn at the click.
    constexpr int kPointerPixels = 400;
    const char* const files[] = {"language_english.png", "language_chinese.png",
                                 "language_english_again.png"};
    Screenshot menus[3];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(files[i]);
        if (i > 0) {
            // The menu closes, then the child changes the language.
            ASSERT_EQ(system((v.env + "xdotool key Escape").c_str()), 0);
            Screenshot closed;
            ASSERT_TRUE(
                WaitForArea(v.env, v.id, xwd, live, menuArea, true, kPointerPixels, &closed));
            ASSERT_EQ(kill(v.app.pid, SIGUSR1), 0);
            std::string line;
            for (int n = 0; n < 100 && line.rfind("switched", 0) != 0; ++n)
                line = ReadLine(v.app.out, 15000);
            ASSERT_EQ(line, "switched 1");
        }
        ASSERT_EQ(v.Click(kClickX, kClickY, 3), 0);
        const bool shown = WaitForArea(v.env, v.id, xwd, live, menuArea, false, 2000, &menus[i]);
        ov_test::RgbImage image(menus[i].width, menus[i].height);
        image.pixels = menus[i].rgb;
        const std::string png = ov_test::ArtifactDir("screens") + "/" + files[i];
        ASSERT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
        printf("language round trip: %s\n", png.c_str());
        ASSERT_TRUE(shown) << "no menu in " << png;
    }
    const auto changed = [&](const Screenshot& a, const Screenshot& b) {
        return Changed(a, b, menuArea.left, menuArea.top, menuArea.right, menuArea.bottom);
    };
    EXPECT_GT(changed(menus[0], menus[1]), 500) << "the captions did not change";
    EXPECT_EQ(changed(menus[0], menus[2]), 0) << "English again is not the English menu";
}

} // namespace
