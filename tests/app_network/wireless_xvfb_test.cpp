// The platform access tab and the wireless page on a real window under
// Xvfb: the live view runs in a child of this test with the administrator
// logged in, on a recorder with the capability bit the walk asks for. The X
// server's pointer and keyboard open the main menu, the system frame and
// the page from its entry, make an edit, press Apply, read what the
// simulated recorder answers and leave by Exit, in English and in Chinese
// and the main menu by Esc (screenshots kept in
// <build>/test-artifacts/screens).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/login.h"
#include "app_core/live_view_fixture.h"
#include "app_core/live_view_xvfb.h"
#include "base/display_model.h"
#include "host/xvfb_support.h"
#include "sim/device.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "support/wiring.h"

namespace {

using namespace xvfb_test;
using namespace live_view_xvfb;

constexpr const char* kChildTest = "WirelessXvfbChild.ShowsTheLiveView";
constexpr const char* kChildMark = "OV_WIRELESS_XVFB_CHILD";
constexpr const char* kLanguageVar = "OV_WIRELESS_XVFB_LANGUAGE";
constexpr const char* kBitsVar = "OV_WIRELESS_XVFB_NET_BITS";
constexpr int kPointerPixels = 400;
// The right click, the menu's first row (Main Menu) and the main menu's
// System button.
constexpr int kClickX = 300, kClickY = 200;
constexpr int kMainMenuX = kClickX + 90, kMainMenuY = kClickY + 22;
constexpr int kSystemX = 511, kSystemY = 440;
// The system frame's entries (none hidden on these recorders) and its page
// area: the page's tab strip, and its tab's client area.
constexpr int kEntryX = 142, kNetsetY = 169, kWifisetY = 221;
constexpr int kPageX = 256, kTabY = 124;
constexpr RECT kPageArea{256, 88, 990, 724};
constexpr int kTabsY = 106;
// Apply and Exit at the foot of the page.
constexpr int kApplyX = 799, kExitX = 919, kFootY = 698;
// A message box, centred.
constexpr RECT kBoxArea{330, 320, 694, 450};
// The encoding-ID dialog, centred: its field, its OK, and the soft
// keyboard's Enter under the field.
constexpr RECT kDialogArea{212, 284, 812, 484};
constexpr int kDialogFieldX = 593, kDialogFieldY = 369, kDialogOkX = 618, kDialogOkY = 454;
constexpr int kKeyboardEnterX = 666, kKeyboardEnterY = 547;
constexpr RECT kKeyboardArea{400, 390, 704, 560};

class WirelessXvfbChild : public live_view_test::LiveViewTest {
  protected:
    void SetUp() override {
        if (!getenv(kChildMark)) GTEST_SKIP() << "started by a wireless Xvfb suite";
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

// Run only as the child of the suites below: the live view with the
// administrator logged in, until ended.
TEST_F(WirelessXvfbChild, ShowsTheLiveView) {
    Create();
    set_display_login(MainDisplayIndex, 0, 1);
    xvfb_test::ReportToParent();
    ov_test::WaitFor([] { return false; }, xvfb_test::kChildLifeBound);
}

class Walk {
  public:
    Walk(const char* name, const char* language, const char* bits) : name_(name) {
        setenv(kBitsVar, bits, 1);
        started_ = v_.Start(kChildTest, kChildMark, kLanguageVar, language);
        unsetenv(kBitsVar);
        xwd_ = testing::TempDir() + name + ".xwd";
        if (started_) started_ = Shoot(v_.env, v_.id, xwd_, &live_);
        last_ = live_;
    }
    testing::AssertionResult Started() const {
        return started_ ? testing::AssertionSuccess()
                        : testing::AssertionFailure() << "the live view did not start";
    }
    // The main menu, the system frame and the page of its entry at y.
    testing::AssertionResult OpenPage(int entryY) {
        if (auto r = Click(kClickX, kClickY, RECT{kClickX, kClickY, kClickX + 150, kClickY + 250},
                           "right-click menu", 3);
            !r)
            return r;
        if (auto r =
                Click(kMainMenuX, kMainMenuY,
                      RECT{kSystemX - 40, kSystemY - 40, kSystemX + 40, kSystemY}, "main menu");
            !r)
            return r;
        if (auto r = Click(kSystemX, kSystemY, kPageArea, "system frame"); !r) return r;
        return Click(kEntryX, entryY, kPageArea, "page");
    }
    testing::AssertionResult Click(int x, int y, const RECT& area, const char* what,
                                   int button = 1) {
        const Screenshot before = last_;
        if (v_.Click(x, y, button) != 0) return testing::AssertionFailure() << "no click";
        return Changes(before, area, what);
    }
    testing::AssertionResult DoubleClick(int x, int y, const RECT& area, const char* what) {
        const Screenshot before = last_;
        const std::string command = v_.env + "xdotool mousemove --window " + v_.id + " " +
                                    std::to_string(x) + " " + std::to_string(y) +
                                    " click --repeat 2 --delay 80 1";
        if (system(command.c_str()) != 0) return testing::AssertionFailure() << "no click";
        return Changes(before, area, what);
    }
    testing::AssertionResult Keys(const std::string& keys, const RECT& area, const char* what) {
        const Screenshot before = last_;
        if (system((v_.env + "xdotool key --delay 100 " + keys).c_str()) != 0)
            return testing::AssertionFailure() << "no keys";
        return Changes(before, area, what);
    }
    int Escape() { return system((v_.env + "xdotool key Escape").c_str()); }
    void Type(const std::string& text) {
        EXPECT_EQ(system((v_.env + "xdotool type --delay 60 '" + text + "'").c_str()), 0);
    }
    testing::AssertionResult BackOnTheLiveView() {
        Screenshot after;
        if (!WaitForArea(v_.env, v_.id, xwd_, live_, kPageArea, true, kPointerPixels, &after))
            return testing::AssertionFailure() << "a menu stayed open";
        last_ = after;
        return testing::AssertionSuccess();
    }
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
    testing::AssertionResult Changes(const Screenshot& from, const RECT& area, const char* what) {
        if (!WaitForArea(v_.env, v_.id, xwd_, from, area, false, kPointerPixels, &last_))
            return testing::AssertionFailure() << "no " << what;
        return testing::AssertionSuccess();
    }

    std::string name_;
    XvfbLiveView v_;
    std::string xwd_;
    bool started_ = false;
    Screenshot live_;
    Screenshot last_;
};

// The platform tab: the box ticked, a video channel's encoding ID typed in
// its dialog, Apply refused for the SIP port left at 0, and Exit.
void WalkThePlatformTab(const char* name, const char* language) {
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    Walk w(name, language, "1000");
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.OpenPage(kNetsetY));
    ASSERT_TRUE(w.Click(kPageX + 129, kTabsY, kPageArea, "platform tab"));
    ASSERT_TRUE(w.Click(kPageX + 170, kTabY + 29, kPageArea, "fields enabled"));
    ASSERT_TRUE(w.Click(kPageX + 663, kTabY + 29, kPageArea, "video list"));
    w.Keep("platform_tab");
    ASSERT_TRUE(w.DoubleClick(kPageX + 600, kTabY + 92, kDialogArea, "encoding-ID dialog"));
    ASSERT_TRUE(w.Click(kDialogFieldX, kDialogFieldY, kKeyboardArea, "soft keyboard"));
    w.Type("34020000001310000001");
    w.Keep("encoding_id");
    ASSERT_TRUE(w.Click(kKeyboardEnterX, kKeyboardEnterY, kKeyboardArea, "soft keyboard closing"));
    ASSERT_TRUE(w.Click(kDialogOkX, kDialogOkY, kDialogArea, "the row taking the ID"));
    ASSERT_TRUE(w.Click(kApplyX, kFootY, kBoxArea, "SIP port refusal"));
    w.Keep("platform_refused");
    ASSERT_TRUE(w.Keys("Return", kBoxArea, "box closing"));
    // Exit closes the frame back to the main menu, whose Esc leaves it.
    ASSERT_TRUE(w.Click(kExitX, kFootY, kPageArea, "page closing"));
    ASSERT_EQ(w.Escape(), 0);
    ASSERT_TRUE(w.BackOnTheLiveView());
}

TEST(NetsetPlatformXvfb, ThePlatformTabTakesAnIdAndRefusesAnEmptyPort) {
    WalkThePlatformTab("netset_platform_en", "1");
}

TEST(NetsetPlatformChineseXvfb, ThePlatformTabTakesAnIdAndRefusesAnEmptyPort) {
    WalkThePlatformTab("netset_platform_zh", "2");
}

// The wireless page: a static WAN refused at its preferred DNS, a Wi-Fi
// network name the recorder refuses, and Exit.
void WalkTheWirelessPage(const char* name, const char* language) {
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    Walk w(name, language, "4000");
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.OpenPage(kWifisetY));
    ASSERT_TRUE(w.Click(kPageX + 522, kTabY + 131, kPageArea, "static rows"));
    w.Keep("wan");
    ASSERT_TRUE(w.Click(kApplyX, kFootY, kBoxArea, "DNS refusal"));
    w.Keep("wan_refused");
    ASSERT_TRUE(w.Keys("Return", kBoxArea, "box closing"));
    ASSERT_TRUE(w.Click(kPageX + 75, kTabsY, kPageArea, "Wi-Fi tab"));
    ASSERT_TRUE(w.Click(kPageX + 466, kTabY + 29, kPageArea, "soft keyboard"));
    w.Type("homenet");
    w.Keep("wifi");
    ASSERT_TRUE(w.Click(kApplyX, kFootY, kBoxArea, "network refusal"));
    w.Keep("wifi_refused");
    ASSERT_TRUE(w.Keys("Return", kBoxArea, "box closing"));
    // Exit closes the frame back to the main menu, whose Esc leaves it.
    ASSERT_TRUE(w.Click(kExitX, kFootY, kPageArea, "page closing"));
    ASSERT_EQ(w.Escape(), 0);
    ASSERT_TRUE(w.BackOnTheLiveView());
}

TEST(WifisetXvfb, TheWirelessPageSaysWhatTheRecorderRefuses) {
    WalkTheWirelessPage("wifiset_en", "1");
}

TEST(WifisetChineseXvfb, TheWirelessPageSaysWhatTheRecorderRefuses) {
    WalkTheWirelessPage("wifiset_zh", "2");
}

} // namespace
