// The network detection page (section "netda"): its controls, its timer and
// the drawing of its graph.
#pragma once

#include <cstdint>

#include "app/system/maint_pages.h"
#include "app/system/netda_traffic.h"
#include "ov/types.h"

// The traffic tab.
constexpr intptr_t kNetdaAxisMaxId = 20992;
constexpr intptr_t kNetdaAxisMinId = 20993;
constexpr intptr_t kNetdaCurrentNicId = 20994;
constexpr intptr_t kNetdaSendRateId = 20995;
constexpr intptr_t kNetdaReceiveRateId = 20996;
constexpr intptr_t kNetdaNicListId = 20997;
constexpr intptr_t kNetdaTrafficCloseId = 20998;
// The statistics tab.
constexpr intptr_t kNetdaStatListId = 21104;
constexpr intptr_t kNetdaStatRefreshId = 21105;
constexpr intptr_t kNetdaStatCloseId = 21106;
// The traffic tab's one-second tick, and the page's second timer id, which
// the close stops as well.
constexpr int kNetdaTickTimer = 8196;
constexpr int kNetdaSpareTimer = 8197;

// The grid over the graph area: 15 columns and 8 rows of the area's width
// and height (integer steps) in the grid colour.
void netda_draw_lines(HDC dc, const RECT& area);
// The current interface's send curve, then its receive curve, when it is
// shown.
void netda_draw_curves(HDC dc, const netda_traffic& traffic);
