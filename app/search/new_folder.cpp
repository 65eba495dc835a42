// The new-folder dialog.
#include "app/search/new_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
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

// Runs a modal dialog that asks for a name and makes one folder of that name in a directory given
// by the caller. newfolder_open keeps the directory in a state object on its own stack, and Proc
// fetches it through the window when OK is pressed. OnOk then checks the name, the directory and
// the creation in that order; each failure shows a message and keeps the dialog open, and success
// closes it. The caller is not told whether a folder was made.
constexpr char kSection[] = "newfolder";
constexpr DWORD kDialogStyle =
    WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kEditStyle = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButtonStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_NO_FRAME_HILITE;
constexpr mode_t kFolderMode = 0777; // narrowed by the process's umask

constexpr control_row kRows[] = {
    {"name", EDIT_CLASS_NAME, kNewFolderNameId, kEditStyle, 0, true},
    foot_button("ok", kNewFolderOkId, kButtonStyle),
    foot_button("cancel", kNewFolderCancelId, kButtonStyle),
};

// The directory the open dialog makes its folder in.
struct folder_state {
    // Borrowed from the caller and not copied, so the string must stay valid until the dialog has
    // closed.
    const char* directory;
};

// The main output's layout on the main display, the auxiliary one elsewhere.
layout_source Source() {
    return CurrentDisplayIndex != MainDisplayIndex ? layout_source::aux_or_main
                                                   : layout_source::main;
}

LRESULT Proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);

constexpr window_tail kTail{window_kind::modal_dialog, paint_dialog_background};

void CreateControls(HWND dialog) {
    create_rows(dialog, row_table_of(kSection, kRows, Source()));
    // Keeps the edit within the 32 characters that the buffer in OnOk is sized for; change the
    // limit and the buffer through the same constant.
    SendDlgItemMessage(dialog, kNewFolderNameId, EDIT_LIMIT_TEXT, kNewFolderNameMax, 0);
    // The check skips the focus change when the button could not be created.
    if (const HWND cancel = GetDlgItem(dialog, kNewFolderCancelId); cancel != HWND_INVALID)
        SetFocusChild(cancel);
}

// Gives the caption key of the message for a refused name, or null when the name is accepted,
// which OnOk takes as leave to go on.
const char* RefusalKey(folder_name_check check) {
    switch (check) {
        case folder_name_check::empty:
            return "name_empty";
        case folder_name_check::ok:
            return nullptr;
        // Separators, dot names and control characters share one message.
        default:
            return "name_invalid";
    }
}

// Makes the folder right inside the browsed directory: the name has no
// separator and is no dot name, and is resolved against the directory
// itself, so it can reach nowhere else.
bool MakeFolder(const char* directory, const char* name) {
    // O_DIRECTORY makes the open fail when the path is something other than a directory.
    const int dir = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    // Fails when the name is already taken, so an existing folder is reported as a failed
    // creation. With a umask of 022 the mode 0777 becomes 0755.
    const bool made = mkdirat(dir, name, kFolderMode) == 0;
    // Closed on both outcomes, so a failed attempt followed by another does not use up
    // descriptors.
    close(dir);
    return made;
}

// OK: the dialog closes once the folder exists; a refused name or a failed
// creation says so and leaves the dialog open to try again.
void OnOk(HWND dialog, const char* directory) {
    // One byte more than the limit, 33 in all, for the terminator.
    char name[kNewFolderNameMax + 1] = {};
    GetDlgItemText(dialog, kNewFolderNameId, name, sizeof name);
    if (const char* key = RefusalKey(check_folder_name(name))) {
        show_msg_box(dialog, kSection, key, kMsgBoxInfo);
        return;
    }
    // Tested after the name, so a bad name is reported first even when there is no directory.
    if (!directory || !*directory) {
        show_msg_box(dialog, kSection, "no_device", kMsgBoxInfo);
        return;
    }
    if (!MakeFolder(directory, name)) {
        show_msg_box(dialog, kSection, "create_failed", kMsgBoxInfo);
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
                const folder_state* s = window_state<folder_state>(dialog);
                // A window without state is treated like a missing directory and gets the same
                // message.
                OnOk(dialog, s ? s->directory : nullptr);
                return 0;
            }
            break;
        default:
            break;
    }
    // Setting up the dialog does not return early: WMSG_INIT_DIALOG also passes through the shared
    // tail after its controls exist.
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // namespace

folder_name_check check_folder_name(const char* name) {
    if (!name || !*name) return folder_name_check::empty;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return folder_name_check::dot_name;
    for (const char* p = name; *p; ++p) {
        // Unsigned, so bytes from 0x80 up pass the control test. As a signed char, 0xC3 would be
        // -61, below 0x20, and names in UTF-8 would be refused.
        const auto c = static_cast<unsigned char>(*p);
        if (c == '/' || c == '\\') return folder_name_check::separator;
        if (c < 0x20 || c == 0x7F) return folder_name_check::control_char;
    }
    return folder_name_check::ok;
}

extern "C" {

int newfolder_open(HWND host, const char* directory) {
    modal_dialog dialog{kSection, "win_newfolder", Proc, kDialogStyle};
    dialog.from = Source();
    // Lives on this stack frame, which works because the modal run lasts until the dialog has
    // closed.
    folder_state state{directory};
    run_modal_dialog(dialog, host, state);
    return 0;
}

} // extern "C"
