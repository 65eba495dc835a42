// The real window under Xvfb: a child process starts the screen on the X11
// driver and shows a rectangle; the test checks the window's title and client
// size with xdotool and the rectangle in an xwd screenshot of the window.
// Where no session bus is known, making the window starts no process.
#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "gui/kernel/display_state.h"
#include "host/host_window.h"
#include "ov/video.h"
#include "support/wait.h"
#include "tests/host/xvfb_support.h"

namespace {

using namespace xvfb_test;

constexpr SurfaceRect kShown{100, 120, 200, 150};
constexpr uint32_t kShownColour = 0x2080C0;
constexpr const char* kChildMark = "OV_XVFB_CHILD";

// Run only as the child of the test below.
TEST(XvfbWindow, ChildShowsTheScreen) {
    if (!getenv(kChildMark)) GTEST_SKIP() << "started by XvfbWindow.TitleSizeAndPresentedRectangle";
    ASSERT_EQ(InitScreen(), 0);
    FillSurfaceRect(ScreenSurface, &kShown, kShownColour, MainDisplayIndex);
    UpdateSurfaceRect(ScreenSurface, kShown.x, kShown.y, kShown.w, kShown.h);
    xvfb_test::ReportToParent();
    ov_test::WaitToBeEnded(xvfb_test::kChildLifeBound);
}

TEST(XvfbWindow, TitleSizeAndPresentedRectangle) {
    if (getenv(kChildMark)) GTEST_SKIP();
    for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";

    Child app;
    ASSERT_TRUE(StartChildOf("XvfbWindow.ChildShowsTheScreen", display, kChildMark, &app))
        << "the screen did not start under Xvfb";

    const std::string env = "DISPLAY=" + display + " ";
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";
    EXPECT_EQ(Output(env + "xdotool getwindowname " + id), "VorGUI\n");
    EXPECT_NE(Output(env + "xdotool getwindowgeometry " + id).find("Geometry: 1024x768"),
              std::string::npos);

    const std::string path = testing::TempDir() + "vorgui_window.xwd";
    ASSERT_EQ(system((env + "xwd -silent -id " + id + " -out " + path).c_str()), 0);
    Screenshot shot;
    ASSERT_TRUE(ReadXwd(path, &shot));
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    for (int y = 0; y < 768; y += 3) {
        for (int x = 0; x < 1024; x += 3) {
            const bool inside = x >= kShown.x && x < kShown.x + kShown.w && y >= kShown.y &&
                                y < kShown.y + kShown.h;
            // The rest is black as the host made the window, never the key colour.
            ASSERT_EQ(shot.rgb[size_t(y) * 1024 + x], inside ? kShownColour : 0u) << x << "," << y;
        }
    }
}

constexpr const char* kBusChildMark = "OV_XVFB_BUS_CHILD";
std::atomic<int> g_forks{0};

// Run only as the child of the test below: where no session bus is known,
// the window is made without starting any process (a D-Bus launcher forked
// beside the start-up's other threads could hang in its child). "ready" only
// when none was started.
TEST(XvfbWindow, ChildMakesTheWindowWithoutAnyBus) {
    if (!getenv(kBusChildMark)) GTEST_SKIP() << "started by XvfbWindow.NoBusIsLaunched";
    char runtime[] = "/tmp/ov_runtime_XXXXXX";
    ASSERT_NE(mkdtemp(runtime), nullptr);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", runtime, 1); // no "bus" inside
    pthread_atfork(
        nullptr, [] { g_forks.fetch_add(1); }, nullptr);
    const int started = ov_host::StartHostWindow();
    rmdir(runtime);
    ASSERT_EQ(started, 0);
    ASSERT_EQ(g_forks.load(), 0);
    xvfb_test::ReportToParent();
    ov_test::WaitToBeEnded(xvfb_test::kChildLifeBound);
}

TEST(XvfbWindow, NoBusIsLaunched) {
    if (getenv(kBusChildMark)) GTEST_SKIP();
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    Child app;
    EXPECT_TRUE(
        StartChildOf("XvfbWindow.ChildMakesTheWindowWithoutAnyBus", display, kBusChildMark, &app))
        << "the window was not made, or a process was started";
}

} // namespace
