#include "app/common/device_files.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/common/formatting.h"
#include "app/common/list_columns.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

constexpr int kFilesMax = 256;
constexpr int kFileColumns = 4;

// A name that stays inside its directory: no separator, not "." or "..", no
// control character.
bool SafeName(const char* name) {
    if (!name[0] || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || static_cast<unsigned char>(*p) < 0x20) return false;
    return true;
}

// Whether name ends with one of the extensions.
bool ExtensionListed(const char* name, const char* extensions) {
    const char* dot = strrchr(name, '.');
    if (!dot || !extensions) return false;
    const size_t length = strlen(dot);
    for (const char* p = extensions; *p;) {
        const char* end = strchr(p, ';');
        const size_t n = end ? static_cast<size_t>(end - p) : strlen(p);
        if (n == length && strncasecmp(p, dot, n) == 0) return true;
        if (!end) break;
        p = end + 1;
    }
    return false;
}

// The real path of path (links followed), empty when it does not resolve.
std::string RealPath(const char* path) {
    const std::unique_ptr<char, decltype(&free)> real(realpath(path, nullptr), free);
    return real ? std::string(real.get()) : std::string();
}

} // namespace

bool has_storage_device() {
    return export_devices().count() > 0;
}

void fill_device_combo(HWND window, device_files& state, intptr_t free_id) {
    SendDlgItemMessage(window, kFileBrowserDeviceId, COMBO_RESET_ITEMS, 0, 0);
    const int count = export_devices().count();
    for (int i = 0; i < count; ++i) {
        export_device d{};
        if (export_devices().device(i, &d) != 0) continue;
        d.name[kExportNameSize - 1] = '\0';
        SendDlgItemMessage(window, kFileBrowserDeviceId, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(d.name));
    }
    if (count > 0) SendDlgItemMessage(window, kFileBrowserDeviceId, COMBO_SET_CUR_SEL, 0, 0);
    show_device_files(window, state, free_id);
}

void show_device_files(HWND window, device_files& state, intptr_t free_id) {
    const int chosen =
        static_cast<int>(SendDlgItemMessage(window, kFileBrowserDeviceId, COMBO_GET_CUR_SEL, 0, 0));
    state = device_files{};
    if (chosen >= 0 && chosen < export_devices().count() &&
        export_devices().device(chosen, &state.device) == 0)
        state.index = chosen;
    state.device.name[kExportNameSize - 1] = '\0';
    state.device.directory[kExportNameSize - 1] = '\0';
    char free[kExportNameSize] = "";
    if (state.index >= 0) {
        format_size(free, sizeof free, state.device.free_bytes, "B");
        std::vector<export_file> all(kFilesMax);
        const int n =
            std::clamp(export_devices().files(chosen, all.data(), kFilesMax), 0, kFilesMax);
        for (int i = 0; i < n; ++i) {
            all[static_cast<size_t>(i)].name[kExportNameSize - 1] = '\0';
            const export_file& f = all[static_cast<size_t>(i)];
            if (f.folder || export_filter_matches(export_filter_index, f.name))
                state.files.push_back(f);
        }
    }
    if (free_id) SetDlgItemText(window, free_id, free);
    const HWND list = GetDlgItem(window, kFileBrowserListId);
    if (!IsWindow(list)) return;
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    char cells[kFileColumns * kListCellTextSize] = {};
    for (size_t i = 0; i < state.files.size(); ++i) {
        const export_file& f = state.files[i];
        std::memset(cells, 0, sizeof cells);
        auto cell = [&cells](int column) { return cells + kListCellTextSize * column; };
        snprintf(cell(0), kListCellTextSize, "%s", f.name);
        if (!f.folder) format_size(cell(1), kListCellTextSize, f.size, "B");
        const char* dot = f.folder ? nullptr : strrchr(f.name, '.');
        snprintf(cell(2), kListCellTextSize, "%s", dot ? dot + 1 : "");
        add_list_rows(list, static_cast<int>(i), kFileColumns, cells);
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
}

bool chosen_device_file(HWND window, const device_files& state, char* path, int size) {
    if (!path || size <= 0) return false;
    path[0] = '\0';
    int row = -1;
    const HWND list = GetDlgItem(window, kFileBrowserListId);
    if (!SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&row)))
        return false;
    if (state.index < 0 || row < 0 || static_cast<size_t>(row) >= state.files.size()) return false;
    const export_file& f = state.files[static_cast<size_t>(row)];
    if (f.folder || !SafeName(f.name)) return false;
    const int n =
        snprintf(path, static_cast<size_t>(size), "%s/%s", state.device.directory, f.name);
    if (n < 0 || n >= size) {
        path[0] = '\0';
        return false;
    }
    return true;
}

bool resolve_chosen_device_file(HWND window, const device_files& state, const char* extensions,
                                char* path, int size) {
    if (!path || size <= 0) return false;
    char joined[2 * kExportNameSize + 2];
    const bool chosen = chosen_device_file(window, state, joined, sizeof joined);
    path[0] = '\0';
    if (!chosen || !ExtensionListed(strrchr(joined, '/') + 1, extensions)) return false;
    const std::string root = RealPath(state.device.directory);
    const std::string real = RealPath(joined);
    if (root.empty() || real.size() <= root.size() || real.compare(0, root.size(), root) != 0 ||
        (root != "/" && real[root.size()] != '/'))
        return false;
    struct stat info {};
    if (stat(real.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (real.size() >= static_cast<size_t>(size)) return false;
    memcpy(path, real.c_str(), real.size() + 1);
    return true;
}
