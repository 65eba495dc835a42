// The playback screen's tools over the playing video: clip buttons,
// snapshot, file lock, digital zoom, and hiding the screen so that the video
// fills the display (the hide button and the menu key), with the video area
// the screen switches between. In this system no clip, snapshot or lock
// request reaches a recorder: each ends in the box a recorder without
// recordings gives.
#pragma once

#include "ov/types.h"

extern "C" {
// The tool buttons of both windows; 1 when id was one of them.
int playback_on_tool_command(int display, HWND window, int id);
void playback_on_clip_start(int display, HWND window);
void playback_on_clip_stop(int display, HWND window);
void playback_snapshot(int display, HWND window);
void playback_lock_file(int display, HWND window);
// The windows of the search area: a new tag's name, tag management and the
// face filter of the smart search.
void playback_on_custom_tag(int display, HWND window);
void playback_on_tag_manage(int display, HWND window);
void playback_on_filter(int display, HWND window);
void playback_digital_zoom(int display);
// Esc: leaves the zoom, else closes the screen unless the keys are locked.
void playback_on_escape(int display);
// The menu key: the video full screen and back.
void playback_toggle_full_screen(int display);
void playback_on_hide(int display);
void playback_enter_full_screen(int display);
// Screen coordinates of the client rectangle (left, top, right, bottom) of
// window, x on a multiple of 8 and y even, kept inside the given edges.
void playback_align_video_rect(RECT* out, HWND window, int left, int top, int right, int bottom);
void playback_close_window(int display);
}
