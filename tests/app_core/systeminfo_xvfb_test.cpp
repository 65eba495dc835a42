// The system information page on a real window under Xvfb, once in each
// language: the live view runs in a child of this test with the
// administrator logged in, on a recorder with the WAN and Wi-Fi links; the
// X server's pointer opens the main menu and the maintenance frame, whose
// first page it is, shows each of its tabs, asks the Wi-Fi tab for a
// refresh, and Esc closes the frame.
#include "app/system/systeminfo.h"
#include "page_walk_xvfb.h"

namespace {

using namespace page_walk_xvfb;

constexpr const char* kChildTest = "SysinfoXvfbChild.ShowsTheLiveView";
constexpr const char* kChildMark = "OV_SYSINFO_XVFB_CHILD";
constexpr const char* kLanguageVar = "OV_SYSINFO_XVFB_LANGUAGE";
constexpr int kMaintenanceX = 662, kMaintenanceY = 440;
constexpr int kTitleY = 100;
// The Wi-Fi tab's Refresh, at the page's foot.
constexpr int kRefreshX = 806, kRefreshY = 692;

class SysinfoXvfbChild : public WalkChild {
  protected:
    SysinfoXvfbChild() : WalkChild(kChildMark, kLanguageVar) {}
    void Widen(dev_ability& ability) override { ability.net_features |= kNetWireless; }
};

// Run only as the child of the tests below.
TEST_F(SysinfoXvfbChild, ShowsTheLiveView) {
    ShowLiveView();
}

// A tab: its name and its title's centre.
struct Tab {
    const char* name;
    int x;
};

template <size_t N>
void Walk(const char* language, const std::string& suffix, const Tab (&tabs)[N]) {
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    XvfbLiveView v;
    ASSERT_TRUE(v.Start(kChildTest, kChildMark, kLanguageVar, language));
    const Walker w{v, testing::TempDir() + "systeminfo.xwd"};
    Screenshot shown;
    ASSERT_TRUE(w.OpenMenuItem(kMaintenanceX, kMaintenanceY, &shown));
    Keep(shown, std::string("systeminfo_") + tabs[0].name + suffix);
    for (size_t i = 1; i < N; ++i) {
        SCOPED_TRACE(tabs[i].name);
        Screenshot next;
        ASSERT_EQ(v.Click(tabs[i].x, kTitleY, 1), 0);
        ASSERT_TRUE(w.Differs(shown, kPageArea, &next)) << "the tab did not show";
        Keep(next, std::string("systeminfo_") + tabs[i].name + suffix);
        // The Wi-Fi link read again: the busy cursor and back.
        if (std::string(tabs[i].name) == "wifi") ASSERT_EQ(v.Click(kRefreshX, kRefreshY, 1), 0);
        shown = next;
    }
    Screenshot closed;
    ASSERT_EQ(w.Key("Escape"), 0);
    ASSERT_TRUE(w.Differs(shown, kPageArea, &closed)) << "Esc left the page open";
    Keep(closed, std::string("systeminfo_closed") + suffix);
}

TEST(SysinfoXvfbEnglish, EveryTabShowsFromTheMaintenanceFrameAndEscCloses) {
    if (getenv(kChildMark)) GTEST_SKIP();
    const Tab tabs[] = {{"device", 284}, {"channel", 354}, {"record", 423}, {"alarm", 483},
                        {"wan", 536},    {"wifi", 585},    {"lan", 630},    {"hdd", 674}};
    Walk("1", "_en", tabs);
}

TEST(SysinfoXvfbChinese, EveryTabShowsFromTheMaintenanceFrameAndEscCloses) {
    if (getenv(kChildMark)) GTEST_SKIP();
    const Tab tabs[] = {{"device", 291}, {"channel", 368}, {"record", 442}, {"alarm", 516},
                        {"wan", 598},    {"wifi", 668},    {"lan", 728},    {"hdd", 802}};
    Walk("2", "_zh", tabs);
}

} // namespace
