// The live view's shared video area: where the small live-video hole of the
// open settings page lies on the screen. A page publishes its hole when it
// paints and fills it with the transparent pixel, through which the live
// picture shows; it resets the record when it opens and closes, unless the
// recorder's live view owns the record (capability bit kFeatureOwnVideoArea).
#pragma once

#include <cstdint>

#include "ov/types.h"

// Feature word 3 of the capability record: the live view keeps the video
// area itself, so pages leave its owner and shown flag alone.
constexpr uint32_t kFeatureOwnVideoArea = 0x8;

struct video_area_record {
    int32_t owner = -1;                          // -1: no window shows live video through it
    int32_t x = 0, y = 0, width = 0, height = 0; // screen coordinates
    int32_t shown = 0;
};

// The record (one for the program; the GUI thread reads and writes it).
video_area_record& video_area();

// A page's live-video hole from its layout record (section, key: x, y, w,
// h; x and w scaled to the display's width, h to its height, y as laid out):
// the display's page video size (get_page_video_size) centred in that
// place, never left of or above the page. Empty without the record.
RECT page_video_view(const char* section, const char* key, int display);

// A page's start and close: no owner and nothing shown, unless the live view
// owns the record.
void reset_video_area();

// A page's paint: view (client coordinates of page) becomes the published
// area and is filled with the transparent pixel through dc; when the live
// view owns the record and shows nothing there the hole is left as it is,
// and while a message box is open the live view repaints its picture.
void publish_video_area(HWND page, HDC dc, const RECT& view);
// Whether publish_video_area fills the view whatever the live view shows
// (the live view does not own the record), so that an erase of the page
// beneath may leave the view out.
bool video_area_always_filled();
