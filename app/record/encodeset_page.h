// The record menu's encoding page: the record tab (continuous and event
// main streams per channel), the sub-stream tab, the snapshot tab and the
// additional record settings dialog of the record tab's More button.
#pragma once

#include "app/core/menu_page.h"
#include "app/core/settings_page.h"
#include "app/record/encode_records.h"
#include "ov/types.h"

extern const page_descriptor encodeset_page;
extern const settings_part encodeset_record_part;
extern const settings_part encodeset_sub_part;
extern const settings_part encodeset_pic_part;

// The tabs of the page, in sheet order.
constexpr int kEncodesetTabs = 3;
extern const sheet_tab encodeset_tabs[kEncodesetTabs];

// Whether the sub-stream and snapshot tabs are offered.
bool encodeset_has_sub_stream();
bool encodeset_has_snapshot_tab();

// The record and sub-stream tabs save a channel when another is chosen:
// the saved channel's slot goes once the new channel shows, the recorder
// holding what the slot held.
struct encode_stream_tab : settings_page {
    int saved = 0;
};
void encodeset_forget_saved(settings_page& page);
// A tab whose first channel could not be read says so.
void encodeset_first_load_failed(settings_page& page);

// The additional record settings of the record tab's current channel: edits
// the entry's record parameters and sets *changed to 1 when OK took them.
// Always 0.
int encodeset_more_create(HWND host, int channel, encode_cache_entry* entry, int* changed);
