// What the event result and file management windows build their tab pages
// from: the page bar below a list or thumbnail box, the total-size text of
// the checked results and the tail of their tabs.
#pragma once

#include <cstdint>

#include "app/common/page_background.h"
#include "app/common/window_tail.h"
#include "ov/resource.h"
#include "ov/types.h"

// The caption of a layout record, "" without one.
const char* result_caption(const ControlResource* r);
// The layout rectangle of (section, key) scaled from design coordinates to
// the display's screen (x and w by its width, y and h by its height); empty
// when the key is missing.
RECT result_scaled_rect(const char* section, const char* key, int display);
// The preview's place centred in frame: the picture's size on a main
// output, the smaller preview on an auxiliary one, scaled the same way.
RECT result_preview_rect(const RECT& frame, int display);
// The control id of page, or null when the page has none.
HWND result_control(HWND page, intptr_t id);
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
// The tail of every tab page of these windows: it may always be left, takes
// no sheet command and erases in the page background.
inline constexpr window_tail kResultTabTail{
    .kind = window_kind::page, .background = paint_page_background, .may_leave = true};
// What a tab page of a result window hands on: the play time of its player
// shown (kMsgShowTime), the rest to tail.
LRESULT result_tab_tail(HWND page, int message, WPARAM wParam, LPARAM lParam,
                        const window_tail& tail = kResultTabTail);

// The play states of a result window's preview pane.
constexpr int kPlayStateStopped = 6;
constexpr int kPlayStatePlaying = 7;
constexpr int kPlayStatePaused = 8;
constexpr int kPlayStateHoldPause = 9;
