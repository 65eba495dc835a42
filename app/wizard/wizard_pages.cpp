/*
 * Runs wizard pages as modal dialogs and gives them a common window procedure. A page without a
 * layout record is passed over along the chain. For an open page, wizard_page_proc answers the
 * shared messages, calls the handlers in its wizard_page_kind, and leaves the rest to
 * window_tail_proc.
 */
#include "app/wizard/wizard_pages.h"

#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "base/display_model.h"
#include "ov/message.h"
#include "ov/msgbox.h"

int run_wizard_page(const modal_dialog& dialog, wizard_page self, HWND host, void* state) {
    if (!layout_record(dialog.section, dialog.key)) return open_wizard_page_after(self, host);
    return run_modal_dialog(dialog, host, state, MainDisplayIndex);
}

void wizard_cancel(HWND page) {
    if (ask_yes_no(page, "commons", "guideexit") == MSGBOX_RESULT_YES)
        finish_start_wizard(MainDisplayIndex);
}

bool wizard_focus_in(HWND page, intptr_t id) {
    const HWND control = GetDlgItem(page, id);
    // IsWindow is tested first, so a control that does not exist cannot match a page without a
    // focused child.
    return IsWindow(control) && GetFocusChild(page) == control;
}

LRESULT wizard_page_proc(const wizard_page_kind& kind, HWND page, int message, WPARAM wParam,
                         LPARAM lParam) {
    switch (message) {
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        case WMSG_INIT_DIALOG:
            kind.init(page);
            return 0;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            if (id == kind.previous)
                SendMessage(page, WMSG_CLOSE, 0, 0);
            else if (id == DIALOG_ID_CANCEL)
                wizard_cancel(page);
            else
                kind.command(page, id, HIWORD(wParam));
            return 0;
        }
        case WMSG_KEY_DOWN:
            // The key goes on to window_tail_proc even after the page has seen it.
            if (kind.key) kind.key(page, static_cast<int>(wParam));
            break;
        default:
            // Reached only by messages without a case above, so kind.message cannot replace one of
            // those.
            if (kind.on_message && message == kind.message) {
                kind.on_message(page, wParam, lParam);
                return 0;
            }
            break;
    }
    return window_tail_proc(kind.tail, page, message, wParam, lParam);
}
