// The storage-device file browser of the camera pages (the camera list's
// import and export, the camera upgrade) and of the RAID adapter's upgrade:
// the device combo, the file list of the chosen device filtered by the
// current file type, its free space, and the path of the chosen file.
#pragma once

#include <cstdint>
#include <vector>

#include "app/common/file_browser.h"
#include "ov/types.h"

struct device_files {
    int index = -1; // the chosen device; -1 none
    export_device device{};
    std::vector<export_file> files; // the listed files, in list order
};

// Fills the device combo (kFileBrowserDeviceId) and chooses the first.
void fill_device_combo(HWND window, device_files& state, intptr_t free_id);
// The combo's device, its free space into free_id (0: none) and its files.
void show_device_files(HWND window, device_files& state, intptr_t free_id);
// Whether a storage device is present.
bool has_storage_device();
// The path of the selected file of the list ("<directory>/<name>") into
// path: false without a selected file, for a folder, an unsafe name or a
// path that does not fit.
bool chosen_device_file(HWND window, const device_files& state, char* path, int size);

// The file of the list's selected row (a folder too), or null without one.
const export_file* selected_device_file(HWND window, const device_files& state);
// The path of the existing regular file name inside the chosen device's
// directory, into path: false, path empty, for a name that is not one
// plain file name (a separator, "." or "..", a control character), whose
// extension is none of extensions (null-ended, compared without regard to
// case), that is missing, or that lies outside the directory once its
// links are followed.
bool resolve_device_file(const device_files& state, const char* name, const char* const* extensions,
                         char* path, int size);
// The file resolve_device_file takes, opened for reading relative to a
// handle on the device's directory, no link followed on the way from it (a
// link inside the directory is taken as resolved): its descriptor, or -1.
// Held while the user is asked, it is the file checked, whatever the
// directory's path names meanwhile.
int open_device_file(const device_files& state, const char* name, const char* const* extensions);
// A new file name in the chosen device's directory, opened for writing
// (never an existing file or a link): its descriptor, or -1; its path into
// path (size bytes), for a caller that removes what it could not finish.
int create_device_file(const device_files& state, const char* name, char* path, int size);
