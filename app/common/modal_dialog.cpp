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
    t.x = (sw - r->w) / 2;
    t.y = (sh - r->h) / 2;
    return t;
}

int run_modal_dialog(const modal_dialog& dialog, HWND owner, void* state, int display,
                     LPARAM param) {
    const int on = display < 0 ? CurrentDisplayIndex.load() : display;
    DialogTemplate t = centred_dialog_template(
        layout_record(dialog.section, dialog.key, dialog.from), on, dialog.style, dialog.ex_style);
    t.dwAddData = reinterpret_cast<uintptr_t>(state);
    return DialogBoxIndirectParam(&t, owner, dialog.proc, param);
}
