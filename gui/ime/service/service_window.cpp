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
    ServiceWindowSpec spec;
};

void* ServiceWindowMain(void* arg) {
    auto* start = static_cast<StartRecord*>(arg);
    const ServiceWindowSpec spec = start->spec;
    MainWindowCreateInfo info{};
    info.dwStyle = spec.style;
    info.dwExStyle = spec.exStyle;
    info.spCaption = spec.caption;
    info.hCursor = GetDefaultCursor();
    info.hHosting = __ov_hwnd_desktop;
    info.MainWindowProc = spec.proc;
    info.lx = spec.rect.left;
    info.ty = spec.rect.top;
    info.rx = spec.rect.right;
    info.by = spec.rect.bottom;
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    const HWND window = CreateMainWindow(&info);
    start->window = window;
    sem_post(&start->created);
    if (window == HWND_INVALID) {
        spec.running->store(false);
        return nullptr;
    }
    MessageRecord msg;
    while (PeekMessageEx(&msg, window, 0, 0, TRUE, 1))
        DispatchMessage(&msg);
    MainWindowThreadCleanup(window);
    spec.running->store(false);
    return nullptr;
}

} // namespace

int StartServiceWindow(const ServiceWindowSpec& spec) {
    StartRecord start{};
    start.window = HWND_INVALID;
    start.spec = spec;
    sem_init(&start.created, 0, 0);
    spec.running->store(true);
    pthread_t thread;
    if (StartServiceThread(&thread, ServiceWindowMain, &start, true) != 0) {
        spec.running->store(false);
        sem_destroy(&start.created);
        return -1;
    }
    SemWaitRetrying(&start.created);
    sem_destroy(&start.created);
    return start.window == HWND_INVALID ? -1 : 0;
}
