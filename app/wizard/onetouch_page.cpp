// The wizard's one-touch array page. A name starts the adapter's one-touch
// set-up behind its progress window (the storage area's); a refusal is
// shown and the page stays, success is told and the wizard goes on towards
// the disk page, as it does without a name.
#include <cstring>

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/raid_errors.h"
#include "app/common/window_tail.h"
#include "app/core/storage_hooks.h"
#include "app/wizard/onetouch_page.h"
#include "app/wizard/wizard.h"
#include "base/display_model.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "startoneconfig";
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
// The name takes 11 characters; the set-up reads 12 bytes of it.
constexpr int kNameEditMax = 11;
constexpr int kNameBytes = 12;

const control_row kRows[] = {
    {"onetouch", STATIC_CLASS_NAME, kStartOneTouchNoteId, kShown, WEXSTYLE_TRANSPARENT},
    {"arrayname", EDIT_CLASS_NAME, kStartOneTouchNameId, kShown, 0, true},
    foot_button("guide_prevstep", kStartOneTouchPreviousId),
    foot_button("guide_nextstep", kStartOneTouchNextId),
    foot_button("guide_cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

struct onetouch_page_state {};

void Next(HWND page) {
    char name[kNameBytes + 1] = {};
    GetDlgItemText(page, kStartOneTouchNameId, name, kNameBytes);
    if (name[0]) {
        if (const int code = area_storage().run_onetouch(page, name); code != 0) {
            show_raid_error_box(page, code);
            return;
        }
        show_msg_box(page, kSection, "onetouchcfg_ok", MSGBOX_ICON_INFO);
    }
    // The page stands where the disk-mode page would: the disk page is next.
    wizard_next(page, wizard_page::diskmode);
}

void Cancel(HWND page) {
    if (ask_yes_no(page, "commons", "guideexit") != MSGBOX_RESULT_YES) return;
    finish_start_wizard(MainDisplayIndex);
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background, nullptr,
                            true};

LRESULT startoneconfig_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        case WMSG_INIT_DIALOG:
            create_rows(page, kTable, {.display = MainDisplayIndex});
            SendDlgItemMessage(page, kStartOneTouchNameId, EDIT_LIMIT_TEXT, kNameEditMax, 0);
            SetFocusChild(GetDlgItem(page, kStartOneTouchNextId));
            return 0;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case kStartOneTouchNextId:
                    Next(page);
                    break;
                case kStartOneTouchPreviousId:
                    SendMessage(page, WMSG_CLOSE, 0, 0);
                    break;
                case DIALOG_ID_CANCEL:
                    Cancel(page);
                    break;
                default:
                    break;
            }
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, page, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "win_startoneconfig", startoneconfig_proc};

} // namespace

int startoneconfig_create(HWND host) {
    onetouch_page_state state;
    return run_modal_dialog(kDialog, host, state, MainDisplayIndex);
}
