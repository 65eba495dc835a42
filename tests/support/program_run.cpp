/*
 * Starts a program in a forked child, collects what it prints through one pipe, then waits for its
 * end. A single deadline covers both stages: time spent reading is taken from the time left for
 * the wait.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "support/wait.h"

namespace ov_test {

std::string BesideThisTest(const char* name) {
    char self[4096] = {};
    // readlink adds no terminator; the zeroed buffer with one byte held back supplies it.
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return "";
    std::string path(self);
    // For /a/b/test the last slash is at 4, so the first five characters, /a/b/, are kept before
    // name.
    return path.substr(0, path.rfind('/') + 1) + name;
}

ProgramRun RunProgram(const std::string& program, const std::string& dir,
                      const ProgramRunOptions& options) {
    ProgramRun run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        // When both streams are captured they share the pipe, so output holds them mixed as they
        // were written.
        dup2(options.captureStdout ? fds[1] : quiet, 1);
        dup2(options.captureStderr ? fds[1] : quiet, 2);
        close(fds[1]);
        for (const auto& [name, value] : options.env) {
            if (value)
                setenv(name.c_str(), value, 1);
            else
                unsetenv(name.c_str());
        }
        // The status tells the failures apart: 126 when the folder cannot be entered, 127 when the
        // program cannot be started. _exit keeps the child from running the test program's own
        // exit handlers.
        if (chdir(dir.c_str()) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held this write end, read would never report the end of the output.
    close(fds[1]);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options.limitMs);
    const auto left = [&] {
        // Held at zero because poll takes a negative timeout as no limit.
        return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now()),
                        std::chrono::milliseconds(0));
    };
    char buf[512];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (left().count() <= 0 || poll(&p, 1, int(left().count())) <= 0) break;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break; // every writer has gone
        run.output.append(buf, size_t(n));
    }
    close(fds[0]);
    // The output ends a moment before the process can be collected.
    run.ended = WaitForChildEnd(pid, left(), &run.status);
    return run;
}

} // namespace ov_test
