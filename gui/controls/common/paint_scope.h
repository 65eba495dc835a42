// A DC a painter was given, or a client DC of the window it takes and
// releases itself.
#pragma once

#include "ov/dc.h"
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

} // namespace ctrl
