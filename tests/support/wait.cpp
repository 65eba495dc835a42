#include "support/wait.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "base/clock.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/timer.h"
#include "host/host_input.h"
#include "host/host_window.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/window.h"

namespace ov_test {

namespace {

using Steady = std::chrono::steady_clock;

// Messages that only the passing of time brings.
bool FromTheClock(int message) {
    return message == WMSG_TIMER || message == WMSG_IDLE || message == WMSG_CARET_BLINK;
}

} // namespace

int PumpQueue() {
    ThreadRecord* thread = GetThreadQueue(pthread_self());
    if (!thread || !thread->queue || !IsMainWindow(thread->rootWindow)) return 0;
    int handled = 0;
    MessageRecord msg;
    // Bounded, so that windows passing messages round for ever fail the test.
    const auto end = Steady::now() + kWaitBound;
    // A look first, so that a quit is left for the loop that waits for it.
    while (Steady::now() < end && PeekMessage(&msg, thread->rootWindow, 0, 0, 0)) {
        if (!PeekMessage(&msg, thread->rootWindow, 0, 0, 1)) {
            if (msg.message == WMSG_QUIT) PostQuitMessage(thread->rootWindow);
            break;
        }
        if (!FromTheClock(msg.message)) handled++;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return handled;
}

bool SettleOthers() {
    if (ov_host::HostWindowExists()) ov_host::TakeQueuedHostEvents();
    if (ov_host::IsInputOpen() && !ov_host::WaitInputTaken(int(kWaitBound.count()))) return false;
    SettleDesktop();
    return true;
}

bool Settle() {
    const auto end = Steady::now() + kWaitBound;
    for (;;) {
        if (!SettleOthers()) return false;
        if (PumpQueue() == 0) return true;
        if (Steady::now() >= end) return false;
    }
}

bool WaitUntil(const std::function<bool()>& pred, std::chrono::milliseconds bound) {
    const auto end = Steady::now() + bound;
    for (;;) {
        if (pred()) return true;
        if (Steady::now() >= end) return false;
        // The one pause of the suites: between two looks at a state that
        // another thread makes. Nothing depends on its length.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds bound) {
    return WaitUntil(
        [&pred] {
            PumpQueue();
            return pred();
        },
        bound);
}

StoppedClock::StoppedClock() {
    UseManualClock();
}

StoppedClock::~StoppedClock() {
    UseRealClock();
}

bool Advance(int64_t ms) {
    if (!Settle()) return false;
    AdvanceToolkitClock(ms);
    return Settle();
}

bool ThreadBlocked(pid_t tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The state follows the name, which is in brackets and may hold spaces.
    const size_t name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'S';
}

bool WaitForChildEnd(pid_t pid, std::chrono::milliseconds bound, int* status) {
    // The process descriptor becomes readable when the child ends.
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    bool ended = false;
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        ended = poll(&p, 1, int(bound.count())) > 0;
        close(fd);
    } else {
        ended = WaitUntil([&] { return waitpid(pid, status, WNOHANG) == pid; }, bound);
        if (ended) return true;
    }
    if (!ended) kill(pid, SIGKILL);
    waitpid(pid, status, 0);
    return ended;
}

void WaitToBeEnded(std::chrono::seconds bound) {
    // Nobody notifies it: the process ends meanwhile.
    std::mutex lock;
    std::condition_variable never;
    std::unique_lock hold(lock);
    never.wait_for(hold, bound, [] { return false; });
}

} // namespace ov_test
