// The playback screen on a real window under Xvfb, walked as a user walks
// it: the live view runs in a child of this test with the administrator
// logged in; Ctrl+P opens playback (which starts at once and says that it
// fails; Enter closes the box), a channel is ticked in the side bar, Play
// and Next day each end in the recorder's refusal while the calendar moves
// to the next day, the mode
// menu switches the side bar's page, and Esc gives the live view back. The
// screenshots are kept in <build>/test-artifacts/screens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/login.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "support/wiring.h"
#include "tests/app_core/live_view_fixture.h"
#include "tests/app_core/live_view_xvfb.h"

namespace {

using namespace live_view_xvfb;

constexpr const char* kChildTest = "PlaybackXvfbChild.ShowsTheLiveView";
constexpr const char* kChildMark = "OV_PLAYBACK_XVFB_CHILD";
constexpr const char* kLanguageVar = "OV_PLAYBACK_XVFB_LANGUAGE";
// Places of the playback screen's layout: the middle where a box opens,
// the side bar's channel page and calendar, a channel's check box, the
// transport's Play and Next, and the mode button.
constexpr RECT kBoxArea{300, 330, 724, 440};
constexpr RECT kSideBar{780, 42, 1024, 360};
constexpr RECT kCalendar{780, 400, 1024, 600};
// The top bar and the screen right of the pointer's places.
constexpr RECT kTopBar{200, 0, 1024, 40};
constexpr RECT kRightOfPointer{200, 0, 1024, 768};
constexpr int kChannel3X = 790, kChannel3Y = 172;
constexpr int kPlayX = 484, kPlayY = 741;
constexpr int kNextX = 700, kNextY = 741;
constexpr int kModeX = 90, kModeY = 22;

class PlaybackXvfbChild : public live_view_test::LiveViewTest {
  protected:
    void SetUp() override {
        if (!getenv(kChildMark)) GTEST_SKIP() << "started by PlaybackXvfb";
        const char* language = getenv(kLanguageVar);
        ASSERT_EQ(sim_set_language_id(language ? atoi(language) : 1), 0);
        LiveViewTest::SetUp();
        // The real playback screen, not the live view suites' stand-ins.
        ov_test::WireAllServices();
    }
    void TearDown() override {
        if (getenv(kChildMark)) LiveViewTest::TearDown();
    }
};

// Run only as the child of the test below: the live view until ended.
TEST_F(PlaybackXvfbChild, ShowsTheLiveView) {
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
    printf("playback walk: %s\n", png.c_str());
}

// Pixels of the area that are not black: the playback screen's video is
// black where a box over it is not.
int NotBlack(const Screenshot& shot, const RECT& area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            n += (shot.rgb[y * shot.width + x] & 0xFFFFFF) != 0;
    return n;
}

class PlaybackWalk {
  public:
    explicit PlaybackWalk(XvfbLiveView& v)
        : v_(v), xwd_(testing::TempDir() + "playback_" + std::to_string(getpid()) + ".xwd") {}
    bool Shot(Screenshot* shot) const { return Shoot(v_.env, v_.id, xwd_, shot); }
    int Keys(const std::string& names) const {
        return system((v_.env + "xdotool key --delay 150 " + names).c_str());
    }
    bool Changes(const Screenshot& reference, const RECT& area, int limit, Screenshot* shot) const {
        return WaitForArea(v_.env, v_.id, xwd_, reference, area, false, limit, shot);
    }
    bool Settles(const Screenshot& reference, const RECT& area, int limit, Screenshot* shot) const {
        return WaitForArea(v_.env, v_.id, xwd_, reference, area, true, limit, shot);
    }
    // Waits until a box covers the middle of the playback screen (shown) or
    // the screen's black video is there again (not shown).
    bool Box(bool shown, Screenshot* shot) const {
        return ov_test::WaitFor([&] {
            if (!Shot(shot)) return false;
            const int n = NotBlack(*shot, kBoxArea);
            return shown ? n > 4000 : n < 100;
        });
    }
    // A click that ends in the recorder's refusal: the box shows, Enter
    // closes it and the screen stays.
    testing::AssertionResult Refused(int x, int y, const char* file, Screenshot* after) const {
        Screenshot box;
        if (v_.Click(x, y, 1) != 0) return testing::AssertionFailure() << "no click";
        const bool shown = Box(true, &box);
        Keep(box, file);
        if (!shown) return testing::AssertionFailure() << "no box after the click";
        if (Keys("Return") != 0) return testing::AssertionFailure() << "no Enter";
        if (!Box(false, after)) return testing::AssertionFailure() << "the box stayed";
        return testing::AssertionSuccess();
    }

  private:
    XvfbLiveView& v_;
    std::string xwd_;
};

TEST(PlaybackXvfb, AWalkThroughPlaybackEndsBackInTheLiveView) {
    if (getenv(kChildMark)) GTEST_SKIP();
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    XvfbLiveView v;
    ASSERT_TRUE(v.Start(kChildTest, kChildMark, kLanguageVar, "1"));
    const PlaybackWalk walk(v);
    Screenshot live, opened, screen, played, stepped, switched, back;
    ASSERT_TRUE(walk.Shot(&live));

    // Ctrl+P: the screen opens and its start fails at once; Enter closes
    // the box and the screen stays.
    ASSERT_EQ(walk.Keys("ctrl+p"), 0);
    const bool failed = walk.Changes(live, kTopBar, 2000, &opened) && walk.Box(true, &opened);
    Keep(opened, "playback_walk_opened.png");
    ASSERT_TRUE(failed) << "no refusal after Ctrl+P";
    ASSERT_EQ(walk.Keys("Return"), 0);
    const bool closed = walk.Box(false, &screen);
    Keep(screen, "playback_walk_screen.png");
    ASSERT_TRUE(closed) << "the box stayed, or the screen closed with it";

    // A channel ticked, then Play and the next day, each refused.
    ASSERT_EQ(v.Click(kChannel3X, kChannel3Y, 1), 0);
    ASSERT_TRUE(walk.Refused(kPlayX, kPlayY, "playback_walk_play.png", &played));
    ASSERT_TRUE(walk.Refused(kNextX, kNextY, "playback_walk_next_day.png", &stepped));
    EXPECT_GT(
        Changed(played, stepped, kCalendar.left, kCalendar.top, kCalendar.right, kCalendar.bottom),
        100)
        << "the calendar stayed on its day";

    // The mode menu: a later mode shows another side-bar page.
    ASSERT_EQ(v.Click(kModeX, kModeY, 1), 0);
    ASSERT_EQ(walk.Keys("Down Down Return"), 0);
    const bool pageChanged = walk.Changes(stepped, kSideBar, 4000, &switched);
    Keep(switched, "playback_walk_mode.png");
    EXPECT_TRUE(pageChanged) << "the side bar kept its page";

    // Esc: the live view again.
    ASSERT_EQ(walk.Keys("Escape"), 0);
    const bool home = walk.Settles(live, kRightOfPointer, 200, &back);
    Keep(back, "playback_walk_back.png");
    EXPECT_TRUE(home) << "the playback screen stayed";
}

} // namespace
