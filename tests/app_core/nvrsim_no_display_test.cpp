// The real program started where there is no display and no driver named:
// it must not run unseen on a headless driver, but end at once with code 1
// after saying that the window could not be made, and why.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/program_run.h"

namespace {

TEST(NvrsimNoDisplay, EndsWithCodeOneAndSaysTheWindowCouldNotBeMade) {
    if (access("/dev/dri", F_OK) == 0) GTEST_SKIP() << "a display device is attached";
    const std::string program = ov_test::BesideThisTest("nvrsim");
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "nvrsim is not built beside the test";

    // Without DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER, started from its
    // own folder and from another: it finds its resources from its own
    // folder either way, so the display is all it lacks.
    ov_test::ProgramRunOptions options;
    options.env = {
        {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}};
    for (const std::string& dir : {program.substr(0, program.rfind('/')), testing::TempDir()}) {
        SCOPED_TRACE(dir);
        const ov_test::ProgramRun run = ov_test::RunProgram(program, dir, options);
        ASSERT_TRUE(run.ended) << "still running after 30 s; printed:\n" << run.output;
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
        // A line of its own, then why the start-up failed: the display.
        EXPECT_NE(run.output.find("Couldn't create window\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("(code 1): window VorGUI: no display to show it on"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("missing"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("InitGUI End!"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    }
}

} // namespace
