// The start-up wizard on a real window under Xvfb: the live view runs in a
// child of this test with the administrator logged in, on a recorder whose
// capability bits the walk asks for, and shows the start guide when the
// parent asks. The X server's pointer and keyboard walk the guide into the
// wizard and through its pages, making an edit where a page takes one and
// answering what the simulated recorder says, to Finish or Cancel on the
// live view; screenshots of each page are kept in
// <build>/test-artifacts/screens, in English and in Chinese.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/common/app_ids.h"
#include "app/core/login.h"
#include "app/core/start_guide.h"
#include "app_core/live_view_fixture.h"
#include "app_core/live_view_xvfb.h"
#include "base/display_model.h"
#include "host/xvfb_support.h"
#include "ov/preview.h"
#include "sim/device.h"
#include "sim/network.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "support/wiring.h"

namespace {

using namespace xvfb_test;
using namespace live_view_xvfb;

constexpr const char* kChildTest = "WizardXvfbChild.ShowsTheGuideWhenAsked";
constexpr const char* kChildMark = "OV_WIZARD_XVFB_CHILD";
constexpr const char* kLanguageVar = "OV_WIZARD_XVFB_LANGUAGE";
constexpr const char* kBitsVar = "OV_WIZARD_XVFB_NET_BITS";
// The pointer stays drawn where it was last.
constexpr int kPointerPixels = 400;
// The start guide and its Next.
constexpr RECT kGuideArea{212, 234, 812, 534};
constexpr int kGuideNextX = 454, kGuideNextY = 502;

// A wizard page, centred on the screen: its size, and where its buttons'
// centres are (every page's Next stands in the middle of its band, 34
// above its bottom edge; Previous and Cancel beside it).
struct page_place {
    int w, h;
    RECT Area() const { return RECT{(1024 - w) / 2, (768 - h) / 2, (1024 + w) / 2, (768 + h) / 2}; }
    int Left() const { return (1024 - w) / 2; }
    int Top() const { return (768 - h) / 2; }
    int ButtonY() const { return Top() + h - 30; }
    // A point of the client area (the caption bar is 34 high).
    int X(int clientX) const { return Left() + 1 + clientX; }
    int Y(int clientY) const { return Top() + 34 + clientY; }
};
constexpr int kNextX = 515, kPreviousX = 410, kCancelX = 620;
constexpr page_place kDate{680, 380};
constexpr page_place kWan{680, 500};
constexpr page_place kWifi{680, 380};
constexpr page_place kNetwork{680, 570};
constexpr page_place kPlatform{960, 660};
constexpr page_place kDiskMode{680, 260};
constexpr page_place kDisk{780, 440};
constexpr page_place kCamera{960, 480};
constexpr page_place kRecord{760, 260};
// The encoding-ID dialog over the platform page.
constexpr page_place kEncodingId{600, 200};
// How long a changed area may take to come to rest (a caret's blink may
// keep it from resting; the walk goes on then).
constexpr std::chrono::seconds kRestBound{5};
// A message box, centred: most of its place.
constexpr RECT kBoxArea{330, 320, 694, 450};

class WizardXvfbChild : public live_view_test::LiveViewTest {
  protected:
    void SetUp() override {
        if (!getenv(kChildMark)) GTEST_SKIP() << "started by a WizardXvfb suite";
        const char* language = getenv(kLanguageVar);
        ASSERT_EQ(sim_set_language_id(language ? atoi(language) : 1), 0);
        LiveViewTest::SetUp();
        // The real frames and pages, not the fixture's counted ones.
        ov_test::WireAllServices();
        ability_ = *g_dev_ability;
        if (const char* bits = getenv(kBitsVar))
            ability_.net_features |= static_cast<uint32_t>(strtoul(bits, nullptr, 16));
        g_dev_ability = &ability_;
    }
    void TearDown() override {
        if (getenv(kChildMark)) LiveViewTest::TearDown();
    }
    dev_ability ability_{};
};

// SIGUSR1 from the parent asks the child to show the start guide.
std::atomic<int> g_guide_requests{0};
void RequestGuide(int) {
    g_guide_requests.fetch_add(1);
}

// Run only as the child of the suites below: the live view with the
// administrator logged in, showing the start guide as a fresh start does on
// each SIGUSR1, until ended.
TEST_F(WizardXvfbChild, ShowsTheGuideWhenAsked) {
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

// One walk: the child on its X server, the shots it takes and its input.
class Walk {
  public:
    Walk(const char* name, const char* language, const char* bits) : name_(name) {
        if (bits) setenv(kBitsVar, bits, 1);
        started_ = v_.Start(kChildTest, kChildMark, kLanguageVar, language);
        unsetenv(kBitsVar);
        xwd_ = testing::TempDir() + name + ".xwd";
        if (started_) started_ = Shoot(v_.env, v_.id, xwd_, &live_);
    }
    testing::AssertionResult Started() const {
        return started_ ? testing::AssertionSuccess()
                        : testing::AssertionFailure() << "the live view did not start";
    }
    // The guide, then its Next: the first page.
    testing::AssertionResult OpenWizard(const page_place& first) {
        if (kill(v_.app.pid, SIGUSR1) != 0) return testing::AssertionFailure() << "no signal";
        if (!Changes(live_, kGuideArea)) return testing::AssertionFailure() << "no start guide";
        return Click(kGuideNextX, kGuideNextY, first.Area(), "the first page");
    }
    // A click that changes area (a new page, a box, a row): kept as last.
    testing::AssertionResult Click(int x, int y, const RECT& area, const char* what) {
        const Screenshot before = last_;
        if (v_.Click(x, y, 1) != 0) return testing::AssertionFailure() << "no click";
        if (!Changes(before, area)) return testing::AssertionFailure() << "no " << what;
        return testing::AssertionSuccess();
    }
    // Keys (xdotool names) that change area.
    testing::AssertionResult Keys(const std::string& keys, const RECT& area, const char* what) {
        const Screenshot before = last_;
        const std::string command = v_.env + "xdotool key --delay 100 " + keys;
        if (system(command.c_str()) != 0) return testing::AssertionFailure() << "no keys";
        if (!Changes(before, area)) return testing::AssertionFailure() << "no " << what;
        return testing::AssertionSuccess();
    }
    // Yes on the question on view (its focused button).
    void Yes() { EXPECT_EQ(system((v_.env + "xdotool key Return").c_str()), 0); }
    // Text typed into the focused field.
    void Type(const std::string& text) {
        const std::string command = v_.env + "xdotool type --delay 60 '" + text + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }
    // A click whose effect is not looked for.
    void Press(int x, int y) { EXPECT_EQ(v_.Click(x, y, 1), 0); }
    // A double click that changes area.
    testing::AssertionResult DoubleClick(int x, int y, const RECT& area, const char* what) {
        const Screenshot before = last_;
        const std::string command = v_.env + "xdotool mousemove --window " + v_.id + " " +
                                    std::to_string(x) + " " + std::to_string(y) +
                                    " click --repeat 2 --delay 80 1";
        if (system(command.c_str()) != 0) return testing::AssertionFailure() << "no click";
        if (!Changes(before, area)) return testing::AssertionFailure() << "no " << what;
        return testing::AssertionSuccess();
    }
    // The live view is back where the page was.
    testing::AssertionResult BackOnTheLiveView(const page_place& page) {
        Screenshot after;
        if (!WaitForArea(v_.env, v_.id, xwd_, live_, page.Area(), true, kPointerPixels, &after))
            return testing::AssertionFailure() << "the wizard did not end on the live view";
        last_ = after;
        return testing::AssertionSuccess();
    }
    // The screen as it shows now, kept as a picture.
    void Keep(const char* what) {
        Screenshot now;
        if (Shoot(v_.env, v_.id, xwd_, &now)) last_ = now;
        ov_test::RgbImage image(last_.width, last_.height);
        image.pixels = last_.rgb;
        const std::string png = ov_test::ArtifactDir("screens") + "/" + name_ + "_" + what + ".png";
        EXPECT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
        printf("screenshot: %s\n", png.c_str());
    }

  private:
    // Waits for the change, then for the area to come to rest: the next step
    // acts on the screen as it stands once the change is done, as a user
    // does, not on the first shot that shows the change begun.
    bool Changes(const Screenshot& from, const RECT& area) {
        if (!WaitForArea(v_.env, v_.id, xwd_, from, area, false, kPointerPixels, &last_))
            return false;
        Screenshot now;
        ov_test::WaitFor(
            [&] {
                if (!Shoot(v_.env, v_.id, xwd_, &now)) return false;
                const int moved = Changed(last_, now, area.left, area.top, area.right, area.bottom);
                last_ = now;
                return moved == 0;
            },
            kRestBound);
        return true;
    }

    std::string name_;
    XvfbLiveView v_;
    std::string xwd_;
    bool started_ = false;
    Screenshot live_;
    Screenshot last_;

  public:
    const Screenshot& Live() const { return live_; }
};

// The simulated model's chain: date, network, disk mode (its switch on is
// refused for want of bandwidth, off goes on), disks (Initialize asks for
// a disk), cameras (a search finds none), record and Finish.
void WalkTheModelsChain(const char* name, const char* language) {
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    Walk w(name, language, nullptr);
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.OpenWizard(kDate));
    w.Keep("date");
    ASSERT_TRUE(w.Click(kNextX, kDate.ButtonY(), kNetwork.Area(), "network page"));
    w.Keep("network");
    ASSERT_TRUE(w.Click(kNextX, kNetwork.ButtonY(), kDiskMode.Area(), "disk-mode page"));
    const int switchX = kDiskMode.X(60), switchY = kDiskMode.Y(56);
    w.Press(switchX, switchY);
    ASSERT_TRUE(w.Click(kNextX, kDiskMode.ButtonY(), kBoxArea, "bandwidth box"));
    w.Keep("diskmode_refused");
    ASSERT_TRUE(w.Keys("Return", kBoxArea, "box closing"));
    w.Press(switchX, switchY);
    ASSERT_TRUE(w.Click(kNextX, kDiskMode.ButtonY(), kDisk.Area(), "disk page"));
    ASSERT_TRUE(w.Click(kDisk.X(75), kDisk.ButtonY(), kBoxArea, "box of Initialize"));
    w.Keep("disk_init");
    ASSERT_TRUE(w.Keys("Return", kBoxArea, "box closing"));
    ASSERT_TRUE(w.Click(kNextX, kDisk.ButtonY(), kCamera.Area(), "camera page"));
    w.Press(kCamera.X(75), kCamera.Y(367));
    w.Keep("camera");
    ASSERT_TRUE(w.Click(kNextX, kCamera.ButtonY(), kRecord.Area(), "record page"));
    w.Keep("record");
    w.Press(kNextX, kRecord.ButtonY());
    ASSERT_TRUE(w.BackOnTheLiveView(kCamera));
    w.Keep("finished");
}

TEST(WizardChainXvfb, TheModelsChainEndsOnTheLiveView) {
    WalkTheModelsChain("wizard_chain_en", "1");
}

TEST(WizardChainChineseXvfb, TheModelsChainEndsOnTheLiveView) {
    WalkTheModelsChain("wizard_chain_zh", "2");
}

// The WAN and Wi-Fi pages of a recorder with a wireless module: a static
// WAN refused at the preferred DNS, Previous and Next anew, an unedited
// WAN page passed, a Wi-Fi name the recorder refuses, and Cancel.
void WalkTheWirelessPages(const char* name, const char* language) {
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    Walk w(name, language, "4000");
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.OpenWizard(kDate));
    ASSERT_TRUE(w.Click(kNextX, kDate.ButtonY(), kWan.Area(), "WAN page"));
    ASSERT_TRUE(w.Click(kWan.X(440), kWan.Y(156), kWan.Area(), "static rows"));
    w.Keep("wan_static");
    ASSERT_TRUE(w.Click(kNextX, kWan.ButtonY(), kBoxArea, "DNS refusal"));
    w.Keep("wan_refused");
    ASSERT_TRUE(w.Keys("Return", kBoxArea, "box closing"));
    ASSERT_TRUE(w.Click(kPreviousX, kWan.ButtonY(), kWan.Area(), "date page again"));
    ASSERT_TRUE(w.Click(kNextX, kDate.ButtonY(), kWan.Area(), "WAN page again"));
    ASSERT_TRUE(w.Click(kNextX, kWan.ButtonY(), kWan.Area(), "Wi-Fi page"));
    w.Press(kWifi.X(430), kWifi.Y(76));
    w.Type("homenet");
    ASSERT_TRUE(w.Click(kNextX, kWifi.ButtonY(), kBoxArea, "Wi-Fi refusal"));
    w.Keep("wifi_refused");
    ASSERT_TRUE(w.Keys("Return", kBoxArea, "box closing"));
    ASSERT_TRUE(w.Click(kCancelX, kWifi.ButtonY(), kBoxArea, "question"));
    w.Yes();
    ASSERT_TRUE(w.BackOnTheLiveView(kWan));
    w.Keep("cancelled");
}

TEST(WizardWirelessXvfb, TheWanAndWifiPagesSayWhatTheRecorderRefuses) {
    WalkTheWirelessPages("wizard_wireless_en", "1");
}

TEST(WizardWirelessChineseXvfb, TheWanAndWifiPagesSayWhatTheRecorderRefuses) {
    WalkTheWirelessPages("wizard_wireless_zh", "2");
}

// The platform page of a recorder with platform access: the box ticked,
// a video channel's encoding ID typed in its dialog, Next refused for the
// SIP port left at 0, and Cancel.
void WalkThePlatformPage(const char* name, const char* language) {
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    Walk w(name, language, "1000");
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.OpenWizard(kDate));
    ASSERT_TRUE(w.Click(kNextX, kDate.ButtonY(), kNetwork.Area(), "network page"));
    ASSERT_TRUE(w.Click(kNextX, kNetwork.ButtonY(), kPlatform.Area(), "platform page"));
    ASSERT_TRUE(w.Click(kPlatform.X(220), kPlatform.Y(35), kPlatform.Area(), "fields enabled"));
    ASSERT_TRUE(w.Click(kPlatform.X(852), kPlatform.Y(35), kPlatform.Area(), "video list"));
    w.Keep("platform_video");
    ASSERT_TRUE(w.DoubleClick(kPlatform.X(760), kPlatform.Y(100), kEncodingId.Area(),
                              "encoding-ID dialog"));
    // The click opens the soft keyboard under the field; its Enter closes it.
    w.Press(kEncodingId.X(400), kEncodingId.Y(51));
    w.Type("34020000001310000001");
    w.Keep("encoding_id");
    ASSERT_TRUE(w.Click(666, 547, RECT{400, 390, 704, 560}, "soft keyboard closing"));
    ASSERT_TRUE(w.Click(kEncodingId.X(405), kEncodingId.ButtonY(), kEncodingId.Area(),
                        "the row taking the ID"));
    w.Keep("platform_id");
    ASSERT_TRUE(w.Click(kNextX, kPlatform.ButtonY(), kBoxArea, "SIP port refusal"));
    w.Keep("platform_refused");
    ASSERT_TRUE(w.Keys("Return", kBoxArea, "box closing"));
    ASSERT_TRUE(w.Click(kCancelX, kPlatform.ButtonY(), kBoxArea, "question"));
    w.Yes();
    ASSERT_TRUE(w.BackOnTheLiveView(kPlatform));
}

TEST(WizardPlatformXvfb, ThePlatformPageTakesAnIdAndRefusesAnEmptyPort) {
    WalkThePlatformPage("wizard_platform_en", "1");
}

TEST(WizardPlatformChineseXvfb, ThePlatformPageTakesAnIdAndRefusesAnEmptyPort) {
    WalkThePlatformPage("wizard_platform_zh", "2");
}

} // namespace
