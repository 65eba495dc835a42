/*
 * Runs a small modal dialog that edits one encoding ID directly in the caller's platform record.
 * sipencid_set_create puts the record pointer, kind and row into a state on its stack, and the
 * dialog procedure gets it back through window_state. Initialisation builds the rows and shows the
 * stored ID; OK checks the text and writes it, closing only on success, while Cancel closes
 * without touching the record. Messages the procedure does not finish itself go to the shared
 * window tail.
 */
#include "app/common/sipencid_set.h"

#include <cstring>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/platform_fields.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "ov/ctrl/edit.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

constexpr DWORD kDigits = WSTYLE_CHILD | WSTYLE_VISIBLE | EDIT_STYLE_DIGITS;
// Larger than an ID, so the text is read whole and judged by the check, not cut to fit beforehand.
constexpr int kTextSize = 128;
// A save that found the ID invalid.
constexpr int kBadId = -1;
// The close's code after OK.
constexpr LPARAM kSaved = 1;

const control_row kRows[] = {
    {"encodeid", EDIT_CLASS_NAME, kSipEncIdFieldId, kDigits, 0, true},
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kSipEncIdSection, kRows);

// Borrows the record: the pointer must stay valid until the dialog has closed.
struct sipencid_state {
    platform_config* record = nullptr;
    int kind = kPlatformVideoIds;
    int row = 0;
};

HWND g_dialog = HWND_INVALID;

// Handed to the window tail through kTail, so that sipencid_set_window stops returning a handle
// that is gone.
void Forget(HWND) {
    g_dialog = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background, Forget, true};
// The two dialogs share layout, key and procedure and differ only in their title.
constexpr modal_dialog kVideoDialog{.section = kSipEncIdSection,
                                    .key = "win_sipencid_set",
                                    .proc = sipencid_set_proc,
                                    .title_key = "videochan_enid"};
constexpr modal_dialog kAlarmDialog{.section = kSipEncIdSection,
                                    .key = "win_sipencid_set",
                                    .proc = sipencid_set_proc,
                                    .title_key = "alarmin_enid"};

const char* KindKey(int kind) {
    return kind == kPlatformVideoIds ? "videochan_enid" : "alarmin_enid";
}

// The row's ID in the record, or null for a row beyond its table.
char* IdOf(platform_config& record, int kind, int row) {
    // Any kind other than kPlatformVideoIds selects the alarm table. The row is checked against
    // the size of its own table, as the two have separate limits.
    if (kind == kPlatformVideoIds)
        return row >= 0 && row < SIM_PLATFORM_VIDEO_ROWS ? record.video_ids[row].id : nullptr;
    return row >= 0 && row < SIM_PLATFORM_ALARM_ROWS ? record.alarm_ids[row].id : nullptr;
}

void sipencid_set_layout(HWND dialog, const sipencid_state& s) {
    create_rows(dialog, kTable);
    // The row table gives the label one general caption; it is replaced here by the one for the
    // kind, which is why the rows must exist first. If the caption is not found, the general one
    // stays.
    if (const char* caption = find_caption(kSipEncIdSection, KindKey(s.kind)))
        SetWindowText(GetDlgItem(dialog, kSipEncIdLabelId), caption);
}

void sipencid_set_load(HWND dialog, const sipencid_state& s) {
    SendDlgItemMessage(dialog, kSipEncIdFieldId, EDIT_LIMIT_TEXT, SIM_PLATFORM_ID_LEN, 0);
    if (s.record) {
        if (const char* id = IdOf(*s.record, s.kind, s.row)) {
            // An ID may fill its 20 bytes with no terminator, so the precision stops the read at
            // the field's end and the extra byte holds the terminator.
            char text[SIM_PLATFORM_ID_LEN + 1];
            snprintf(text, sizeof text, "%.*s", SIM_PLATFORM_ID_LEN, id);
            SetDlgItemText(dialog, kSipEncIdFieldId, text);
        }
    }
    // Focus starts on Cancel, so the ID field has to be chosen before typing changes it.
    SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
}

// 0 when the record took the ID, kBadId when the ID does not fit its kind.
int sipencid_set_save(HWND dialog, const sipencid_state& s) {
    // With no record there is nothing to write, and the 0 lets OK close the dialog.
    if (!s.record) return 0;
    // Zeroed because a fixed 20 bytes are copied later: an empty text, which clears the ID, must
    // write zeros and not leftover stack bytes.
    char text[kTextSize] = {};
    GetDlgItemText(dialog, kSipEncIdFieldId, text, sizeof text - 1);
    const int kind =
        s.kind == kPlatformVideoIds ? SIM_PLATFORM_CODE_VIDEO : SIM_PLATFORM_CODE_ALARM_IN;
    // The check comes before the write, so a refused text leaves the stored ID as it was.
    if (!check_platform_device_code(text, kind)) return kBadId;
    // The ID fills its 20 bytes of the row, in place in the page's record
    // (which holds the platform's password: no copy of it is made); the
    // next row's bytes stay.
    if (char* id = IdOf(*s.record, s.kind, s.row)) memcpy(id, text, SIM_PLATFORM_ID_LEN);
    return 0;
}

void sipencid_set_report(HWND dialog, const sipencid_state& s, int code) {
    if (code == kBadId) {
        show_valid_wanted_box(dialog, kSipEncIdSection, KindKey(s.kind));
        // The dialog stays open with the typed text, and focus returns to the field for
        // correction.
        SetFocusChild(GetDlgItem(dialog, kSipEncIdFieldId));
        return;
    }
    show_code_msg_box(dialog, "commons", "savefailed_code", code);
}

} // namespace

void sipencid_set_create(HWND owner, platform_config* record, int kind, int row) {
    // Without its layout the dialog would be an empty window nobody can
    // leave: the row stays as it is.
    if (!layout_record(kSipEncIdSection, "win_sipencid_set")) return;
    // The state can live on this stack frame because the modal run returns only after the dialog
    // is done. The caller gets no result; a changed ID shows only in the record.
    sipencid_state state{record, kind, row};
    run_modal_dialog(kind == kPlatformVideoIds ? kVideoDialog : kAlarmDialog, owner, state);
}

HWND sipencid_set_window() {
    return g_dialog;
}

LRESULT sipencid_set_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    // Null when no state is attached to the window, so each use below tests it.
    const sipencid_state* s = window_state<sipencid_state>(dialog);
    switch (message) {
        case WMSG_INIT_DIALOG:
            g_dialog = dialog;
            if (s) {
                sipencid_set_layout(dialog, *s);
                sipencid_set_load(dialog, *s);
            }
            return 0;
        case WMSG_COMMAND:
            // Tested without regard to the state, so the dialog can be left even when it has none.
            if (LOWORD(wParam) == DIALOG_ID_CANCEL) {
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            // OK without a state is not handled here and passes on to the window tail.
            if (LOWORD(wParam) == DIALOG_ID_OK && s) {
                if (const int code = sipencid_set_save(dialog, *s); code != 0)
                    sipencid_set_report(dialog, *s, code);
                else
                    SendMessage(dialog, WMSG_CLOSE, 0, kSaved);
                return 0;
            }
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}
