// Running a child of the test under Xvfb: a virtual X server, a child process
// with its output in a pipe, line reads with a time limit and tool output.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "gui/engine/screen_updates.h"
#include "support/wait.h"
#include "support/xwd_shot.h"

namespace xvfb_test {

inline bool OnPath(const std::string& tool) {
    return system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// One line from fd within the time limit ("" on time-out or end).
inline std::string ReadLine(int fd, int timeoutMs) {
    std::string line;
    char c;
    while (true) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0 || read(fd, &c, 1) != 1) return "";
        if (c == '\n') return line;
        line += c;
    }
}

inline std::string Output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    pclose(p);
    return out;
}

// How long a child that its parent ends waits for that at most: the suites'
// CTest time-out, as the parent may take long on a loaded machine (the child
// also ends when its parent does).
inline constexpr std::chrono::seconds kChildLifeBound{600};

// A started process, ended when the object goes.
struct Child {
    pid_t pid = -1;
    int out = -1;
    ~Child() {
        if (out >= 0) close(out);
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Starts args with the child's fd childFd writing into a pipe whose read end
// comes back in child->out.
inline bool Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
                  Child* child, int childFd) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        // Ends with the test that started it, whatever ends that.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (fds[0] != childFd) close(fds[0]);
        dup2(fds[1], childFd);
        if (fds[1] != childFd) close(fds[1]);
        for (const std::string& e : env)
            putenv(strdup(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(strdup(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    child->pid = pid;
    child->out = fds[0];
    return pid > 0;
}

// A line from a child to its parent (by default that its window shows what
// the parent looks at). What was drawn and still waits for the screen's tick
// is presented first: the parent may shoot the window as soon as it reads it.
inline void ReportToParent(const char* line = "ready") {
    FlushScreenUpdates();
    printf("%s\n", line);
    fflush(stdout);
}

// The present log (OV_PRESENT_LOG: a line each time it presents) of the
// program shown on a display, in the suite's own temporary folder.
inline std::string PresentLogOf(const std::string& display) {
    return testing::TempDir() + "presents" + display;
}

// Bytes in a file; -1 when there is none.
inline long FileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? long(st.st_size) : -1;
}

// When a display's window was last shot and what its present log held then
// (ShootWindow).
struct ShotGate {
    long presented = -1;
    std::chrono::steady_clock::time_point when{};
};
inline std::map<std::string, ShotGate>& ShotGates() {
    static std::map<std::string, ShotGate> gates;
    return gates;
}

// Starts Xvfb on a free display; its name (":N"), or "" when it did not start.
// A present log or shot left from an earlier server of that number goes.
inline std::string StartXvfb(Child* server) {
    if (!Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
               server, 3))
        return "";
    const std::string number = ReadLine(server->out, 15000);
    if (number.empty()) return "";
    const std::string display = ":" + number;
    std::remove(PresentLogOf(display).c_str());
    ShotGates().erase(display);
    return display;
}

// Starts this test program again on the display, running only the test named
// by filter with mark set in its environment; true once the child prints
// "ready". Its presents are logged in PresentLogOf(display).
inline bool StartChildOf(const std::string& filter, const std::string& display, const char* mark,
                         Child* app) {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return false;
    if (!Spawn({self, "--gtest_filter=" + filter},
               {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", std::string(mark) + "=1",
                "OV_PRESENT_LOG=" + PresentLogOf(display)},
               app, 1))
        return false;
    std::string line;
    do {
        line = ReadLine(app->out, 30000);
    } while (!line.empty() && line != "ready");
    return line == "ready";
}

// The X window id of the toolkit's host window, "" when there is none.
inline std::string HostWindowId(const std::string& display) {
    const std::string ids = Output("DISPLAY=" + display + " xdotool search --name '^VorGUI$'");
    return ids.substr(0, ids.find('\n'));
}

// How long a wait looks at a window without a new shot at most, for what
// reaches the window without a present.
inline constexpr std::chrono::milliseconds kShotGap{200};

// The window with that X id as xwd draws it into path, decoded into shot.
// The waits shoot a window again and again: while its program, which logs
// its presents (PresentLogOf), has presented nothing since the last shot,
// the window cannot have changed, so the next shot waits for a present, and
// for kShotGap after the last shot at most. Xvfb then serves the program
// instead of a stream of shots, and a wait still sees each new screen as
// soon as it is presented.
inline bool ShootWindow(const std::string& display, const std::string& id, const std::string& path,
                        Screenshot* shot) {
    using Clock = std::chrono::steady_clock;
    ShotGate& gate = ShotGates()[display];
    const std::string log = PresentLogOf(display);
    if (gate.presented >= 0) {
        const auto left = kShotGap - (Clock::now() - gate.when);
        if (left > Clock::duration::zero())
            ov_test::WaitUntil([&] { return FileSize(log) != gate.presented; },
                               std::chrono::duration_cast<std::chrono::milliseconds>(left));
    }
    const long presented = FileSize(log);
    const std::string command = "DISPLAY=" + display + " xwd -silent -id " + id + " -out " + path;
    if (system(command.c_str()) != 0 || !ReadXwd(path, shot)) return false;
    gate.presented = presented;
    gate.when = Clock::now();
    return true;
}

} // namespace xvfb_test
