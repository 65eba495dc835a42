// Test windows: bare window records for the message-layer suites (a main
// window bound to the calling thread's queue, without the window manager
// around it), and real main windows on a running window manager.
#pragma once

#include <vector>

#include "gui/kernel/window_record.h"
#include "ov/window.h"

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

// The create record of a main window over rc (screen coordinates).
MainWindowCreateInfo MainWindowInfo(RECT rc, WNDPROC proc, const char* caption = "window",
                                    DWORD style = WSTYLE_VISIBLE, DWORD exStyle = 0);

// Delivers what waits in the calling thread's queue (notices and posts).
void PumpThreadQueue();

// Over-preview windows refuse DestroyMainWindow, but every test runs its own
// desktop: they leave through the live view's own teardown, or they outlive the
// desktop that listed them.
void ReleaseOverPreviewWindow(HWND window);

// The main windows a test makes on the window manager; DestroyAll takes what
// the test left behind, newest first (hosted ones go with their host).
class MainWindows {
  public:
    // The window, kept for DestroyAll; HWND_INVALID when refused.
    HWND Make(const MainWindowCreateInfo& info);
    // Destroys a window with everything it hosts; false when it refuses.
    bool Destroy(HWND window);
    void DestroyAll();

    std::vector<HWND> made;
};

} // namespace ov_test
