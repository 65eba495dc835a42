// Running a child of the test under Xvfb: a virtual X server, a child process
// with its output in a pipe, line reads with a time limit and tool output.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// Starts Xvfb on a free display; its name (":N"), or "" when it did not start.
inline std::string StartXvfb(Child* server) {
    if (!Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
               server, 3))
        return "";
    const std::string number = ReadLine(server->out, 15000);
    return number.empty() ? "" : ":" + number;
}

} // namespace xvfb_test
