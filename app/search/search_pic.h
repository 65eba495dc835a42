// The picture search page of the export frame: the ticked channels, a
// picture type and a time range.
#pragma once

#include <cstdint>

#include "app/common/option_tables.h"
#include "ov/types.h"

constexpr intptr_t kPicSearchRunId = 18231;
constexpr intptr_t kPicSearchCloseId = 2;
constexpr intptr_t kPicSearchTypeId = 18224;
constexpr int kPictureTypeRows = 11;
// The picture types: the record types pictures are captured by, snapshots
// and playback snapshots, and all.
extern const option_entry record_type_table[kPictureTypeRows];

extern "C" {
void search_pic_fill_types(HWND tab);
void search_pic_build_condition(HWND tab);
void search_pic_run(int display, HWND tab);
}
