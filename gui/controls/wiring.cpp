/*
 * Fills one table with the controls' class setup, caret and edit-host functions and hands it to
 * SetControlServices, through which they are reached.
 */
#include "gui/controls/controls.h"
#include "ov/services.h"

namespace {

void Blink(HWND window) {
    BlinkCaret(window);
}

} // namespace

void WireControlServices() {
    OvControlServices s{};
    s.init_control_classes = InitControlClasses;
    s.caret_blink_time = CaretBlinkTimeOf;
    s.hide_caret = HideCaret;
    s.show_caret = ShowCaret;
    s.prepare_caret_image = PrepareCaretImage;
    s.blink_caret = Blink;
    s.get_edit_host_kind = GetEditHostKind;
    SetControlServices(&s);
}
