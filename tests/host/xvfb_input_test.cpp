// Typing and clicking into the real window under Xvfb: a child process starts
// the toolkit on the X11 driver with a test window that prints what it
// receives; xdotool clicks and types into the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/window.h"
#include "support/gui_fixture.h"
#include "support/test_windows.h"
#include "xvfb_support.h"
#include "ov/paint.h"

namespace {

// Environment variable that tells the two tests apart: only its presence is checked. With it the
// child test runs and the parent test skips, so a child cannot start children of its own.
constexpr const char* kChildMark = "OV_XVFB_INPUT_CHILD";

// Prints one line per watched message, which the parent compares literally, so the format is part
// of the test. The position is packed into lParam with x in the low 16 bits: 9830600 is 150 *
// 65536 + 200, printed as 200 150.
LRESULT PrintingProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    const bool mouse = message == WMSG_LBUTTON_DOWN + WMSG_DESKTOP_MOUSE_OFFSET ||
                       message == WMSG_LBUTTON_UP + WMSG_DESKTOP_MOUSE_OFFSET;
    const bool key = message == WMSG_KEY_DOWN || message == WMSG_KEY_UP || message == WMSG_CHAR;
    if (mouse) {
        printf("mouse %d %d %d\n", message, int(lParam & 0xFFFF), int((lParam >> 16) & 0xFFFF));
    } else if (key) {
        printf("key %d %d\n", message, int(wParam));
    } else {
        return DefaultWindowProc(window, message, wParam, lParam);
    }
    // Output that does not go to a terminal is block-buffered; without the flush the parent would
    // wait for lines still held here.
    fflush(stdout);
    return 0;
}

// Run only as the child of the test below.
using XvfbInputChild = ov_test::GuiTest;
TEST_F(XvfbInputChild, PrintsWhatItsWindowReceives) {
    if (!getenv(kChildMark)) GTEST_SKIP() << "started by XvfbInput.TypingAndClickingReachAWindow";
    MainWindowCreateInfo info =
        ov_test::MainWindowInfo({0, 0, 1024, 768}, PrintingProc, "xdotool target");
    const HWND window = CreateMainWindow(&info);
    ASSERT_NE(window, HWND_INVALID);
    // Reported only once the window exists, so a click sent after the report has a target.
    xvfb_test::ReportToParent();
    MessageRecord msg;
    while (GetMessage(&msg, window)) { // ended by the parent
        // Makes the character message from a key down; without it the "key 19" lines would be
        // missing.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

TEST(XvfbInput, TypingAndClickingReachAWindow) {
    using namespace xvfb_test;
    if (getenv(kChildMark)) GTEST_SKIP();
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";

    // Declared after the server and therefore destroyed before it.
    Child app;
    ASSERT_TRUE(
        StartChildOf("XvfbInputChild.PrintsWhatItsWindowReceives", display, kChildMark, &app))
        << "the toolkit did not start under Xvfb";

    // Put in front of each command, this sets the display for that command only and leaves the
    // test's own environment alone.
    const std::string env = "DISPLAY=" + display + " ";
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";
    // Without a window manager the focus may already follow the pointer.
    if (system((env + "xdotool windowfocus --sync " + id + " >/dev/null 2>&1").c_str()) != 0) {
    }
    ASSERT_EQ(system((env + "xdotool mousemove --window " + id + " 200 150 click 1").c_str()), 0);
    ASSERT_EQ(system((env + "xdotool type ab").c_str()), 0);
    ASSERT_EQ(system((env + "xdotool key Return").c_str()), 0);

    // Two mouse lines, then down, character and up for each of three keys. For a that is key code
    // 30, character 97 and code 30 again; Return gives the character 13.
    const std::vector<std::string> expected = {
        "mouse 225 200 150", "mouse 226 200 150", "key 18 30", "key 19 97",
        "key 20 30",         "key 18 48",         "key 19 98", "key 20 48",
        "key 18 28",         "key 19 13",         "key 20 28"};
    std::vector<std::string> got;
    while (got.size() < expected.size()) {
        const std::string line = ReadLine(app.out, 10000);
        // An empty line ends the loop, so missing messages show up as a difference below instead
        // of a hang.
        if (line.empty()) break;
        got.push_back(line);
    }
    EXPECT_EQ(got, expected);
}

} // namespace
