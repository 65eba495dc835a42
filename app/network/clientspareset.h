// The hot-spare working-mode page: the system menu's "spareset" entry.
#pragma once

#include "app/core/menu_page.h"
#include "ov/types.h"

extern const page_descriptor clientspareset_page;

// The timer that looks at the spare's status while the page is open.
constexpr int kSpareStatusTimer = 8207;

// The frame round the working-mode choice in a tab: round the layout
// rectangle of (section, key), or round the tab's whole client area when
// the layout lacks that key.
void clientspareset_draw_mode_frame(HWND tab, HDC dc, const char* section, const char* key);
