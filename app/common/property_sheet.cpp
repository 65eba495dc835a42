/*
 * Builds a property sheet control in a window and fills it from a table of tabs, in table order,
 * passing the window's handle with each page so that a page can later find its owner.
 */
#include "app/common/property_sheet.h"

#include "ov/ctrl/propsheet.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

int add_sheet_tab(HWND sheet, HWND window, const property_sheet& desc, const sheet_tab& tab) {
    if (tab.offered && !tab.offered(window)) return -1;
    const char* title = "";
    if (tab.key) {
        const ControlResource* r =
            layout_record(tab.section ? tab.section : desc.section, tab.key, desc.from);
        // A missing record drops the tab unless the sheet accepts untitled pages; a tab without a
        // key is added with an empty title.
        if (!r && !desc.untitled_when_missing) return -1;
        if (r && r->caption) title = r->caption;
    }
    DialogTemplate t{};
    t.caption = title;
    t.dwAddData = static_cast<uintptr_t>(window);
    return static_cast<int>(SendMessage(sheet, SHEET_ADD_PAGE, reinterpret_cast<WPARAM>(&t),
                                        reinterpret_cast<LPARAM>(tab.proc)));
}

HWND build_property_sheet(HWND window, const property_sheet& sheet, const sheet_tab* tabs,
                          int count, int* indexes, const RECT* area) {
    const ControlResource* r = layout_record(sheet.section, sheet.key, sheet.from);
    // A named key must have its record even when area supplies the rectangle.
    if (sheet.key && !r) return HWND_INVALID;
    RECT at{};
    if (area) {
        at = *area;
    } else if (sheet.at_key && r) {
        at = RECT{r->x, r->y, r->x + r->w, r->y + r->h};
    } else {
        GetClientRect(window, &at);
        at.left = at.top = 0;
    }
    const HWND h = CreateWindowEx(PROPSHEET_CLASS_NAME, "", sheet.style, 0, sheet.id, at.left,
                                  at.top, at.right - at.left, at.bottom - at.top, window, 0);
    if (h == HWND_INVALID) return HWND_INVALID;
    for (int i = 0; i < count; ++i) {
        const int index = add_sheet_tab(h, window, sheet, tabs[i]);
        // A skipped tab leaves -1 here, so page indexes can differ from table positions.
        if (indexes) indexes[i] = index;
    }
    // With first_unless_active, page 0 is activated only if another index is current.
    const bool activate =
        sheet.start == sheet_start::first || (sheet.start == sheet_start::first_unless_active &&
                                              SendMessage(h, SHEET_GET_ACTIVE_INDEX, 0, 0) != 0);
    if (activate) SendMessage(h, SHEET_SET_ACTIVE_INDEX, 0, 0);
    return h;
}

// Relies on the page's additional data still holding the window handle; a dead tab gives
// HWND_INVALID.
HWND sheet_tab_owner(HWND tab) {
    return IsWindow(tab) ? static_cast<HWND>(GetWindowAdditionalData(tab)) : HWND_INVALID;
}
