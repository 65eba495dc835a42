// The custom stream protocol dialog (managefac_create, network.h) and what
// its tests reach of it.
#pragma once

#include <cstdint>

#include "ov/types.h"
#include "sim/netservices.h"

// The dialog's table: the 16 entries as they were read or left, and which
// were (an entry is loaded once read, or once left for another).
struct managefac_state {
    int shown = 0;
    custom_protocol_entry table[SIM_CUSTOM_PROTOCOLS]{};
    int loaded[SIM_CUSTOM_PROTOCOLS]{};
};

// The shown entry into the fields (read first when it is not loaded).
void managefac_show_entry(HWND dialog, managefac_state& s);
// The fields into the shown entry of the table; without switch_only the
// table and then the entry go to the recorder. 0, or the first refusal.
int managefac_save(HWND dialog, managefac_state& s, bool switch_only);
