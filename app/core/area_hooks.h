// What the application core asks of the folders above it. app/core never
// names a function of another area: each area registers its table here at
// start-up (its Wire... function, listed once in main/wiring.cpp), filling
// every entry. Until then, and in a program without that area, the table's
// stand-ins answer as if the area had nothing to show.
#pragma once

#include "ov/types.h"

// The developer tools over the live view (app/tools).
struct tools_hooks {
    // The live view is ready: a tool asked for at start-up may begin.
    void (*on_live_view_ready)(HWND live_view);
    // The string-check tool over the live view; the dialog's end value.
    int (*open_string_check)(HWND live_view);
};
const tools_hooks& area_tools();
// The table must outlive the program; null returns to the stand-ins.
void set_tools_hooks(const tools_hooks* hooks);
