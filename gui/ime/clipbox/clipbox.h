// The ClipBox: the copy and paste pop-up an edit shows beside itself.
#pragma once

#include "ov/types.h"

LRESULT ClipBoxWndProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

// Whether the ClipBox's thread still runs (it ends after WMSG_CLOSE).
bool ClipBoxThreadRunning();
