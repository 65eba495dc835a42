// The configuration page of the maintenance frame: the recorder's settings
// exported to a file on a backup device, or imported from one. An import is
// confirmed first and the recorder restarts to take it; an export writes a
// new file into the chosen device's folder. Files are opened only inside
// that folder and only with the configuration's extension.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "app/common/control_rows.h"
#include "app/common/device_files.h"
#include "app/common/disks.h"
#include "app/common/file_browser.h"
#include "app/common/foot_buttons.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/property_sheet.h"
#include "app/core/display_state.h"
#include "app/core/search_hooks.h"
#include "app/core/shutdown_hint.h"
#include "app/system/maint_pages.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = kConfigurationSection;
// The null entry ends the list, which travels without a count.
constexpr const char* kExtensions[] = {".bin", nullptr};
// Room for the names ExportName builds: "config_" (7), fourteen digits and ".bin" (4) make 25
// characters, 26 bytes with the terminator.
constexpr int kExportNameMax = 64;

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kButton = kShown | WSTYLE_NO_FRAME_HILITE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kListStyle = kShown | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kFreeStyle = kShown | STATIC_TYPE_EDIT_FRAMED_TEXT;

constexpr control_row kRows[] = {
    foot_button("export", kConfigExportId, kButton, kScaled),
    foot_button("close", kPageExitId, kButton, kScaled),
    {"device", COMBOBOX_CLASS_NAME, kFileBrowserDeviceId, kCombo, kScaled, true},
    {"refresh", BUTTON_CLASS_NAME, kConfigRefreshId, kButton, kScaled},
    {"filter", COMBOBOX_CLASS_NAME, kFileBrowserFilterId, kCombo, kScaled},
    {.key = "devlist",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kFileBrowserListId,
     .style = kListStyle,
     .ex_style = kScaled,
     .text = "List View"},
    {"free", STATIC_CLASS_NAME, kConfigFreeId, kFreeStyle, kScaled, true},
    foot_button("new", kConfigNewFolderId, kButton, kScaled),
    foot_button("import", kConfigImportId, kButton, kScaled),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// One per open page: CreatePage makes it and WMSG_DESTROY drops it. The handlers reach it through
// StateOf and do nothing when that gives null.
struct configuration_state {
    HWND page = HWND_INVALID;
    device_files browsed;
};
maint_page_state<configuration_state> g_state;

configuration_state* StateOf(HWND tab) {
    return g_state.of_tab(tab);
}

// An optical disc takes no new folder and no file of ours.
void ShowButtons(HWND tab) {
    // Depends on the global optical_device_flag, so the handlers that list the device again call
    // this afterwards to keep the buttons in step.
    const int shown = optical_device_flag ? SW_HIDE : SW_SHOW;
    for (intptr_t id : {kConfigNewFolderId, kConfigExportId, kConfigImportId})
        ShowWindow(GetDlgItem(tab, id), shown);
}

constexpr maint_browser kBrowser{kSection, kConfigFilter, kConfigFreeId, ShowButtons};

void configuration_refresh(HWND tab) {
    if (configuration_state* s = StateOf(tab)) maint_browser_refresh(tab, kBrowser, s->browsed);
}

void configuration_new_folder(HWND tab) {
    configuration_state* s = StateOf(tab);
    if (!s) return;
    // A negative index means no device is chosen; the dialog is then opened with a null directory.
    const char* directory = s->browsed.index >= 0 ? s->browsed.device.directory : nullptr;
    const HWND frame = maint_frame_of(tab);
    // The frame takes no input while the dialog is open. The handle is tested again before
    // enabling, since the window may have gone in the meantime.
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    open_new_folder_dialog(tab, directory);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    show_device_files(tab, s->browsed, kConfigFreeId);
    ShowButtons(tab);
}

// The whole file at path (resolved inside the device), at most the
// largest configuration the recorder takes.
bool ReadConfigFile(const char* path, std::vector<uint8_t>* data) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, so a link
    // cannot lead the read to another file.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    // Asked of the open descriptor rather than the path, so the checks apply to the very file
    // being read. Empty files and anything but regular files are refused, and the size is bounded
    // before it decides the allocation below.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
              st.st_size <= SIM_CONFIG_FILE_MAX;
    if (ok) {
        data->resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        // One read may return less than asked: with 1000 bytes wanted and 600 delivered, the next
        // pass asks for 400 at offset 600. An end of file before the full size, or a read error,
        // fails the whole read, so a shortened file is never passed on as complete.
        while (ok && done < data->size()) {
            const ssize_t n = read(fd, data->data() + done, data->size() - done);
            ok = n > 0;
            if (ok) done += static_cast<size_t>(n);
        }
    }
    close(fd);
    return ok;
}

// The import of the list's chosen file: the file named in the buffer is
// the selected row's, resolved inside the device; the recorder takes it
// and restarts.
void configuration_import(int display, HWND tab, char* file) {
    configuration_state* s = StateOf(tab);
    if (!s || !file) return;
    const export_file* chosen = selected_device_file(tab, s->browsed);
    if (!chosen || chosen->folder) {
        show_msg_box(tab, "commons", "itemselect", kMsgBoxInfo);
        return;
    }
    if (!resolve_device_file(s->browsed, chosen->name, kExtensions, file, kFileNameBufferSize)) {
        show_msg_box(tab, kSection, "filetypeerr", kMsgBoxError);
        return;
    }
    // Asked only once the choice has passed the checks, and before the file is opened; any answer
    // but yes leaves the recorder untouched.
    if (ask_yes_no(tab, kSection, "importok") != MSGBOX_RESULT_YES) return;
    std::vector<uint8_t> data;
    if (!ReadConfigFile(file, &data)) {
        show_msg_box(tab, kSection, "filetypeerr", kMsgBoxError);
        return;
    }
    int code = 0;
    {
        // The inner scope ends the busy cursor before a message box or the reboot window appears.
        maint_busy_cursor busy;
        get_display_context(display);
        code = maint_recorder().write_config_file(data.data(), static_cast<int>(data.size()));
    }
    // A non-zero code is shown to the user and ends the import without a restart.
    if (code != 0) {
        show_code_msg_box(tab, "commons", "savefailed_code", code);
        return;
    }
    maint_reboot_window(tab, kShutdownReboot);
}

// A name no earlier export of the same second has: "config_<date time>.bin".
void ExportName(char* name, int size) {
    // The time is the recorder's own, turned into local calendar fields. tm_year counts from 1900
    // and tm_mon from 0, so 124 and 2 are printed as 2024 and 03; the zero padding keeps every
    // name the same length and makes names sort by time.
    time_of_day now{};
    maint_recorder().time_now(&now);
    const time_t t = static_cast<time_t>(now.seconds);
    struct tm local {};
    localtime_r(&t, &local);
    snprintf(name, static_cast<size_t>(size), "config_%04d%02d%02d%02d%02d%02d.bin",
             local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
             local.tm_sec);
}

// Continues after partial writes until all bytes are taken. The closing fsync makes an error in
// reaching the device count as a failed export instead of passing unnoticed behind a success
// message.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return fsync(fd) == 0;
}

// The recorder's configuration into a new file of the chosen device; a
// file left half written is removed again.
bool ExportTo(const device_files& browsed) {
    if (browsed.index < 0) return false;
    std::vector<uint8_t> image(SIM_CONFIG_FILE_MAX);
    get_display_context(MainDisplayIndex);
    const int n = maint_recorder().read_config_file(image.data(), static_cast<int>(image.size()));
    // n is the number of bytes filled in. Zero or a negative value means there is nothing to
    // export, and a count above the buffer's size would make WriteAll read past its end.
    if (n <= 0 || n > static_cast<int>(image.size())) return false;
    char name[kExportNameMax];
    ExportName(name, sizeof name);
    char path[kFileNameBufferSize];
    // Also fills path, which the removal below needs if the writing fails.
    const int fd = create_device_file(browsed, name, path, sizeof path);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, image.data(), static_cast<size_t>(n));
    // close stands first in the expression so that it runs even when WriteAll has failed; the
    // other way round, && would skip it and leak the descriptor. An error from close fails the
    // export too.
    ok = close(fd) == 0 && ok;
    if (!ok) unlink(path);
    return ok;
}

void configuration_export(HWND tab) {
    configuration_state* s = StateOf(tab);
    if (!s) return;
    bool written = false;
    {
        maint_busy_cursor busy;
        written = ExportTo(s->browsed);
    }
    if (written)
        show_msg_box(tab, kSection, "exportsuccess", kMsgBoxInfo);
    else
        show_msg_box(tab, kSection, "exportfail", kMsgBoxError);
    // Listed again after a failure as well as a success, so the list and the free space follow
    // what is on the device now.
    show_device_files(tab, s->browsed, kConfigFreeId);
    ShowButtons(tab);
}

// An activated row imports as the import button does.
int configuration_list_notify(HWND list, intptr_t, int code, uintptr_t) {
    // The import is handed over as a callback, which is why it takes a display and a path buffer
    // that the button's handler has to supply itself.
    file_browser_notify(list, code, configuration_import);
    return 0;
}

void configuration_create_controls(HWND tab) {
    // The rows come first: the browser is set up on the device, filter and list controls they
    // create.
    create_rows(tab, kTable);
    maint_browser_create(tab, kBrowser, configuration_list_notify);
}

LRESULT configuration_config_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            configuration_create_controls(tab);
            configuration_refresh(tab);
            break;
        case WMSG_COMMAND:
            // The browser sees each command before the page does, and what it handles ends here.
            // Without a state the command still reaches the switch, where the handlers test for
            // the state themselves.
            if (configuration_state* s = StateOf(tab);
                s && maint_browser_command(tab, kBrowser, s->browsed, wParam))
                return 0;
            switch (LOWORD(wParam)) {
                case kConfigRefreshId:
                    configuration_refresh(tab);
                    return 0;
                case kConfigNewFolderId:
                    configuration_new_folder(tab);
                    return 0;
                case kConfigImportId: {
                    // Lives only for this call: the import writes the resolved path into it and
                    // has finished with it on return.
                    char file[kFileNameBufferSize] = {};
                    configuration_import(MainDisplayIndex, tab, file);
                    return 0;
                }
                case kConfigExportId:
                    configuration_export(tab);
                    return 0;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    // Reached by every message not answered above, including WMSG_INIT_PAGE once the controls are
    // built and the list is filled.
    return maint_tab_tail(tab, message, wParam, lParam);
}

constexpr sheet_tab kTabs[] = {{"tab_configuration_config", configuration_config_page_proc}};
constexpr property_sheet kSheet{kSection, "tab_configuration", kMaintSheetStyle};

void CreatePage(HWND page) {
    // Made before the sheet, because a tab's set-up ends in configuration_refresh, which finds the
    // state through StateOf and would leave the list unfilled without it.
    g_state.make(page);
    build_property_sheet(page, kSheet, kTabs);
}

bool OnPageMessage(HWND page, int message, WPARAM, LPARAM, LRESULT*) {
    // Ends what CreatePage began. The result is false even for this message, so the page claims
    // none as its own.
    if (message == WMSG_DESTROY) g_state.forget(page);
    return false;
}

} // namespace

const page_descriptor configuration_page{
    .section = kSection,
    .window_key = "win_configuration",
    .create = CreatePage,
    .on_message = OnPageMessage,
};
