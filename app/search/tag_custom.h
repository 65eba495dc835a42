// The custom tag dialog: the name of a tag at the play time, for a new tag
// (the playback screen) or an edited one (tag management). Its outcome is
// read by the caller once it has ended.
#pragma once

#include <cstdint>

#include "ov/dialog.h"
#include "ov/types.h"

constexpr intptr_t kTagTimeId = 17536;
constexpr intptr_t kTagNameId = 17537;
constexpr intptr_t kTagOkId = DIALOG_ID_OK;
constexpr intptr_t kTagCancelId = DIALOG_ID_CANCEL;
constexpr int kTagNameMax = 40;

// What the dialog is opened for.
constexpr int kTagDialogNew = 0;
constexpr int kTagDialogEdit = 1;

// The tag an edit shows: this recorder stores no tags, so it is empty.
struct tag_record {
    int32_t time;
    char name[kTagNameMax];
};

// Set by the caller before the dialog opens: the mode, the tag shown, and
// for an edit the tag's index and whether the display was out of tag
// playback when the tag page opened (for the tag store to come).
int& tag_dialog_mode();
tag_record& tag_dialog_record();
int& tag_dialog_index();
int& tag_dialog_not_in_playback();
// 1 from the dialog's start; 0 only when OK confirms an edited tag.
int tag_dialog_result();
// The name OK read last (tests and the tag store to come).
const char* tag_dialog_name();

extern "C" {
int tag_custom_create(HWND owner);
LRESULT tag_custom_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}
