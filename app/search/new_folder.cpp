// The new-folder dialog.
#include "app/search/new_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "app/common/dialog_background.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

constexpr char kSection[] = "newfolder";
constexpr DWORD kDialogStyle =
    WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX;
constexpr DWORD kEditStyle = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButtonStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_NO_FRAME_HILITE;
constexpr int kFootMain = 45;
constexpr int kFootAux = 40;
constexpr int kBoxInfo = static_cast<int>(MSGBOX_ICON_INFO | MSGBOX_OK);
constexpr mode_t kFolderMode = 0777; // narrowed by the process's umask

// The directory the open dialog makes its folder in.
const char* g_directory = nullptr;

const ControlResource* Layout(const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(kSection, key, &r) == 1 ? r : nullptr;
}

void CreateControls(HWND dialog) {
    if (const ControlResource* r = Layout("name")) {
        create_labelled_control(EDIT_CLASS_NAME, r->caption, kEditStyle, 0, kNewFolderNameId, r->x,
                                r->y, r->w, r->h, dialog, 0);
        SendDlgItemMessage(dialog, kNewFolderNameId, EDIT_LIMIT_TEXT, kNewFolderNameMax, 0);
    }
    RECT client{};
    GetClientRect(dialog, &client);
    const int y = client.bottom - (IsAuxOutput(CurrentDisplayIndex) ? kFootAux : kFootMain);
    for (const auto& [key, id] :
         {std::pair{"ok", kNewFolderOkId}, std::pair{"cancel", kNewFolderCancelId}})
        if (const ControlResource* r = Layout(key))
            CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kButtonStyle, 0, id, r->x, y, r->w, r->h,
                           dialog, 0);
    if (const HWND cancel = GetDlgItem(dialog, kNewFolderCancelId); cancel != HWND_INVALID)
        SetFocusChild(cancel);
}

const char* RefusalKey(folder_name_check check) {
    switch (check) {
        case folder_name_check::empty:
            return "name_empty";
        case folder_name_check::ok:
            return nullptr;
        default:
            return "name_invalid";
    }
}

// Makes the folder right inside the browsed directory: the name has no
// separator and is no dot name, and is resolved against the directory
// itself, so it can reach nowhere else.
bool MakeFolder(const char* directory, const char* name) {
    const int dir = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool made = mkdirat(dir, name, kFolderMode) == 0;
    close(dir);
    return made;
}

// OK: the dialog closes once the folder exists; a refused name or a failed
// creation says so and leaves the dialog open to try again.
void OnOk(HWND dialog) {
    char name[kNewFolderNameMax + 1] = {};
    GetDlgItemText(dialog, kNewFolderNameId, name, sizeof name);
    if (const char* key = RefusalKey(check_folder_name(name))) {
        show_msg_box(dialog, kSection, key, kBoxInfo);
        return;
    }
    if (!g_directory || !*g_directory) {
        show_msg_box(dialog, kSection, "no_device", kBoxInfo);
        return;
    }
    if (!MakeFolder(g_directory, name)) {
        show_msg_box(dialog, kSection, "create_failed", kBoxInfo);
        return;
    }
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

LRESULT Proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            CreateControls(dialog);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kNewFolderCancelId) {
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == kNewFolderOkId) {
                OnOk(dialog);
                return 0;
            }
            break;
        default:
            break;
    }
    return titled_dialog_default_proc(dialog, message, wParam, lParam);
}

} // namespace

folder_name_check check_folder_name(const char* name) {
    if (!name || !*name) return folder_name_check::empty;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return folder_name_check::dot_name;
    for (const char* p = name; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '/' || c == '\\') return folder_name_check::separator;
        if (c < 0x20 || c == 0x7F) return folder_name_check::control_char;
    }
    return folder_name_check::ok;
}

extern "C" {

int newfolder_open(HWND host, const char* directory) {
    const DialogTemplate t = centred_dialog_template(Layout("win_newfolder"), CurrentDisplayIndex,
                                                     kDialogStyle, kDialogExStyle);
    g_directory = directory;
    DialogBoxIndirectParam(&t, host, Proc, 0);
    g_directory = nullptr;
    return 0;
}

} // extern "C"
