// Teardown of a window that lies over the live preview (the live view): it
// and its twin on the other display leave the z-order before the owner's
// queue goes.
#pragma once

#include "ov/types.h"

// Destroys an over-preview main window and its twin like DestroyMainWindow
// destroys other main windows; the record is then released with
// MainWindowThreadCleanup. 1 on success, 0 for anything that is not a live
// over-preview main window or when the window refuses WMSG_DESTROY.
extern "C" BOOL DestroyPreviewWindow(HWND window);
