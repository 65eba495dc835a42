// The real program started where there is no display and no driver named:
// it must not run unseen on a headless driver, but end at once with code 1
// after saying that the window could not be made.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "support/wait.h"

namespace {

std::string BesideThisTest(const char* name) {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return "";
    std::string path(self);
    return path.substr(0, path.rfind('/') + 1) + name;
}

struct Outcome {
    bool ended = false;
    int status = 0;
    std::string output; // standard output and error together
};

// Runs program in its own folder without DISPLAY, WAYLAND_DISPLAY and
// SDL_VIDEODRIVER; a program still running after the time limit is killed.
Outcome RunWithoutDisplay(const std::string& program, int limitMs) {
    Outcome run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[1]);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        const std::string dir = program.substr(0, program.rfind('/'));
        if (chdir(dir.c_str()) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    char buf[512];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) break;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break; // every writer has gone
        run.output.append(buf, size_t(n));
    }
    close(fds[0]);
    // The output ends a moment before the process can be collected.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    run.ended =
        ov_test::WaitForChildEnd(pid, std::max(left, std::chrono::milliseconds(0)), &run.status);
    return run;
}

TEST(NvrsimNoDisplay, EndsWithCodeOneAndSaysTheWindowCouldNotBeMade) {
    if (access("/dev/dri", F_OK) == 0) GTEST_SKIP() << "a display device is attached";
    const std::string program = BesideThisTest("nvrsim");
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "nvrsim is not built beside the test";

    const Outcome run = RunWithoutDisplay(program, 30000);
    ASSERT_TRUE(run.ended) << "still running after 30 s; printed:\n" << run.output;
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
    EXPECT_NE(run.output.find("Couldn't create window"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("InitGUI End!"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
}

} // namespace
