// The record band under the playback time bar: the recorder's segments of
// the playing channel, asked for page by page, turned into pixel spans of
// the bar's day and hours and filled in the colour of their record type.
#pragma once

#include <array>
#include <cstdint>

#include "ov/types.h"

constexpr int kSegmentEntries = 4000;

// The segment block the recorder fills: its layout is the recorder's.
struct playback_segment_entry {
    int64_t start;
    int64_t end;
    uint8_t type; // 1 event record, anything else normal
    uint8_t reserved[7];
};
struct playback_segment_block {
    int32_t count;
    int32_t unused;
    playback_segment_entry entries[kSegmentEntries];
};
static_assert(sizeof(playback_segment_block) == 96008);

// A run of pixels of one record type, in client coordinates of the band.
struct playback_time_span {
    int32_t type;
    int32_t x;
    int32_t width;
};
using playback_time_spans = std::array<playback_time_span, kSegmentEntries>;

// The block and the spans of a display index 0..3 (null for another).
playback_segment_block* playback_segment_block_of(int display);
const playback_time_spans* playback_time_spans_of(int display);
// The record band's rectangle of a display index (client coordinates).
void playback_set_record_band(int display, const RECT& band);
// Back to empty blocks, spans and bands, every display (tests).
void reset_playback_record_bands();

extern "C" {
// Empties the display's block; the next query asks from the play window's
// start (in multi mode the search's start).
void playback_reset_segment_query(int display);
void playback_build_time_spans(const playback_segment_block* block, int display);
void playback_draw_time_spans(HDC dc, int display, int y_offset);
// Queries the playing channel's segments page by page and draws them;
// the block is reset afterwards whatever happened.
void playback_paint_record_bar(int display, HDC dc);
}
