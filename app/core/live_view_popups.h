// The live view's pop-up windows of the current display, each known by its
// handle (HWND_INVALID while not open) and, for most, by its preview mode.
#pragma once

#include "ov/types.h"

// The pop-ups without a preview mode of their own.
enum : int {
    kPopupIpcInfo = -1,
    kPopupLoginMain = -2,
    kPopupLoginAux = -3,
};

extern "C" {
// The pop-up that belongs to a preview mode (3 colour panel, 17 output mode,
// 18 copy-to-channels, 19 preview strategy) or to one of the ids above.
HWND preview_popup_window(int mode);
// Each pop-up records its handle when it opens and HWND_INVALID when it goes.
void set_preview_popup_window(int mode, HWND window);
// The login dialog of a display (main or auxiliary).
HWND get_login_dialog_window(int display);
// Forgets every pop-up (tests).
void reset_preview_popups(void);
}
