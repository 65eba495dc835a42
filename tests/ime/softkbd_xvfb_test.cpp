// The soft keyboard on the real window under Xvfb: a child process starts the
// toolkit on the X11 driver with an edit; xdotool clicks the edit, then the
// keys of a word on the keyboard that appears beside it, and the edit's text
// comes back on the child's output. The screen is kept as a picture among the
// build's artifacts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/ime/softkbd/skb_layouts.h"
#include "host/xvfb_support.h"
#include "ov/ctrl/edit.h"
#include "ov/dc.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"
#include "support/gui_fixture.h"
#include "support/image_files.h"
#include "support/test_windows.h"

namespace {

constexpr const char* kChildMark = "OV_XVFB_SKB_CHILD";
constexpr const char* kPinyinMark = "OV_XVFB_SKB_PINYIN";
constexpr RECT kEditRect = {120, 160, 420, 192};
constexpr int kEditId = 7;
constexpr int kPinyinLanguage = 2;

HWND g_edit = HWND_INVALID;

LRESULT ChildProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_COMMAND && int(wParam & 0xFFFF) == kEditId &&
        int((wParam >> 16) & 0xFFFF) == EDIT_NOTE_CHANGED) {
        char text[128] = {};
        GetWindowText(g_edit, text, sizeof text);
        printf("text %s\n", text);
        fflush(stdout);
        return 0;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

// The toolkit of the child, in the language the parent asks for.
class SoftKeyboardXvfbChild : public ov_test::GuiTest {
  protected:
    void SetUp() override {
        if (getenv(kPinyinMark)) sim_set_language_id(kPinyinLanguage);
        GuiTest::SetUp();
    }
};

// Run only as the child of the test below: prints "keyboard" once the
// keyboard shows, and the edit's text at each change.
TEST_F(SoftKeyboardXvfbChild, ShowsAnEditWithTheKeyboard) {
    if (!getenv(kChildMark)) GTEST_SKIP() << "started by SoftKeyboardXvfb.AWordTypedByMouse";
    MainWindowCreateInfo info = ov_test::MainWindowInfo({0, 0, 1024, 768}, ChildProc, "edit");
    info.iBkColor = RGB2Pixel(HDC_SCREEN, 0x23, 0x28, 0x2E);
    const HWND window = CreateMainWindow(&info);
    ASSERT_NE(window, HWND_INVALID);
    g_edit = CreateWindowEx(EDIT_CLASS_NAME, "", WSTYLE_VISIBLE, 0, kEditId, kEditRect.left,
                            kEditRect.top, kEditRect.right - kEditRect.left,
                            kEditRect.bottom - kEditRect.top, window, 0);
    ASSERT_NE(g_edit, HWND_INVALID);
    ASSERT_EQ(StartSoftKeyWindow(), 0);
    // As the live view's start-up: placed by the target, and in Chinese the
    // edits take GB2312 pairs.
    SetIMEStatus(2, 1);
    if (getenv(kPinyinMark)) SetIMEStatus(4, 0);
    int x = 0, y = 0;
    ClientToScreen(g_edit, &x, &y);
    RECT client;
    GetClientRect(g_edit, &client);
    printf("edit %d %d %d %d\n", x, y, x + client.right, y + client.bottom);
    xvfb_test::ReportToParent();
    bool shown = false;
    // Runs until ended by the parent.
    ov_test::WaitFor(
        [&shown] {
            if (!shown && IsWindowVisible(GetSoftKeyboardWindow())) {
                printf("keyboard\n");
                fflush(stdout);
                shown = true;
            }
            return false;
        },
        xvfb_test::kChildLifeBound);
}

// Writes the screen of the display as a PNG among the artifacts.
void KeepScreen(const std::string& display, const std::string& name) {
    using namespace xvfb_test;
    const std::string dir = std::string(OV_TEST_ARTIFACT_DIR) + "/screens";
    mkdir(OV_TEST_ARTIFACT_DIR, 0755);
    mkdir(dir.c_str(), 0755);
    const std::string xwd = dir + "/" + name + ".xwd";
    if (system(("xwd -root -silent -display " + display + " > " + xwd).c_str()) != 0) return;
    Screenshot shot;
    if (!ReadXwd(xwd, &shot)) return;
    ov_test::RgbImage image(shot.width, shot.height);
    image.pixels = shot.rgb;
    ov_test::WriteFileBytes(dir + "/" + name + ".png", ov_test::Png(image));
    remove(xwd.c_str());
}

TEST(SoftKeyboardXvfb, AWordTypedByMouseReachesTheEdit) {
    using namespace xvfb_test;
    if (getenv(kChildMark)) GTEST_SKIP();
    for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    Child app;
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    ASSERT_TRUE(Spawn({self, "--gtest_filter=SoftKeyboardXvfbChild.ShowsAnEditWithTheKeyboard"},
                      {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", std::string(kChildMark) + "=1"},
                      &app, 1));
    RECT edit{};
    for (std::string line = ReadLine(app.out, 30000); line != "ready";
         line = ReadLine(app.out, 30000)) {
        ASSERT_FALSE(line.empty()) << "the toolkit did not start under Xvfb";
        sscanf(line.c_str(), "edit %d %d %d %d", &edit.left, &edit.top, &edit.right, &edit.bottom);
    }
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";
    const std::string xdo = "DISPLAY=" + display + " xdotool ";
    auto click = [&](int x, int y) {
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        return system((xdo + "mousemove --window " + id + " " + at + " click 1").c_str());
    };
    // Each click waits for what the child prints on it.
    auto lineFollows = [&](const std::string& wanted) {
        for (std::string line = ReadLine(app.out, 30000); !line.empty();
             line = ReadLine(app.out, 30000))
            if (line == wanted) return true;
        return false;
    };
    ASSERT_EQ(click(edit.left + 20, edit.top + 10), 0);
    ASSERT_TRUE(lineFollows("keyboard")) << "no keyboard beside the edit";

    // The keyboard lies under the edit, the EN layout first.
    const std::string word = "camera";
    std::string typed;
    for (char c : word) {
        for (const skb::KeyData& k : skb::LayoutKeys(skb::kLayoutEn)) {
            if (k.character != c) continue;
            ASSERT_EQ(
                click(edit.left + (k.left + k.right) / 2, edit.bottom + 2 + (k.top + k.bottom) / 2),
                0);
        }
        typed += c;
        EXPECT_TRUE(lineFollows("text " + typed)) << "after " << c;
    }
    KeepScreen(display, "softkbd_typed_word");
}

} // namespace
