/*
 * Makes windows for tests in two ways and takes them down again. The bare functions fill zeroed
 * records by hand and link them to the calling thread's record or to a parent, and FreeBareWindow
 * undoes those links. MainWindows goes through CreateMainWindow instead and keeps the handles, so
 * that whatever a test leaves behind can be destroyed later. MessageLayer brings up the pools, the
 * thread map and the service threads, and ends them in its destructor.
 */
#include "support/test_windows.h"

#include <algorithm>
#include <cstdlib>

#include "gui/kernel/desktop.h"
#include "gui/kernel/main_window.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/preview_window.h"
#include "gui/kernel/timer.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/fixstr.h"

namespace ov_test {

// The thread's first window becomes the root of its record; each later one is put at the front of
// the root's hosted list. All of them share the record's queue.
HWND MakeBareMainWindow(WNDPROC proc) {
    auto* w = static_cast<MainWindowRecord*>(calloc(1, sizeof(MainWindowRecord)));
    w->dataType = kDataTypeLive;
    w->kind = kKindMainWindow;
    w->proc = proc;
    w->mainWindow = w;
    w->ownerThread = pthread_self();
    ThreadRecord* record = GetThreadQueue(pthread_self());
    if (!record) {
        record = CreateThreadRecord();
        record->rootWindow = HandleOf(w);
    } else {
        auto* root = static_cast<MainWindowRecord*>(WindowFromHandle(record->rootWindow));
        w->hosting = root;
        w->nextHosted = root->firstHosted;
        root->firstHosted = w;
    }
    w->threadRecord = record;
    w->queue = record->queue;
    return HandleOf(w);
}

HWND MakeBareControl(HWND parent, WNDPROC proc) {
    auto* c = static_cast<ControlRecord*>(calloc(1, sizeof(ControlRecord)));
    WindowRecord* p = WindowFromHandle(parent);
    c->dataType = kDataTypeLive;
    c->kind = kKindControl;
    c->proc = proc;
    c->parent = p;
    c->mainWindow = p->mainWindow;
    if (!p->firstChild) {
        p->firstChild = c;
    } else {
        auto* last = static_cast<ControlRecord*>(p->firstChild);
        while (last->nextSibling)
            last = last->nextSibling;
        last->nextSibling = c;
        c->prevSibling = last;
    }
    return HandleOf(c);
}

// Free controls before their parent and hosted windows before their root: unlinking reads the
// parent or host record, and freeing the root also frees the queue they share.
void FreeBareWindow(HWND window) {
    WindowRecord* w = WindowFromHandle(window);
    if (w->kind == kKindControl) {
        auto* c = static_cast<ControlRecord*>(w);
        if (c->prevSibling)
            c->prevSibling->nextSibling = c->nextSibling;
        else if (c->parent)
            c->parent->firstChild = c->nextSibling;
        if (c->nextSibling) c->nextSibling->prevSibling = c->prevSibling;
    } else if (w->kind == kKindMainWindow) {
        auto* main = static_cast<MainWindowRecord*>(w);
        if (main->hosting) {
            // link points at the pointer that leads to main, so the head of the list and a later
            // entry are unlinked by the same assignment.
            MainWindowRecord** link = &main->hosting->firstHosted;
            while (*link && *link != main)
                link = &(*link)->nextHosted;
            if (*link) *link = main->nextHosted;
        } else {
            FreeWindowQueue(main->threadRecord);
        }
    }
    free(w);
}

MessageLayer::MessageLayer(bool timerThread) {
    CreateFixStrPools();
    InitNotifyBlockHeap();
    CreateThreadMap();
    StartDesktopThread();
    if (timerThread) StartTimerThread();
}

// The desktop thread is stopped first; the map, the heap and the pools then go in the reverse of
// the order they were made.
MessageLayer::~MessageLayer() {
    StopDesktopThread();
    TimerShutdown();
    DestroyThreadMap();
    DestroyNotifyBlockHeap();
    DestroyFixStrPools();
}

MainWindowCreateInfo MainWindowInfo(RECT rc, WNDPROC proc, const char* caption, DWORD style,
                                    DWORD exStyle) {
    MainWindowCreateInfo info{};
    info.dwStyle = style;
    info.dwExStyle = exStyle;
    info.spCaption = caption;
    info.MainWindowProc = proc;
    info.lx = rc.left;
    info.ty = rc.top;
    info.rx = rc.right;
    info.by = rc.bottom;
    return info;
}

// A quit message ends the loop without being dispatched. A thread with no record, or whose root is
// no longer a main window, has nothing delivered.
void PumpThreadQueue() {
    MessageRecord msg;
    ThreadRecord* t = GetThreadQueue(pthread_self());
    if (!t || !IsMainWindow(t->rootWindow)) return;
    while (PeekMessage(&msg, t->rootWindow, 0, 0, 1) && msg.message != WMSG_QUIT)
        DispatchMessage(&msg);
}

void ReleaseOverPreviewWindow(HWND window) {
    if (DestroyPreviewWindow(window)) MainWindowThreadCleanup(window);
}

HWND MainWindows::Make(const MainWindowCreateInfo& info) {
    MainWindowCreateInfo copy = info;
    const HWND h = CreateMainWindow(&copy);
    if (h != HWND_INVALID) made.push_back(h);
    return h;
}

namespace {

void Subtree(HWND h, std::vector<HWND>* out) {
    out->push_back(h);
    for (HWND c = GetFirstHosted(h); c && c != HWND_INVALID; c = GetNextHosted(h, c))
        Subtree(c, out);
}

} // namespace

bool MainWindows::Destroy(HWND window) {
    // The hosted windows are listed before the destroy, while the links between them can still be
    // walked. When the window refuses, made stays as it was.
    std::vector<HWND> gone;
    Subtree(window, &gone);
    if (!DestroyMainWindow(window)) return false;
    MainWindowThreadCleanup(window);
    for (HWND g : gone)
        made.erase(std::remove(made.begin(), made.end(), g), made.end());
    return true;
}

void MainWindows::DestroyAll() {
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        // A hosted window may already have gone with its host, so each handle is checked before
        // use.
        if (!IsMainWindow(*it)) continue;
        if (DestroyMainWindow(*it))
            MainWindowThreadCleanup(*it);
        else if (WindowFromHandle(*it)->exStyle & WEXSTYLE_OVER_PREVIEW)
            ReleaseOverPreviewWindow(*it);
    }
    made.clear();
}

} // namespace ov_test
