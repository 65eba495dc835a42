// The general search page of the export frame: channels, record type, file
// status, optional record mode and a time range, then Search or Export.
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"
#include "base/big_bit.h"
#include "ov/types.h"

extern const page_descriptor search_gen_page;

// Control ids of the page (the sheet's one page holds them).
constexpr intptr_t kSearchGenSearchId = 18205;
constexpr intptr_t kSearchGenCloseId = 4103;
constexpr intptr_t kSearchGenExportId = 18203;
constexpr intptr_t kSearchGenSpanId = 18192;
constexpr intptr_t kSearchGenRecordModeId = 18193;
constexpr intptr_t kSearchGenRecordTypeId = 18194;
constexpr intptr_t kSearchGenFileStatusId = 18195;
// The frame control that Left hands the keys back to.
constexpr intptr_t kSearchGenFrameFocusId = 18191;

// The one page of the page window's sheet, HWND_INVALID without it.
HWND search_gen_sheet_page(HWND page);

extern "C" {
// The search condition and the display's search state from the page's controls.
void search_gen_build_condition(int display, HWND page);
// Search: the condition, the searching window, then its outcome.
void search_gen_on_search(int display, HWND page);
// The recorded span of each channel: cleared at the page's opening; nothing
// in the simulator fills it, so the span text stays empty.
void search_gen_reset_time_spans(big_bit set);
void search_gen_show_time_span(HWND window, intptr_t id, big_bit set);
// The record-mode combo box of the page: normal, and draw-frame where the
// recorder records that way.
void search_gen_fill_record_mode(HWND page);
}

// One channel's recorded span (has_data 0: none).
struct channel_time_span {
    int32_t has_data;
    int64_t start;
    int64_t end;
};
// The span table's entries (analog + IP channels, channel order).
channel_time_span* channel_time_spans();
