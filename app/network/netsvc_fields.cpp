/*
 * Converts between numbers and the text of edit fields, and offers a bounded text copy and a
 * scoped busy cursor.
 */
#include "app/network/netsvc_fields.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/network/netset_tabs.h"
#include "ov/cursor.h"

int net_read_number(HWND page, intptr_t id) {
    char text[kNumberTextSize];
    net_get_text(page, id, text, sizeof text);
    return atoi(text);
}

void net_show_number(HWND page, intptr_t id, int value) {
    char text[kNumberTextSize];
    snprintf(text, sizeof text, "%d", value);
    net_set_text(page, id, text);
}

void net_show_unsigned(HWND page, intptr_t id, uint32_t value) {
    char text[kNumberTextSize];
    snprintf(text, sizeof text, "%u", value);
    net_set_text(page, id, text);
}

void net_copy_text(char* field, size_t size, const char* text) {
    if (!field || size == 0) return;
    memset(field, 0, size);
    // The last byte stays 0 from the memset: "abcdef" into 4 bytes gives "abc". A null text leaves
    // the field empty.
    if (text) strncpy(field, text, size - 1);
}

net_busy_cursor::net_busy_cursor() {
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
}

net_busy_cursor::~net_busy_cursor() {
    // Sets the arrow, not the earlier cursor, so an inner object ends an outer one's busy cursor.
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}
