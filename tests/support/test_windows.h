// Bare window records for the message-layer suites: a main window bound to the
// calling thread's queue, without the window manager around it.
#pragma once

#include "gui/kernel/window_record.h"

namespace ov_test {

// A main window of the calling thread with the given procedure; the first one
// of a thread creates the thread's record and queue.
HWND MakeBareMainWindow(WNDPROC proc);
// A control child of parent (appended to its child list).
HWND MakeBareControl(HWND parent, WNDPROC proc);
// Frees a window made above (and, for a thread's first window, its queue).
void FreeBareWindow(HWND window);

// The toolkit pieces the message layer needs: fixed strings, the notify heap,
// the thread map and the desktop thread (optionally the timer thread).
class MessageLayer {
  public:
    explicit MessageLayer(bool timerThread = false);
    ~MessageLayer();
};

} // namespace ov_test
