/*
 * Fills the device combo and the file list from export_devices() and turns a chosen or named file
 * into a path or an open descriptor. fill_device_combo ends in show_device_files, which rebuilds
 * the caller's device_files state; the selection functions then use a list row as an index into
 * that state, so list and state must come from the same fill. Opening by name goes through
 * resolve_device_file, which checks the name and where its links lead, and then walks to the file
 * again from a directory handle, so a link swapped in between is refused.
 */
#include "app/common/device_files.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/common/formatting.h"
#include "app/common/list_columns.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

// Counts entries before the file type filter: a matching file beyond the first 256 entries is not
// listed.
constexpr int kFilesMax = 256;
// Name, size and extension; the fourth cell is left blank.
constexpr int kFileColumns = 4;

// A name that stays inside its directory: no separator, not "." or "..", no
// control character.
bool SafeName(const char* name) {
    if (!name[0] || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from turning negative where char is
    // signed and being refused as control characters.
    for (const char* p = name; *p; ++p)
        if (*p == '/' || static_cast<unsigned char>(*p) < 0x20) return false;
    return true;
}

// Something must stand before the extension: with ".cfg", "a.CFG" passes (5 > 4) and ".cfg" alone
// does not. A null list accepts no name.
bool HasExtension(const char* name, const char* const* extensions) {
    const size_t n = strlen(name);
    for (const char* const* e = extensions; e && *e; ++e) {
        const size_t m = strlen(*e);
        if (n > m && strcasecmp(name + n - m, *e) == 0) return true;
    }
    return false;
}

// The device's directory with its links followed, into root (PATH_MAX
// bytes): false without a chosen device or directory.
bool DeviceRoot(const device_files& state, char* root) {
    return state.index >= 0 && state.device.directory[0] != '\0' &&
           realpath(state.device.directory, root) != nullptr;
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
    // The old state goes first, so a device that fails to answer leaves index -1 and no files
    // instead of the previous listing. Pointers from selected_device_file end here too.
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
        // A negative result counts as no files and one above the buffer is cut, so the loop stays
        // inside all.
        const int n =
            std::clamp(export_devices().files(chosen, all.data(), kFilesMax), 0, kFilesMax);
        for (int i = 0; i < n; ++i) {
            all[static_cast<size_t>(i)].name[kExportNameSize - 1] = '\0';
            const export_file& f = all[static_cast<size_t>(i)];
            // Folders pass whatever the filter says; the functions that build a path refuse them
            // later.
            if (f.folder || export_filter_matches(export_filter_index, f.name))
                state.files.push_back(f);
        }
    }
    // Without a device the text is empty, which clears the figure of the device shown before.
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
        // The last dot decides: "a.tar.gz" shows "gz". A folder, or a name without a dot, shows
        // nothing.
        const char* dot = f.folder ? nullptr : strrchr(f.name, '.');
        snprintf(cell(2), kListCellTextSize, "%s", dot ? dot + 1 : "");
        add_list_rows(list, static_cast<int>(i), kFileColumns, cells);
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
}

// The pointer leads into state.files and holds only until the state is filled again. The row is
// checked against the state because the two are kept apart.
const export_file* selected_device_file(HWND window, const device_files& state) {
    int row = -1;
    const HWND list = GetDlgItem(window, kFileBrowserListId);
    if (!SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&row)))
        return nullptr;
    if (state.index < 0 || row < 0 || static_cast<size_t>(row) >= state.files.size())
        return nullptr;
    return &state.files[static_cast<size_t>(row)];
}

// Joins the directory as the device reports it, with no link followed and no check that the file
// still exists; resolve_device_file does both.
bool chosen_device_file(HWND window, const device_files& state, char* path, int size) {
    if (!path || size <= 0) return false;
    path[0] = '\0';
    const export_file* chosen = selected_device_file(window, state);
    if (!chosen) return false;
    const export_file& f = *chosen;
    if (f.folder || !SafeName(f.name)) return false;
    const int n =
        snprintf(path, static_cast<size_t>(size), "%s/%s", state.device.directory, f.name);
    // A cut path could name a different file, so it is emptied rather than returned.
    if (n < 0 || n >= size) {
        path[0] = '\0';
        return false;
    }
    return true;
}

// Both sides of the comparison are resolved with realpath first; otherwise a link in the
// directory's own path would make every file in it look foreign.
bool resolve_device_file(const device_files& state, const char* name, const char* const* extensions,
                         char* path, int size) {
    if (!path || size <= 0) return false;
    path[0] = '\0';
    if (!name || !SafeName(name) || !HasExtension(name, extensions)) return false;
    char root[PATH_MAX];
    if (!DeviceRoot(state, root)) return false;
    char joined[PATH_MAX];
    const int n = snprintf(joined, sizeof joined, "%s/%s", root, name);
    if (n < 0 || n >= static_cast<int>(sizeof joined)) return false;
    // A link may point anywhere: the file it leads to must stay under the root.
    char real[PATH_MAX];
    struct stat st {};
    const size_t rootLength = strlen(root);
    // A matching prefix is not enough: with root "/mnt/usb", "/mnt/usb2/a.cfg" matches all 8
    // characters, but the next one is '2' and not '/'. The test of root's last character lets root
    // "/" through, where the separator is already part of the prefix.
    if (!realpath(joined, real) || strncmp(real, root, rootLength) != 0 ||
        (real[rootLength] != '/' && root[rootLength - 1] != '/') || stat(real, &st) != 0 ||
        !S_ISREG(st.st_mode))
        return false;
    const int m = snprintf(path, static_cast<size_t>(size), "%s", real);
    if (m < 0 || m >= size) {
        path[0] = '\0';
        return false;
    }
    return true;
}

namespace {

// Opens path (relative, inside dir) one component at a time, following no
// link: a folder on the way or the file itself swapped for a link is refused
// instead of followed. The file is opened for reading (without waiting for
// a writer, should it be a pipe): its descriptor, or -1.
int OpenBeneath(int dir, const char* path) {
    std::string rest = path;
    // A duplicate, so the loop can close each handle it leaves while the caller's dir stays open.
    int at = dup(dir);
    while (at >= 0) {
        // For "cfg/a.bin" the first round opens "cfg" as a directory and the second opens "a.bin"
        // relative to it. A failed folder makes at -1, which ends the loop.
        const size_t slash = rest.find('/');
        const bool last = slash == std::string::npos;
        const std::string part = last ? rest : rest.substr(0, slash);
        const int next =
            part.empty() || part == "." || part == ".."
                ? -1
                : openat(at, part.c_str(),
                         O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? O_NONBLOCK : O_DIRECTORY));
        close(at);
        if (last) return next;
        at = next;
        rest.erase(0, slash + 1);
    }
    return -1;
}

} // namespace

int open_device_file(const device_files& state, const char* name, const char* const* extensions) {
    char path[PATH_MAX];
    if (!resolve_device_file(state, name, extensions, path, sizeof path)) return -1;
    char root[PATH_MAX];
    if (!DeviceRoot(state, root)) return -1;
    const size_t rootLength = strlen(root);
    if (strncmp(path, root, rootLength) != 0) return -1;
    // The part below the root, as OpenBeneath needs it: "/mnt/usb/cfg/a.bin" under "/mnt/usb"
    // becomes "cfg/a.bin".
    const char* inside = path + rootLength;
    while (*inside == '/')
        ++inside;
    const int dir = open(root, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return -1;
    const int fd = OpenBeneath(dir, inside);
    close(dir);
    // Asked of the descriptor, not the path, so the answer is about the very file that was opened.
    struct stat st {};
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        close(fd);
        return -1;
    }
    return fd;
}

// When the open itself fails, for instance because the name is taken, path stays filled. A caller
// may therefore remove path only after it got a descriptor, or it would delete a file it did not
// create.
int create_device_file(const device_files& state, const char* name, char* path, int size) {
    if (!path || size <= 0) return -1;
    path[0] = '\0';
    if (!name || !SafeName(name)) return -1;
    char root[PATH_MAX];
    if (!DeviceRoot(state, root)) return -1;
    const int n = snprintf(path, static_cast<size_t>(size), "%s/%s", root, name);
    if (n < 0 || n >= size) {
        path[0] = '\0';
        return -1;
    }
    // O_EXCL refuses an existing name, a link among them.
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}
