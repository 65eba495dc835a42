// Clips and tags of the playing video. No clip or tag request reaches a
// recorder in this system: a clip start is refused as the recorder refuses
// a user without the right, and tags are not stored.
#pragma once

#include <cstdint>

#include "app/playback/selection_state.h"
#include "ov/types.h"

// Answers of the recorder's clip start; the limit is of the play start's family.
constexpr uint32_t kClipErrLimit = kPlayErrFamily | 0x0D;
constexpr uint32_t kClipErrNoPermission = 0x100002u;
// The most clips the recorder keeps, named by the limit's message.
constexpr int kClipLimit = 1000;

extern "C" {
// Starts (start 1) or stops (0) the clip of the main display's video.
void playback_toggle_clip(int display, HWND window, int start);
void playback_report_clip_error(HWND window, int code);
void playback_add_default_tag(int display, HWND window);
// The summary's clip save: the export dialog for the playing clip.
void playback_on_clip_save(int display, HWND window);
}
