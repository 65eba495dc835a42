// Clips and tags of the playing video. No clip or tag request reaches a
// recorder in this system: a clip start is refused as the recorder refuses
// a user without the right, and tags are not stored.
#pragma once

#include <array>
#include <cstdint>

#include "app/playback/selection_state.h"
#include "ov/types.h"

// Answers of the recorder's clip start; the limit is of the play start's family.
constexpr uint32_t kClipErrLimit = kPlayErrFamily | 0x0D;
constexpr uint32_t kClipErrNoPermission = 0x100002u;
// The most clips the recorder keeps, named by the limit's message.
constexpr int kClipLimit = 1000;

// What the recorder answers a clip start with for one channel, and a later
// stop names the clip by; cleared when a clip starts.
struct playback_clip_start {
    uint32_t words[2];
};
// The records of every channel, analog ones first.
std::array<playback_clip_start, kSearchChannelMax>& playback_clip_starts();

// The recorder's clip start for the channels played (none in multi mode,
// whose panes play as one), 0 or the recorder's code: the middleware's, or
// a test's double. Null puts back this system's, which refuses every clip
// as the recorder refuses a user without the right.
struct playback_clip_source {
    int (*start)(int display, const int32_t* channels, int count);
};
void set_playback_clip_source(const playback_clip_source* source);

extern "C" {
// Starts (start 1) or stops (0) the clip of the main display's video.
void playback_toggle_clip(int display, HWND window, int start);
// A new clip of what the display plays: the start records cleared, then
// the recorder's answer.
int playback_clip_request(int display);
void playback_report_clip_error(HWND window, int code);
void playback_add_default_tag(int display, HWND window);
// The summary's clip save: the export dialog for the playing clip.
void playback_on_clip_save(int display, HWND window);
}
