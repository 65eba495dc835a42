#include "support/test_windows.h"

#include <cstdlib>

#include "gui/kernel/desktop.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/timer.h"
#include "ov/fixstr.h"

namespace ov_test {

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

void FreeBareWindow(HWND window) {
    WindowRecord* w = WindowFromHandle(window);
    if (w->kind == kKindControl) {
        auto* c = static_cast<ControlRecord*>(w);
        if (c->prevSibling)
            c->prevSibling->nextSibling = c->nextSibling;
        else if (c->parent)
            c->parent->firstChild = c->nextSibling;
        if (c->nextSibling)
            c->nextSibling->prevSibling = c->prevSibling;
    } else if (w->kind == kKindMainWindow) {
        auto* main = static_cast<MainWindowRecord*>(w);
        if (main->hosting) {
            MainWindowRecord** link = &main->hosting->firstHosted;
            while (*link && *link != main)
                link = &(*link)->nextHosted;
            if (*link)
                *link = main->nextHosted;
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
    if (timerThread)
        StartTimerThread();
}

MessageLayer::~MessageLayer() {
    StopDesktopThread();
    TimerShutdown();
    DestroyThreadMap();
    DestroyNotifyBlockHeap();
    DestroyFixStrPools();
}

} // namespace ov_test
