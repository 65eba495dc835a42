/*
 * Turns a layout record into a dialog template and runs it modally. run_modal_dialog picks the
 * display, centres the template, then lets the descriptor override position and title.
 * run_modal_template attaches the caller's state, which must live until the call returns.
 */
#include "app/common/modal_dialog.h"

#include "base/display_model.h"

DialogTemplate centred_dialog_template(const ControlResource* r, int display, DWORD style,
                                       DWORD exStyle) {
    DialogTemplate t{};
    t.dwStyle = style;
    t.dwExStyle = exStyle;
    t.caption = "";
    if (!r) return t;
    int sw = 1024, sh = 768;
    GetScreenExtentEx(display, &sw, &sh);
    t.caption = r->caption ? r->caption : "";
    t.w = r->w;
    t.h = r->h;
    // A 400 by 300 dialog on a 1024 by 768 screen lands at 312, 234.
    t.x = (sw - r->w) / 2;
    t.y = (sh - r->h) / 2;
    return t;
}

int run_modal_dialog(const modal_dialog& dialog, HWND owner, void* state, int display,
                     LPARAM param) {
    const int on = display < 0 ? CurrentDisplayIndex.load() : display;
    const ControlResource* r = layout_record(dialog.section, dialog.key, dialog.from);
    DialogTemplate t = centred_dialog_template(r, on, dialog.style, dialog.ex_style);
    if (dialog.at_key && r) {
        t.x = r->x;
        t.y = r->y;
    }
    // A title the auxiliary layout lacks is the main layout's.
    const char* titles = dialog.title_section ? dialog.title_section : dialog.section;
    const layout_source titleFrom =
        dialog.from == layout_source::main ? layout_source::main : layout_source::aux_or_main;
    if (const ControlResource* title = layout_record(titles, dialog.title_key, titleFrom);
        title && title->caption)
        t.caption = title->caption;
    // Comes last, so it wins over both the window key's caption and the title key's.
    if (!dialog.titled) t.caption = "";
    return run_modal_template(t, owner, dialog.proc, state, param);
}

int run_modal_template(DialogTemplate t, HWND owner, WNDPROC proc, void* state, LPARAM param) {
    // The window gets the address of state, not a copy.
    t.dwAddData = reinterpret_cast<uintptr_t>(state);
    return DialogBoxIndirectParam(&t, owner, proc, param);
}
