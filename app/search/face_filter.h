// The face-attribute filter dialog of the playback screen's smart search: a
// gender, an age group and glasses, switched on as a whole. OK keeps the
// choice and runs the face search through the searching window.
#pragma once

#include <cstdint>

#include "app/common/option_tables.h"
#include "ov/dialog.h"
#include "ov/types.h"

constexpr intptr_t kFilterOkId = DIALOG_ID_OK;
constexpr intptr_t kFilterCloseId = DIALOG_ID_CANCEL;
constexpr intptr_t kFilterEnableId = 18226;
constexpr intptr_t kFilterGenderId = 18227;
constexpr intptr_t kFilterAgeId = 18228;
constexpr intptr_t kFilterGlassesId = 18229;

// The filter the next face search uses; all zero at start (off, everyone).
struct face_filter {
    int32_t enable;
    int32_t age;
    int32_t gender;
    int32_t glasses; // -1 when the dialog has no glasses row
};
face_filter& face_filter_values();

constexpr int kGenderRows = 3;
constexpr int kAgeRows = 5;
constexpr int kGlassesRows = 3;
extern const option_entry gender_options[kGenderRows];
extern const option_entry age_options[kAgeRows];
extern const option_entry glasses_options[kGlassesRows];

extern "C" {
int filter_create(HWND owner);
LRESULT filter_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}
