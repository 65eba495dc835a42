/*
 * Runs the modal dialog in which a tag's name is typed. The caller sets the shared mode and record
 * through the accessors, calls tag_custom_create, and reads the result and name once it returns.
 * In between, the dialog works on a tag_state of its own, copied from the shared values at the
 * start and copied back at the end, which the window procedure finds through the window.
 */
#include "app/search/tag_custom.h"

#include <cstring>

#include "app/common/control_rows.h"
#include "app/common/dates.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

constexpr char kSection[] = "tag_custom";
constexpr DWORD kDialogStyle =
    WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kTimeStyle = kVisibleChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr int kTimeTextSize = 64;

constexpr control_row kRows[] = {
    {"time", STATIC_CLASS_NAME, kTagTimeId, kTimeStyle, 0, true},
    {"name", EDIT_CLASS_NAME, kTagNameId, kVisibleChild, 0, true},
    foot_button("ok", kTagOkId),
    foot_button("cancel", kTagCancelId),
};
// The rows carry the ids that CreateControls, ShowValues and OnOk look up, so changing an id in
// one place cuts it off from the others.
constexpr row_table kTable = row_table_of(kSection, kRows);

// What the caller asks before the dialog opens, and what it ended with.
int g_mode = kTagDialogNew;
int g_result = 1;
tag_record g_record{};
int g_index = 0;
int g_notInPlayback = 0;
char g_name[kTagNameMax + 1] = {};

// The open dialog's own.
struct tag_state {
    int mode;
    tag_record record;
    int result = 1;
    // One byte more than the longest name, for the closing zero. It starts empty, so a cancelled
    // dialog hands back an empty name.
    char name[kTagNameMax + 1] = {};
};

constexpr window_tail kTail{window_kind::modal_dialog, paint_dialog_background};
constexpr modal_dialog kNewDialog{kSection, "win_tag_custom", tag_custom_proc, kDialogStyle};
constexpr modal_dialog kEditDialog{.section = kSection,
                                   .key = "win_tag_custom",
                                   .proc = tag_custom_proc,
                                   .style = kDialogStyle,
                                   .title_key = "tag_title_edit"};

void CreateControls(HWND dialog) {
    create_rows(dialog, kTable, {.display = MainDisplayIndex});
    // The limit matches the record's name field, so what is typed always fits it.
    SendDlgItemMessage(dialog, kTagNameId, EDIT_LIMIT_TEXT, kTagNameMax, 0);
    // Focus starts on Cancel, so a confirming key pressed straight away does not accept the tag.
    if (const HWND cancel = GetDlgItem(dialog, kTagCancelId); IsWindow(cancel))
        SetFocusChild(cancel);
}

void ShowValues(HWND dialog, const tag_state& s) {
    // Any other mode leaves the time and name controls as they were created.
    if (s.mode != kTagDialogNew && s.mode != kTagDialogEdit) return;
    char text[kTimeTextSize] = {};
    // A new tag's time is the play time, which this recorder does not give.
    format_date_time(s.mode == kTagDialogEdit ? s.record.time : 0, text, sizeof text);
    SetDlgItemText(dialog, kTagTimeId, text);
    if (s.mode == kTagDialogEdit) {
        char name[kTagNameMax + 1] = {};
        // A name of the full 40 characters has no closing zero in the record. The copy goes into
        // 41 zeroed bytes, so the text always ends.
        std::memcpy(name, s.record.name, kTagNameMax);
        SetDlgItemText(dialog, kTagNameId, name);
    }
}

void OnOk(HWND dialog, tag_state& s) {
    // In any other mode OK does nothing and the dialog stays open; Cancel still closes it.
    if (s.mode != kTagDialogNew && s.mode != kTagDialogEdit) return;
    // The name is read before the close message, while the edit control still exists.
    GetDlgItemText(dialog, kTagNameId, s.name, sizeof s.name);
    // No tag store answers here: a new tag is not kept, an edit is confirmed.
    s.result = s.mode == kTagDialogEdit ? 0 : 1;
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

} // namespace

int& tag_dialog_mode() {
    return g_mode;
}

tag_record& tag_dialog_record() {
    return g_record;
}

int& tag_dialog_index() {
    return g_index;
}

int& tag_dialog_not_in_playback() {
    return g_notInPlayback;
}

int tag_dialog_result() {
    return g_result;
}

const char* tag_dialog_name() {
    return g_name;
}

extern "C" {

int tag_custom_create(HWND owner) {
    // The dialog works on copies taken here, so later changes to the shared mode or record do not
    // reach an open dialog.
    tag_state state{g_mode, g_record};
    // Any mode but edit opens under the new tag's description, without the edit title.
    run_modal_dialog(g_mode == kTagDialogEdit ? kEditDialog : kNewDialog, owner, state,
                     MainDisplayIndex);
    // Copied out only after the modal run has ended, so result and name are written on every way
    // out, cancel included, and replace those of the dialog before.
    g_result = state.result;
    std::memcpy(g_name, state.name, sizeof g_name);
    return 0;
}

LRESULT tag_custom_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    // The state may be missing for a message, so each use below tests it first.
    tag_state* s = window_state<tag_state>(dialog);
    switch (message) {
        case WMSG_INIT_DIALOG:
            CreateControls(dialog);
            if (s) ShowValues(dialog, *s);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kTagCancelId) {
                if (s) s->result = 1;
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == kTagOkId) {
                if (s) OnOk(dialog, *s);
                return 0;
            }
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}
}
