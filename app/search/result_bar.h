// The pictures and bars the result windows share: the page bar's and the
// transport's bitmaps (section "searchresult"), the page bar built from
// them, and picture buttons over a normal, a focused and a disabled
// background.
#pragma once

#include "ov/bitmap.h"
#include "ov/types.h"

// A bitmap of section "searchresult" by key; an empty record when missing.
Bitmap* result_bitmap(const char* key);
// A picture button at (x, y) as large as its picture, with the focused
// and disabled forms over the given backgrounds (hover: focused).
HWND result_picture_button(HWND parent, intptr_t id, const char* caption, const char* picture,
                           const char* disabled, const char* background, const char* hover, int x,
                           int y, bool shown);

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
