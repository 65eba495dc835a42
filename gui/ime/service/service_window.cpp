#include "gui/ime/service/service_window.h"

#include <pthread.h>
#include <semaphore.h>

#include "base/thread_util.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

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
    if (StartServiceThread(&thread, ServiceWindowMain, &start, true) != 0) {
        params.running->store(false);
        sem_destroy(&start.created);
        return -1;
    }
    SemWaitRetrying(&start.created);
    sem_destroy(&start.created);
    return start.window == HWND_INVALID ? -1 : 0;
}
