// The input methods' service windows (ClipBox, bubble tip): each a main
// window hosted by the desktop, on a detached thread of its own that runs the
// window's message loop until the window is closed.
#pragma once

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
