// The playback screen of the main display: a modal dialog over the whole
// display with its mode tabs, video area, time bar and transport bars;
// its procedure dispatches messages, commands and keys to the playback
// operations and gives back the screen it was entered from on close.
#pragma once

#include "ov/dialog.h"
#include "ov/types.h"

// The display's playback window, HWND_INVALID while none is open.
HWND get_playback_window_of(int display);
// The first-use flag: the screen's first key or click counts one use of
// the playback menu item of its mode.
int& playback_first_use();
// A playback window's template: the layout's "playback_rect" margins taken
// from the display's screen (the layout scope in force chooses the layout).
DialogTemplate playback_window_template(int display, DWORD style, DWORD exStyle);

extern "C" {
int playback_open(HWND owner);
LRESULT playback_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
int playback_on_key(int display, HWND window, int key);
// The steps and handlers the main window shares with the auxiliary one.
void playback_on_init(int display, HWND window);
void playback_init_layout(int display, HWND window, WPARAM wParam, LPARAM lParam);
void playback_on_start(int display, HWND window);
void playback_show_time(HWND window, int display, int slot);
void playback_on_close(int display, HWND window);
// The messages both playback windows handle alike (keys, close, erase, the
// play time, the start and the day end); true when the procedure must
// answer 0 at once.
bool playback_shared_message(int display, HWND window, int message, WPARAM wParam, LPARAM lParam);
void playback_close(int display, HWND window);
HWND playback_host_window(int display);
}
