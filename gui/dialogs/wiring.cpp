/*
 * Gathers the dialog entry points into one table, zeroed first, and hands it to SetDialogServices.
 */
#include "gui/dialogs/dialogs.h"
#include "ov/services.h"

void WireDialogServices() {
    OvDialogServices s{};
    s.dialog_default_proc = DialogDefaultProc;
    s.end_dialog = EndDialog;
    s.get_msg_box_state = GetMsgBoxState;
    s.message_beep = MessageBeep;
    s.show_deferred_boxes = ShowDeferredBoxes;
    SetDialogServices(&s);
}
