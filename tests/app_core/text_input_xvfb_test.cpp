// Text beyond ASCII typed through the host window's text input, as an input
// method commits it (the X server's keyboard types Chinese and an emoji, which
// reach the window as SDL text events in UTF-8), into the device name of the
// general settings page on a real window under Xvfb, in both languages: Apply
// stores what the field shows in the language's own charset (an emoji, which
// Chinese cannot write, is not typed), and the page opened again shows it.
// The live view runs in a child of this test with the administrator logged
// in (screenshots kept in <build>/test-artifacts/screens).
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/common/display_settings.h"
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

constexpr const char* kChildTest = "TextInputXvfbChild.ShowsTheLiveView";
constexpr const char* kChildMark = "OV_TEXT_INPUT_XVFB_CHILD";
constexpr const char* kLanguageVar = "OV_TEXT_INPUT_XVFB_LANGUAGE";
// The right click, and the menu's first row (Main Menu) right below it.
constexpr int kClickX = 300, kClickY = 200;
constexpr int kMainMenuX = kClickX + 90, kMainMenuY = kClickY + 22;
// The main menu's System button, the general page, its More Settings tab
// (after General and DST in English, after General alone in Chinese), the
// text inside the device name field (its frame shows the focus) and the
// page's Apply.
constexpr int kSystemX = 511, kSystemY = 440;
constexpr RECT kPageArea{272, 134, 872, 458};
constexpr int kMoreTabEnglishX = 425, kMoreTabChineseX = 335, kMoreTabY = 100;
constexpr RECT kNameText{456, 138, 868, 166};
constexpr int kNameX = 660, kNameY = 152;
constexpr int kApplyX = 805, kApplyY = 692;
constexpr RECT kApplyButton{758, 679, 800, 705};
// The frame's column: the live view is back when no menu is there.
constexpr RECT kColumn{40, 100, 240, 660};
// The pointer stays drawn where it was last.
constexpr int kPointerPixels = 400;
// The caret may blink in a field that has the focus.
constexpr int kCaretPixels = 40;
// Two characters at least differ from an empty field by this much.
constexpr int kTextPixels = 100;

// 中文 and 😀 in UTF-8, and 中文 in GB2312.
constexpr char kTyped[] = "\xE4\xB8\xAD\xE6\x96\x87\xF0\x9F\x98\x80";
constexpr char kChineseGb2312[] = "\xD6\xD0\xCE\xC4";

class TextInputXvfbChild : public live_view_test::LiveViewTest {
  protected:
    void SetUp() override {
        if (!getenv(kChildMark)) GTEST_SKIP() << "started by TextInputXvfb";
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

// SIGUSR1 from the parent asks the child to print the stored device name.
std::atomic<int> g_name_requests{0};
void RequestName(int) {
    g_name_requests.fetch_add(1);
}

// The recorder's device name as hexadecimal bytes, on one line.
void PrintStoredName() {
    reload_app_output_config();
    const auto* bytes =
        reinterpret_cast<const uint8_t*>(&app_output_config()) + config_at::kDeviceName;
    std::string hex;
    for (size_t i = 0; i < config_at::kDeviceNameSize && bytes[i]; ++i) {
        char pair[3];
        snprintf(pair, sizeof pair, "%02X", bytes[i]);
        hex += pair;
    }
    printf("name %s\n", hex.c_str());
    fflush(stdout);
}

// Run only as the child of the test below: the live view with the
// administrator logged in, until ended.
TEST_F(TextInputXvfbChild, ShowsTheLiveView) {
    Create();
    set_display_login(MainDisplayIndex, 0, 1);
    signal(SIGUSR1, RequestName);
    xvfb_test::ReportToParent();
    ov_test::WaitFor(
        [] {
            if (g_name_requests.exchange(0) > 0) PrintStoredName();
            return false;
        },
        xvfb_test::kChildLifeBound);
}

void Keep(const Screenshot& shot, const std::string& file) {
    ov_test::RgbImage image(shot.width, shot.height);
    image.pixels = shot.rgb;
    const std::string png = ov_test::ArtifactDir("screens") + "/" + file;
    ASSERT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
    printf("screenshot: %s\n", png.c_str());
}

std::string Hex(const std::string& bytes) {
    std::string hex;
    for (unsigned char b : bytes) {
        char pair[3];
        snprintf(pair, sizeof pair, "%02X", b);
        hex += pair;
    }
    return hex;
}

// Opens the general page's More Settings tab from the live view.
testing::AssertionResult OpenMoreTab(const XvfbLiveView& v, const std::string& xwd,
                                     const Screenshot& live, bool chinese, Screenshot* more) {
    const auto differs = [&](const Screenshot& from, const RECT& area, Screenshot* shot) {
        return WaitForArea(v.env, v.id, xwd, from, area, false, kPointerPixels, shot);
    };
    Screenshot menu, mainMenu, page;
    if (v.Click(kClickX, kClickY, 3) != 0 ||
        !differs(live, RECT{kClickX, kClickY, kClickX + 150, kClickY + 250}, &menu))
        return testing::AssertionFailure() << "no menu";
    if (v.Click(kMainMenuX, kMainMenuY, 1) != 0 ||
        !differs(menu, RECT{kSystemX - 40, kSystemY - 40, kSystemX + 40, kSystemY}, &mainMenu))
        return testing::AssertionFailure() << "no main menu";
    if (v.Click(kSystemX, kSystemY, 1) != 0 || !differs(mainMenu, kPageArea, &page))
        return testing::AssertionFailure() << "no general page";
    if (v.Click(chinese ? kMoreTabChineseX : kMoreTabEnglishX, kMoreTabY, 1) != 0 ||
        !differs(page, kPageArea, more))
        return testing::AssertionFailure() << "no More Settings tab";
    return testing::AssertionSuccess();
}

// The walk in one language ("1" English, "2" Chinese).
void TypeApplyAndOpenAgain(const std::string& language) {
    const bool chinese = language == "2";
    const std::string name = std::string("text_input_") + (chinese ? "zh" : "en");
    XvfbLiveView v;
    ASSERT_TRUE(v.Start(kChildTest, kChildMark, kLanguageVar, language.c_str()));
    const std::string xwd = testing::TempDir() + name + ".xwd";
    const auto shell = [&](const std::string& command) {
        return system((v.env + command).c_str());
    };
    Screenshot live, more, typed, applied, closed, again;
    ASSERT_TRUE(Shoot(v.env, v.id, xwd, &live));
    ASSERT_TRUE(OpenMoreTab(v, xwd, live, chinese, &more));
    Keep(more, name + "_more.png");

    // A new recorder's device name is empty: a click into it, and the text.
    ASSERT_EQ(v.Click(kNameX, kNameY, 1), 0);
    ASSERT_EQ(shell(std::string("xdotool type --delay 150 '") + kTyped + "'"), 0);
    ASSERT_TRUE(WaitForArea(v.env, v.id, xwd, more, kNameText, false, kCaretPixels, &typed))
        << "nothing typed";
    Keep(typed, name + "_typed.png");

    // Apply: the recorder takes it, and Apply is greyed again.
    ASSERT_EQ(v.Click(kApplyX, kApplyY, 1), 0);
    ASSERT_TRUE(WaitForArea(v.env, v.id, xwd, more, kApplyButton, true, 10, &applied))
        << "Apply stayed offered";
    Keep(applied, name + "_applied.png");
    // Out to the live view, where the child reads the recorder.
    ASSERT_EQ(shell("xdotool key --delay 300 Escape Escape"), 0);
    ASSERT_TRUE(WaitForArea(v.env, v.id, xwd, live, kColumn, true, kPointerPixels, &closed))
        << "a menu stayed open";
    ASSERT_EQ(kill(v.app.pid, SIGUSR1), 0);
    std::string line;
    do {
        line = ReadLine(v.app.out, 30000);
    } while (!line.empty() && line.rfind("name ", 0) != 0);
    const std::string stored = chinese ? kChineseGb2312 : kTyped;
    EXPECT_EQ(line, "name " + Hex(stored));

    // Opened again, the field shows what it showed once applied (with the
    // focus elsewhere and the pointer away from it).
    ASSERT_TRUE(OpenMoreTab(v, xwd, live, chinese, &again));
    Keep(again, name + "_again.png");
    const RECT& t = kNameText;
    EXPECT_GT(Changed(more, applied, t.left, t.top, t.right, t.bottom), kTextPixels)
        << "no text in the field";
    EXPECT_EQ(Changed(applied, again, t.left, t.top, t.right, t.bottom), 0);
}

// One suite per language: each walk is a CTest entry of its own.
TEST(TextInputXvfbEnglish, ChineseAndAnEmojiTypedIntoTheDeviceNameAreAppliedAndShownAgain) {
    if (getenv(kChildMark)) GTEST_SKIP();
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    TypeApplyAndOpenAgain("1");
}

TEST(TextInputXvfbChinese, ChineseTypedIntoTheDeviceNameIsAppliedAndShownAgain) {
    if (getenv(kChildMark)) GTEST_SKIP();
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    TypeApplyAndOpenAgain("2");
}

} // namespace
