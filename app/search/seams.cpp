// Seams of the search area: the event search page's combo fills, which fill
// nothing until that page exists.
#include "app/search/event_fill.h"

#include "base/seam.h"

#define OV_SEAM_OWNER "app/search"

extern "C" {
OV_SEAM(void, search_event_fill_event_types, (HWND, intptr_t), return;)
OV_SEAM(void, search_event_fill_rule_types, (HWND, intptr_t), return;)
OV_SEAM(void, search_event_fill_ahead, (HWND, intptr_t), return;)
OV_SEAM(void, search_event_fill_delay, (HWND, intptr_t), return;)
}
