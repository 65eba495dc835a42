// The playback screen of the main display: a modal dialog over the whole
// display with its mode tabs, video area, time bar and transport bars;
// its procedure dispatches messages, commands and keys to the playback
// operations and gives back the screen it was entered from on close.
#pragma once

#include "ov/types.h"

// The display's playback window, HWND_INVALID while none is open.
HWND get_playback_window_of(int display);
// The first-use flag: the screen's first key or click counts one use of
// the playback menu item of its mode.
int& playback_first_use();

extern "C" {
int playback_open(HWND owner);
LRESULT playback_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
int playback_on_key(int display, HWND window, int key);
void playback_close(int display, HWND window);
HWND playback_host_window(int display);
}
