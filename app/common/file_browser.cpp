/*
 * Keeps the shared file-type filter and the source of backup devices for the file browsers. A
 * combo change stores the new filter index, which export_filter_matches can then be given to test
 * file names. The device source is a replaceable table of functions that falls back to one
 * reporting no devices.
 */
#include "app/common/file_browser.h"

#include <fnmatch.h>

#include <cstring>
#include <string>
#include <string_view>

#include "ov/ctrl/combobox.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

// A row's value must equal its position, because matching uses the filter index as a subscript.
const option_entry export_file_types[kExportFileTypeRows] = {
    {"*.mp4", 0},        {"*.jpg", 1},
    {"*.xls", 2},        {"*.txt", 3},
    {"*.dav;*.mav", 4},  {"*.bin", 5},
    {"*.mp4;*.zip", 6},  {"*.mp4;*.jpg;*.zip", 7},
    {"*.dav;*.zip", 8},  {"*.mp4;*.xls;*.zip", 9},
    {"*.jpg;*.xls", 10}, {"*.mp4;*.jpg;*.xls;*.zip", 11},
    {"*.*", 12},
};

int export_filter_index = 0;

namespace {

int NoDevices() {
    return 0;
}
int NoDevice(int, export_device*) {
    return -1;
}
int NoFiles(int, export_file*, int) {
    return -1;
}
// Standing in for a null source, this lets callers use the table without testing it.
constexpr export_device_source kNoBackupDevices{NoDevices, NoDevice, NoFiles};
const export_device_source* g_devices = &kNoBackupDevices;

// "*.*" stands for every file, with or without an extension.
bool Matches(std::string_view pattern, const char* name) {
    // fnmatch would insist on a dot here and turn away a name such as "README".
    if (pattern == "*.*") return true;
    // The copy supplies the terminator fnmatch needs; a piece cut from a longer list has none of
    // its own.
    const std::string one(pattern);
    return fnmatch(one.c_str(), name, FNM_CASEFOLD) == 0;
}

} // namespace

void set_export_device_source(const export_device_source* source) {
    g_devices = source ? source : &kNoBackupDevices;
}

const export_device_source& export_devices() {
    return *g_devices;
}

bool export_filter_matches(int filter, const char* name) {
    if (filter < 0 || filter >= kExportFileTypeRows || !name) return false;
    std::string_view patterns = export_file_types[filter].key;
    // For "*.mp4;*.zip" the first separator is at 5, so "*.mp4" is tried and 6 characters are
    // dropped; "*.zip" then has no separator and ends the loop.
    while (!patterns.empty()) {
        const size_t end = patterns.find(';');
        if (Matches(patterns.substr(0, end), name)) return true;
        if (end == std::string_view::npos) break;
        patterns.remove_prefix(end + 1);
    }
    return false;
}

extern "C" {

void export_fill_filters(HWND window) {
    SendDlgItemMessage(window, kFileBrowserFilterId, COMBO_RESET_ITEMS, 0, 0);
    for (const option_entry& e : export_file_types)
        SendDlgItemMessage(window, kFileBrowserFilterId, COMBO_ADD_STRING,
                           static_cast<WPARAM>(e.value), reinterpret_cast<LPARAM>(e.key));
    SendDlgItemMessage(window, kFileBrowserFilterId, COMBO_SET_CUR_INDEX,
                       static_cast<WPARAM>(export_filter_index), 0);
}

HWND select_export_device(HWND window, WPARAM command) {
    if (HIWORD(command) == COMBO_NOTE_CHANGED) {
        const HWND combo = GetDlgItem(window, static_cast<intptr_t>(LOWORD(command)));
        // A missing combo stores -1, an index that matches no file.
        export_filter_index = combo && combo != HWND_INVALID && IsWindow(combo)
                                  ? static_cast<int>(SendMessage(combo, COMBO_GET_CUR_SEL, 0, 0))
                                  : -1;
    }
    return GetDlgItem(window, kFileBrowserListId);
}
}
