// The playback screen of the auxiliary output: a modeless twin of the main
// window with one mode tab, the time bar and the transport, driving the
// same playback state with the auxiliary display index.
#pragma once

#include "ov/types.h"

extern "C" {
// Opens the window over host and returns it at once (HWND_INVALID when it
// cannot be made); it runs in the host's message loop.
HWND playback_aux_open(HWND host);
LRESULT playback_aux_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
}
