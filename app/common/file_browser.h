// What every external-device file browser shares (the export dialog, the
// playback side bar's device page, the import and upgrade pages): the
// file-type patterns and the one current filter choice, the filter combo's
// filling and change, and where the backup devices and their files come
// from.
#pragma once

#include <cstdint>

#include "app/common/option_tables.h"
#include "ov/types.h"

// The browsers' controls: the file list, the device combo, the filter combo.
constexpr intptr_t kFileBrowserListId = 4128;
constexpr intptr_t kFileBrowserDeviceId = 4130;
constexpr intptr_t kFileBrowserFilterId = 4131;

constexpr int kExportFileTypeRows = 13;
// The file-type patterns, shown as they stand; the value is the filter index.
extern const option_entry export_file_types[kExportFileTypeRows];
// The current filter index, one for the whole program: each browser sets
// its own default before it fills its filter combo.
extern int export_filter_index;

// A backup device and a file on it, as the device source tells them.
constexpr int kExportNameSize = 128;
struct export_device {
    char name[kExportNameSize];
    char directory[kExportNameSize]; // where its files are; new folders go there
    uint64_t free_bytes;
    int erases; // erased rather than formatted
};
struct export_file {
    char name[kExportNameSize];
    uint64_t size;
    int64_t modified;
    bool folder;
};
// Where the browsers find their backup devices: the simulated recorder has
// none, a test gives its own. device fills the record of device index and
// files up to max files of its directory; each answers 0 (files: how many),
// or -1.
struct export_device_source {
    int (*count)(void);
    int (*device)(int index, export_device* out);
    int (*files)(int index, export_file* out, int max);
};
void set_export_device_source(const export_device_source* source);
const export_device_source& export_devices();

// Whether a file name matches the filter's patterns ("*.mp4;*.zip"); the
// extension is compared without regard to case. An index outside the table
// matches nothing.
bool export_filter_matches(int filter, const char* name);

extern "C" {
// Fills window's filter combo with the patterns (item value the index) and
// selects the current filter.
void export_fill_filters(HWND window);
// A command of window's filter combo: on a change the current filter
// becomes the combo's choice. Answers window's file list, for the caller to
// refill.
HWND select_export_device(HWND window, WPARAM command);
}
