// The record band under the playback time bar: the recorder's segments of
// the playing channel, asked for page by page, turned into pixel spans of
// the bar's day and hours and filled in the colour of their record type.
#pragma once

#include <array>
#include <cstdint>

#include "ov/types.h"
#include "sim/device.h"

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

// The query one page of segments is asked with.
constexpr int kSegmentQueryChannels = 112;
struct playback_segment_query {
    int32_t channels[kSegmentQueryChannels]; // 1 at index channel - 1 for each channel asked
    int64_t start;                           // the block's last entry's end
    int64_t end;
    int32_t record_mode;
    uint8_t record_types[2]; // 255: every type
    int32_t user;
    int32_t reserved;
};
// What answers one page: the block's entries from the query's start on, and
// *more set when more pages follow; 0 on success. The recorder by default.
using playback_segment_source = int (*)(playback_segment_block* block,
                                        const playback_segment_query* query, int32_t* more);
// Null puts the recorder back.
void playback_set_segment_source(playback_segment_source source);
// Pages one paint reads at most: a recorder that keeps saying more follow
// never holds the paint; what was read is drawn.
constexpr int kSegmentPagesPerPaint = 32;

// The main display's smart search hits: stretches of time in which the
// search found what it looked for, drawn on the dynamic band.
constexpr int kSmartHitEntries = 12000;
struct playback_smart_hit {
    int32_t valid;
    int64_t start;
    int64_t end;
};
struct playback_smart_span {
    int32_t x;
    int32_t width;
};
using playback_smart_spans = std::array<playback_smart_span, kSmartHitEntries>;
// What answers the last smart search's hits: fills at most capacity hits
// and answers how many there are. The recorder by default, which finds none.
using playback_smart_hit_source = int (*)(int display, playback_smart_hit* hits, int capacity);
// Null puts the recorder back.
void playback_set_smart_hit_source(playback_smart_hit_source source);
// After a smart search of the main display: its hit list becomes the
// search's hits (an empty list when it found none) and, when it found any,
// their number becomes the display's smart hit count.
void playback_load_smart_hits(int display);
const playback_smart_spans& playback_smart_spans_of_main();

// The recorder's play-time record of one event or tag result (its layout is
// the recorder's): the channel, record type and stretch the result covers.
// The query names the result by its number.
struct playback_play_time {
    int32_t channel;
    int32_t type;
    int64_t start;
    int64_t end;
    int32_t result;
    uint8_t reserved[68];
};
static_assert(sizeof(playback_play_time) == SIM_PLAY_TIME_INFO_SIZE);
// What answers the play time of result number result of the display's event
// or tag results: 0 with the record filled. The recorder by default, whose
// record names no channel; null puts it back.
using playback_play_time_source = int (*)(int display, int result, playback_play_time* record);
void playback_set_play_time_source(playback_play_time_source source);

extern "C" {
// The colour of a record type (1 event, 2 smart, any other normal) on the
// band and in the legend.
uint32_t playback_record_type_colour(int type);
}

// The block and the spans of a display index 0..3 (null for another).
playback_segment_block* playback_segment_block_of(int display);
const playback_time_spans* playback_time_spans_of(int display);
// The record band's rectangle of a display index (client coordinates).
void playback_set_record_band(int display, const RECT& band);
// The dynamic-result band under it: the smart hits and, in general and
// multi modes, every bar channel's segments.
void playback_set_dynamic_band(int display, const RECT& band);
// The bands of a display index, null for another.
const RECT* playback_record_band_of(int display);
const RECT* playback_dynamic_band_of(int display);
// From the record band's top to the dynamic band's bottom.
RECT playback_time_bar_band_of(int display);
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
// The same for every bar channel at once, drawn on the dynamic band.
void playback_paint_multi_bar(int display, HDC dc);
// The main display's hit spans on its dynamic band, from its hit list, in
// the modes whose bar shows a day; drawn while it has hits.
void playback_build_smart_spans(void);
void playback_draw_smart_spans(int display, HDC dc);
}
