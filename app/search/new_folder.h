// The new-folder dialog of the export and import dialogs: a name, OK and
// Cancel. OK makes the folder inside the directory the caller browses.
#pragma once

#include <cstdint>

#include "ov/dialog.h"
#include "ov/types.h"

constexpr intptr_t kNewFolderNameId = 18272;
constexpr intptr_t kNewFolderOkId = DIALOG_ID_OK;
constexpr intptr_t kNewFolderCancelId = DIALOG_ID_CANCEL;
constexpr int kNewFolderNameMax = 32;

// Why a folder name is refused.
enum class folder_name_check { ok, empty, separator, dot_name, control_char };

// A name that makes exactly one folder right inside the browsed directory.
folder_name_check check_folder_name(const char* name);

extern "C" {
// Runs the dialog over host for the directory browsed (null or empty: there
// is none, and OK says so). Always 0: the callers refresh their views.
int newfolder_open(HWND host, const char* directory);
}
