#include "gui/ime/service/service_window.h"

#include <pthread.h>
#include <semaphore.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <vector>

#include "base/thread_util.h"
#include "ov/cursor.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

constexpr int kStopBoundSeconds = 60;
// How long a wait for a thread's end goes before this thread answers sends.
constexpr int64_t kServeSliceNs = 20'000'000;
constexpr int64_t kNsPerSecond = 1'000'000'000;

int64_t RealTimeNs() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

timespec RealTimeAt(int64_t ns) {
    return {time_t(ns / kNsPerSecond), long(ns % kNsPerSecond)};
}

std::mutex g_keptLock;
std::vector<pthread_t> g_kept; // under g_keptLock

// Lives on the starter's stack until the thread posts the semaphore.
struct StartRecord {
    sem_t created;
    HWND window;
    ServiceWindowParams params;
};

void* ServiceWindowMain(void* arg) {
    auto* start = static_cast<StartRecord*>(arg);
    const ServiceWindowParams params = start->params;
    MainWindowCreateInfo info{};
    info.dwStyle = params.style;
    info.dwExStyle = params.exStyle;
    info.spCaption = params.caption;
    info.hCursor = GetDefaultCursor();
    info.hHosting = __ov_hwnd_desktop;
    info.MainWindowProc = params.proc;
    info.lx = params.rect.left;
    info.ty = params.rect.top;
    info.rx = params.rect.right;
    info.by = params.rect.bottom;
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    const HWND window = CreateMainWindow(&info);
    start->window = window;
    sem_post(&start->created);
    if (window == HWND_INVALID) {
        params.running->store(false);
        return nullptr;
    }
    MessageRecord msg;
    while (PeekMessageEx(&msg, window, 0, 0, TRUE, 1))
        DispatchMessage(&msg);
    MainWindowThreadCleanup(window);
    params.running->store(false);
    return nullptr;
}

} // namespace

int StartServiceWindow(const ServiceWindowParams& params) {
    StartRecord start{};
    start.window = HWND_INVALID;
    start.params = params;
    // One window per service: a second would be refused by the desktop and
    // left running unregistered, and its failure would clear the first's flag.
    if (params.running->exchange(true)) return -1;
    sem_init(&start.created, 0, 0);
    pthread_t thread;
    if (StartServiceThread(&thread, ServiceWindowMain, &start, false) != 0) {
        params.running->store(false);
        sem_destroy(&start.created);
        return -1;
    }
    SemWaitRetrying(&start.created);
    sem_destroy(&start.created);
    KeepServiceThread(thread);
    return start.window == HWND_INVALID ? -1 : 0;
}

void KeepServiceThread(pthread_t thread) {
    std::lock_guard hold(g_keptLock);
    g_kept.push_back(thread);
}

void StopServiceWindows() {
    std::vector<pthread_t> kept;
    {
        std::lock_guard hold(g_keptLock);
        kept.swap(g_kept);
    }
    // The windows still registered are the ones still open; the handle a
    // thread started with may be gone already (and its memory with it).
    for (const HWND window : {GetSoftKeyboardWindow(), GetClipBoxWindow(), GetBubbleTipWindow()})
        if (window && window != HWND_INVALID) PostMessage(window, WMSG_CLOSE, 0, 0);
    // A thread may be asking one of this thread's windows on its way out (the
    // soft keyboard asks a combo box): this thread answers such sends while
    // it waits. The wait is bounded, in real time, only as a last resort for
    // a thread stuck elsewhere; a loaded machine's slow close stays well
    // inside it (a thread left running would keep its window to the end).
    for (const pthread_t thread : kept) {
        const int64_t deadline = RealTimeNs() + kStopBoundSeconds * kNsPerSecond;
        int rc;
        do {
            const timespec slice = RealTimeAt(RealTimeNs() + kServeSliceNs);
            rc = pthread_timedjoin_np(thread, nullptr, &slice);
            if (rc != ETIMEDOUT && rc != EINTR) break;
            ServeSentMessages();
        } while (RealTimeNs() < deadline);
        if (rc != 0) pthread_detach(thread);
    }
}
