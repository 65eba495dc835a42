// A DC a painter was given, or a client DC of the window it takes and
// releases itself; and the paint of a window's invalid part.
#pragma once

#include "ov/dc.h"
#include "ov/paint.h"
#include "ov/types.h"

namespace ctrl {

class ClientDC {
  public:
    ClientDC(HWND window, HDC given) : dc_(given), own_(given == 0) {
        if (own_) dc_ = GetClientDC(window);
    }
    ~ClientDC() {
        if (own_ && dc_ != HDC_INVALID && dc_ != 0) ReleaseDC(dc_);
    }
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;
    explicit operator bool() const { return dc_ != HDC_INVALID && !(own_ && dc_ == 0); }
    operator HDC() const { return dc_; }

  private:
    HDC dc_;
    bool own_;
};

// Paints the window's invalid part: draw(dc) between BeginPaint and EndPaint.
// Without a DC (the pool used up, no screen) nothing is drawn, but the paint
// is still ended: BeginPaint counted it, and until EndPaint the thread counts
// as painting (a message box asked for meanwhile waits for that EndPaint).
template <typename Draw> void PaintWindow(HWND window, Draw&& draw) {
    const HDC dc = BeginPaint(window);
    if (dc != HDC_INVALID) draw(dc);
    EndPaint(window, dc);
}

} // namespace ctrl
