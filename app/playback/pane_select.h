// Which pane of the playback video the time bar follows: chosen by a click
// on the video, by the next-pane key, and marked with a frame while more
// than one pane plays.
#pragma once

#include "ov/types.h"

// The rectangle of pane 1..count in the display's video area (client
// coordinates of the playback window), laid out as the live view finds a
// pane under a point (app/core/live_view_panes.h): one pane fills it, two
// share its middle half side by side, more make a grid of 2, 3 or 4
// columns. False for a pane outside 1..count or more than 16 panes.
bool playback_pane_rect(int display, int pane, int count, RECT* out);
// Back to no mark drawn, every display (tests).
void reset_playback_pane_marks();
// The rectangle the mark was last drawn around, which its next move
// repaints; full screen makes it the whole video.
void playback_set_pane_mark_rect(int display, const RECT& rect);
RECT playback_pane_mark_rect(int display);

extern "C" {
// The hook the live view and the screen call; the window the mark is on is
// the display's playback window, or its live view while that is hidden.
void playback_set_split(int display, int pane);
void playback_next_pane(int display, HWND window);
// The pane 1..count under a screen point of the display's video area: -1
// for none (two panes fill only the middle half, more than 16 are none), 0
// for a point in no cell of the grid.
int playback_hit_pane(int display, int count, int x, int y);
// A left click on the video (client coordinates in point) selects the pane
// under it while playing; the thumbnail goes with the old selection.
void playback_on_lbutton_down(int display, HWND window, LPARAM point);
void playback_invalidate_pane_mark(int display, HWND window);
void playback_paint_progress_mark(int display, HWND window, HDC dc);
}
