// What the event result and file management windows build their tab pages
// from: controls at their layout places, the page bar below a list or
// thumbnail box, and the total-size text of the checked results.
#pragma once

#include <cstdint>

#include "ov/resource.h"
#include "ov/types.h"

// The layout record of (section, key), null when the key is missing.
const ControlResource* result_layout(const char* section, const char* key);
const char* result_caption(const ControlResource* r);
// A control of class at the layout place of (section, key) on page, its y
// replaced by y when y >= 0; HWND_INVALID when the key is missing.
HWND result_control(HWND page, const char* cls, const char* section, const char* key, DWORD style,
                    DWORD exStyle, intptr_t id, int y = -1);
// The layout rectangle of (section, key) scaled from design coordinates to
// the display's screen (x and w by its width, y and h by its height); empty
// when the key is missing.
RECT result_scaled_rect(const char* section, const char* key, int display);
// The preview's place centred in frame: the picture's size on a main
// output, the smaller preview on an auxiliary one, scaled the same way.
RECT result_preview_rect(const RECT& frame, int display);
// The control id of page, or null when the page has none.
HWND result_item(HWND page, intptr_t id);
void result_show(HWND page, intptr_t id, bool show);
void result_enable(HWND page, intptr_t id, bool enable);
void result_set_text(HWND page, intptr_t id, const char* text);
// The page bar in the band below box: the page text, first, previous, next
// and last, the page-number box and go, right-aligned (section "searchresult").
void result_create_page_bar(HWND page, const RECT& box);
// The caption of (section, key) as a format of the size of total bytes into
// control id; nothing when the key is missing.
void result_show_total(HWND page, intptr_t id, const char* section, const char* key,
                       uint64_t total);
// What every tab page of these windows answers alike: it may always be left,
// takes no sheet command and erases in the page background. True with
// *answer set when message was one of those.
bool result_page_message(HWND page, int message, WPARAM wParam, LPARAM lParam, LRESULT* answer);
