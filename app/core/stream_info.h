// The stream information line of the quick menu: frame rate, bit rate,
// resolution and codec of an IP channel's stream, refreshed once a second.
#pragma once

#include <cstdint>

#include "ov/types.h"

// The 96-byte record the middleware's stream call fills; the line reads
// these fields.
struct stream_info_record {
    uint8_t reserved[64];
    uint32_t frame_rate; // upper 16 bits 0: the rate; else low 8 and upper 16 bits
    int32_t width;
    int32_t height;
    int32_t codec;
    uint8_t reserved2[8];
    uint64_t total_bytes; // running total of received bytes
};
static_assert(sizeof(stream_info_record) == 96);

// Where the record comes from (the simulated middleware's call by default);
// null goes back to it.
using stream_info_source = int (*)(void* record);
void set_stream_info_source(stream_info_source source);
// Forgets the byte total of the last call.
void reset_stream_info_total();

extern "C" {
// Builds the line of channel for display and sets it as the text of the
// window's information line; reset restarts the bit rate.
void stream_info_text(int display, HWND window, int channel, int reset);
}
