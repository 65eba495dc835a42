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
// The chosen file as a path that stays on its device, into path: false when
// chosen_device_file has none, when the name's extension is not one of
// extensions (";" between them, such as ".bin;.rom", compared without
// regard to case), or when the file, its links followed, is not a regular
// file inside the device's directory.
bool resolve_chosen_device_file(HWND window, const device_files& state, const char* extensions,
                                char* path, int size);
