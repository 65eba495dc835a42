// The pictures and bars the result windows share: the page bar's and the
// transport's bitmaps (section "searchresult"), the page bar built from
// them, and picture buttons over a normal, a focused and a disabled
// background.
#pragma once

#include <cstdint>

#include "ov/bitmap.h"
#include "ov/types.h"

// A bitmap of section "searchresult" (or of section) by key; an empty
// record when missing.
Bitmap* result_bitmap(const char* key);
Bitmap* result_bitmap_in(const char* section, const char* key);
// A picture button at (x, y) as large as its picture, with the focused
// and disabled forms over the given backgrounds (hover: focused); its
// pictures from section "searchresult" or from section.
HWND result_picture_button(HWND parent, intptr_t id, const char* caption, const char* picture,
                           const char* disabled, const char* background, const char* hover, int x,
                           int y, bool shown);
HWND result_picture_button_in(const char* section, HWND parent, intptr_t id, const char* caption,
                              const char* picture, const char* disabled, const char* background,
                              const char* hover, int x, int y, bool shown);
// A result window's transport as picture buttons of section: the pictures
// "<section>_stop" ... "<section>_next" with their "_disable" forms over
// "<section>_btn_bg_bmp" (focused: "<section>_btn_bg_hover_bmp"), side by
// side from the centre of the section's "btn_bg" less twice the stop
// picture's width, on the row of "stop"; pause, hidden, shares play's slot.
struct result_transport_ids {
    intptr_t stop, play, pause, prev, next;
};
void result_create_transport(HWND page, const char* section, const result_transport_ids& ids);

extern "C" {
// Forgets the page bar's and the transport's pictures, so that each is taken
// again from the toolkit's resources (which a restart renews) when first
// asked for.
void searchresult_load_bitmaps(void);
// The page bar in the band just below the box (x, y, w, h): the text on the
// left, the buttons, the page-number box and go right-aligned.
void searchresult_create_page_bar(HWND page, int x, int y, int w, int h);
// Draws the bar's band along the bottom edge of the box.
void searchresult_paint_page_band(HDC dc, const RECT& box);
}
