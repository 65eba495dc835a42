// What the service tabs of the network settings (e-mail, FTP, SNMP, SIP),
// the custom-protocol dialog and the hot-spare page share beyond the sheet's
// own routines (netset_tabs.h): numbers in text fields and the busy cursor
// around a request that may take a while.
#pragma once

#include <cstdint>

#include "ov/types.h"

// Size of the text a number field is read into.
constexpr int kNumberTextSize = 128;
// The highest port number.
constexpr int kPortMax = 65535;

// The field's text as atoi reads it: a number followed by other characters
// is that number, an empty text 0.
int net_read_number(HWND page, intptr_t id);
// The number as "%d" (unsigned: "%u") into the field.
void net_show_number(HWND page, intptr_t id, int value);
void net_show_unsigned(HWND page, intptr_t id, uint32_t value);
// A text into a character field of size bytes, cut and terminated.
void net_copy_text(char* field, size_t size, const char* text);

// The busy cursor while it lives, the arrow afterwards.
class net_busy_cursor {
  public:
    net_busy_cursor();
    ~net_busy_cursor();
    net_busy_cursor(const net_busy_cursor&) = delete;
    net_busy_cursor& operator=(const net_busy_cursor&) = delete;
};
