// The live view's automatic adding on a real window under Xvfb: the command
// opens the adding dialog, the simulated recorder's worker finds no camera,
// the dialog says so and offers Exit, which Enter on the keyboard presses;
// the dialog then gives back the flags it held while the worker ran.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/camera/ipc_dialogs.h"
#include "app/common/captions.h"
#include "app/core/live_view.h"
#include "app/core/right_menu.h"
#include "base/display_model.h"
#include "ov/input.h"
#include "support/image_files.h"
#include "support/menu_frame_fixture.h"
#include "support/wait.h"
#include "tests/host/xvfb_support.h"

namespace dialogs_test {
namespace {

constexpr const char* kChildMark = "OV_IPC_ADDING_XVFB_CHILD";

class IpcAddingXvfbChild : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
    }
};

// Run only as the child of the test below: reports "ready" once the dialog
// shows its outcome and Exit, then which outcome it shows, then, after the
// dialog closed, "closed" with the power-key and idle flags; then waits to
// be ended.
TEST_F(IpcAddingXvfbChild, ChildRunsTheLiveViewsAutomaticAdding) {
    if (!getenv(kChildMark)) GTEST_SKIP() << "started by IpcAddingXvfb.EndsInItsOutcome";
    std::string outcome;
    std::function<void()> look = [&] {
        const HWND dialog = ipcadding_window();
        if (!IsWindow(dialog) || !IsWindowVisible(GetDlgItem(dialog, kIpcAddingExitId))) {
            Steps().push_front(look);
            return;
        }
        const char* text = GetWindowCaption(GetDlgItem(dialog, kIpcAddingTextId));
        const char* unfound = find_caption("ipcmanage", "unfindipc");
        outcome =
            text && unfound && std::string(text) == unfound ? "outcome unfindipc" : "outcome other";
        ov_test::PaintPage(dialog);
        xvfb_test::ReportToParent("ready");
        xvfb_test::ReportToParent(outcome.c_str());
    };
    Steps().push_back(look);
    PostNextStep(live_);
    rightmenu_add_ipc(live_);
    Steps().clear();
    char line[64];
    std::snprintf(line, sizeof line, "closed %d %d %s", GetPowerKeyDownFlag(),
                  live_view_state_of(MainDisplayIndex).idle_close_allowed.load(),
                  IsWindow(ipcadding_window()) ? "open" : "gone");
    xvfb_test::ReportToParent(line);
    ov_test::WaitToBeEnded(xvfb_test::kChildLifeBound);
}

TEST(IpcAddingXvfb, EndsInItsOutcome) {
    using namespace xvfb_test;
    if (getenv(kChildMark)) GTEST_SKIP();
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    Child app;
    ASSERT_TRUE(StartChildOf("IpcAddingXvfbChild.ChildRunsTheLiveViewsAutomaticAdding", display,
                             kChildMark, &app))
        << "the adding dialog showed no outcome";
    EXPECT_EQ(ReadLine(app.out, 30000), "outcome unfindipc");
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";
    const auto shoot = [&](const char* name) {
        Screenshot shot;
        ASSERT_TRUE(ShootWindow(display, id, testing::TempDir() + name + ".xwd", &shot));
        ov_test::RgbImage image(shot.width, shot.height);
        image.pixels = shot.rgb;
        const std::string png = ov_test::ArtifactDir("screens") + "/" + name + ".png";
        ASSERT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
    };
    shoot("ipcadding_xvfb_outcome");
    // Enter on the keyboard, the pointer over the window: Exit has the focus.
    const std::string tool = "DISPLAY=" + display + " xdotool ";
    ASSERT_EQ(system((tool + "mousemove --window " + id + " 5 5 key Return").c_str()), 0);
    EXPECT_EQ(ReadLine(app.out, 30000), "closed 0 1 gone");
    shoot("ipcadding_xvfb_closed");
}

} // namespace
} // namespace dialogs_test
