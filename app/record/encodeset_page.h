// The record menu's encoding page: the record tab (continuous and event
// main streams per channel), the snapshot tab and the additional record
// settings dialog of the record tab's More button.
#pragma once

#include "app/core/menu_page.h"
#include "app/core/settings_page.h"
#include "app/record/encode_records.h"
#include "ov/types.h"

extern const page_descriptor encodeset_page;
extern const settings_part encodeset_record_part;
extern const settings_part encodeset_pic_part;

// The tabs of the page, in sheet order.
constexpr int kEncodesetTabs = 2;
extern const sheet_tab encodeset_tabs[kEncodesetTabs];

// Whether the snapshot tab is offered.
bool encodeset_has_snapshot_tab();

// The additional record settings of the record tab's current channel: edits
// the entry's record parameters and sets *changed to 1 when OK took them.
// Always 0.
int encodeset_more_create(HWND host, int channel, encode_cache_entry* entry, int* changed);
