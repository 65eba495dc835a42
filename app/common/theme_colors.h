// The menu application's theme colours: read once from section "appcolors"
// of the main configuration (res/conf/appcolors.cfg), the way the toolkit
// reads its element colours, and handed out as pixels of a device context.
#pragma once

#include <cstdint>

#include "ov/types.h"

enum class theme_color : uint8_t {
    frame_body,        // a sub-menu frame around its column and page area
    divider,           // the bar between a frame's column and its page area
    divider_edge,      // the bar's right edge
    page_band,         // the band at the foot of a page
    tip_band,          // the tip band at the foot of a titled dialog (the login)
    ptz_panel,         // the PTZ panel and its pages
    text,              // text drawn straight on the live view and stand-in windows
    text_hint,         // the live view's quieter second line
    pane_frame,        // the frame of the live-view pane the pane buttons belong to
    playback_bar,      // the playback screen's top and bottom bars
    playback_bar_edge, // the line between a playback bar and the video area
    playback_video,    // the playback screen's video area
    playback_cursor,   // the time bar's cursor line and time over the bar's dark ground
    count
};

// The colour as 0xBBGGRR; black for a key that is missing or not a colour.
uint32_t theme_bgr(theme_color color);
// The colour as a pixel of dc's format.
uint32_t theme_pixel(HDC dc, theme_color color);
