// What the toolkit benchmarks stand on: the program's folder, a message pump,
// and the toolkit started with one main window of the benchmark thread.
#pragma once

#include <unistd.h>

#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace bench_toolkit {

// The toolkit reads its resource tree relative to the program's folder.
inline bool EnterProgramFolder() {
    static const bool entered = chdir(OV_RES_ROOT "/../../bin") == 0;
    return entered;
}

// Handles what is queued for window, as its message loop would, until nothing is left.
inline void Pump(HWND window) {
    MessageRecord msg;
    while (PeekMessage(&msg, window, 0, 0, 1) && msg.message != WMSG_QUIT)
        DispatchMessage(&msg);
}

// A main window with the caption, place, procedure and style given.
inline MainWindowCreateInfo WindowInfo(const char* caption, RECT rc,
                                       WNDPROC proc = DefaultWindowProc,
                                       DWORD style = WSTYLE_VISIBLE) {
    MainWindowCreateInfo info{};
    info.dwStyle = style;
    info.spCaption = caption;
    info.MainWindowProc = proc;
    info.lx = rc.left;
    info.ty = rc.top;
    info.rx = rc.right;
    info.by = rc.bottom;
    return info;
}

// The toolkit started from the program's folder with the main window info
// describes; the window and the toolkit end with it, in that order.
class ToolkitWindow {
  public:
    explicit ToolkitWindow(MainWindowCreateInfo info) {
        if (!EnterProgramFolder() || InitGUI(0, nullptr) != 0) return;
        started_ = true;
        main_ = CreateMainWindow(&info);
    }
    ~ToolkitWindow() {
        if (main_ != HWND_INVALID && DestroyMainWindow(main_)) MainWindowThreadCleanup(main_);
        if (started_) TerminateGUI(0);
    }
    ToolkitWindow(const ToolkitWindow&) = delete;
    ToolkitWindow& operator=(const ToolkitWindow&) = delete;

    bool ok() const { return main_ != HWND_INVALID; }
    HWND main() const { return main_; }

  private:
    bool started_ = false;
    HWND main_ = HWND_INVALID;
};

} // namespace bench_toolkit
