/*
 * Reads, fills, enables and moves the controls of a settings page, each addressed by page and
 * control id. Routines that need a window handle get it from Item and skip a control that does not
 * exist; the others send their message straight to the id. No state is kept here: net_showing only
 * reads the page's own counter.
 */
#include "app/network/netset_tabs.h"

#include <cstring>

#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"

bool net_text_edit(int code) {
    return code == EDIT_NOTE_TYPED || code == EDIT_NOTE_CHANGED;
}

namespace {

// Turns every failed lookup into HWND_INVALID, so callers have one value to test.
HWND Item(HWND page, intptr_t id) {
    const HWND h = GetDlgItem(page, id);
    return IsWindow(h) ? h : HWND_INVALID;
}

} // namespace

void net_enable(HWND page, intptr_t id, bool on) {
    if (const HWND h = Item(page, id); h != HWND_INVALID)
        SendMessage(h, WMSG_ENABLE, on ? 1 : 0, 0);
}

void net_set_text(HWND page, intptr_t id, const char* text) {
    if (const HWND h = Item(page, id); h != HWND_INVALID) SetWindowText(h, text);
}

void net_get_text(HWND page, intptr_t id, char* text, int size) {
    if (size < 1) return;
    // Cleared first, so that a missing control gives an empty text and not the buffer's old
    // contents.
    memset(text, 0, static_cast<size_t>(size));
    if (const HWND h = Item(page, id); h != HWND_INVALID) GetWindowText(h, text, size);
    text[size - 1] = '\0';
}

void net_limit(HWND page, intptr_t id, int chars) {
    SendDlgItemMessage(page, id, EDIT_LIMIT_TEXT, static_cast<WPARAM>(chars), 0);
}

bool net_checked(HWND page, intptr_t id) {
    return SendDlgItemMessage(page, id, BUTTON_GET_CHECK, 0, 0) == 1;
}

void net_set_check(HWND page, intptr_t id, bool on) {
    SendDlgItemMessage(page, id, BUTTON_SET_CHECK, on ? 1 : 0, 0);
}

int net_combo_value(HWND page, intptr_t id) {
    // The entry's index is the value, so a list must be filled in the order of its values.
    return static_cast<int>(SendDlgItemMessage(page, id, COMBO_GET_CUR_INDEX, 0, 0));
}

void net_combo_select(HWND page, intptr_t id, int value) {
    SendDlgItemMessage(page, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
}

void net_move_row(HWND page, intptr_t id, int dy) {
    for (const intptr_t each : {id, id + kLabelIdOffset}) {
        const HWND h = Item(page, each);
        // A row without a label still has its control moved.
        if (h == HWND_INVALID) continue;
        RECT rc{};
        GetWindowRect(h, &rc);
        MoveWindow(h, rc.left, rc.top + dy, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    }
}

void net_split_region_row(HWND page, intptr_t continentId, intptr_t countryId) {
    const HWND continent = Item(page, continentId);
    if (continent == HWND_INVALID) return;
    RECT rc{};
    GetWindowRect(continent, &rc);
    // With an odd width the country gets the spare pixel: 301 splits into 150 and 151, leaving no
    // gap.
    const int half = (rc.right - rc.left) / 2;
    MoveWindow(continent, rc.left, rc.top, half, rc.bottom - rc.top, TRUE);
    // Created here and not from a row table. Call this once per page, after the continent's row
    // exists; a second call would halve the continent again.
    CreateWindowEx(COMBOBOX_CLASS_NAME, "", kNetComboStyle, 0, countryId, rc.left + half, rc.top,
                   rc.right - rc.left - half, rc.bottom - rc.top, page, 0);
}

int net_row_height(const char* section, const char* key) {
    const ControlResource* r = layout_record(section, key);
    return r ? r->h : 0;
}

void net_wipe(void* data, size_t size) {
    // Volatile keeps the compiler from dropping writes to a buffer that is not read again.
    volatile auto* p = static_cast<volatile unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        p[i] = 0;
}

bool net_showing(const settings_page& page) {
    return page.shows_pending > 0;
}
