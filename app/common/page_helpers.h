// Small routines the settings pages and the playback painters share: the
// Apply button after an edit and the client point of the screen origin (one
// bit of a channel set is big_bit_set of base/big_bit.h).
#pragma once

#include <cstdint>

#include "app/common/app_ids.h"
#include "ov/types.h"

extern "C" {
// Enables the page's Apply button (its first child with kPageApplyId);
// nothing for an invalid window or a page without one.
void enable_apply_button(HWND page);
// The same for a control's command whose notification code (the high word)
// reports a changed choice or text (1 or 5); other codes do nothing.
void enable_apply_on_notify(HWND page, WPARAM wParam);
// A trackbar-like control's step notification (code 6 or 7, the high word
// of its WMSG_COMMAND) enables the page's Apply button; other codes do
// nothing.
void videotamperset_enable_apply(HWND page, int code);
// Stores the client position of the screen origin as the empty rectangle
// {x, y, x, y}; nothing for a null rectangle.
void screen_point_to_client_rect(HWND window, RECT* out);
}
