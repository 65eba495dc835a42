// The input methods' service windows (ClipBox, bubble tip, soft keyboard):
// each a main window hosted by the desktop, on a thread of its own that runs
// the window's message loop until the window is closed. The threads are kept
// until the toolkit ends, which closes their windows and joins them.
#pragma once

#include <pthread.h>

#include <atomic>

#include "ov/types.h"

struct ServiceWindowParams {
    DWORD style;
    DWORD exStyle;
    const char* caption;
    WNDPROC proc;
    RECT rect;
    // True from the start until the thread has let its window go.
    std::atomic<bool>* running;
};

// Starts the thread and waits until its window exists: 0, or -1 when the
// window could not be created or the service's window already runs (no
// thread is left behind then).
int StartServiceWindow(const ServiceWindowParams& params);

// Keeps a service window's (joinable) thread for StopServiceWindows.
void KeepServiceThread(pthread_t thread);
// Closes every service window still open and joins every thread kept, so
// that none of them is inside the toolkit while it is taken down.
void StopServiceWindows();
