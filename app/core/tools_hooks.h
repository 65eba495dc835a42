// The developer tools over the live view (app/tools).
// Registered at start-up (the area's Wire... function); until then, and
// in a program without the area, the stand-ins answer.
#pragma once

#include <cstdint>

#include "ov/types.h"

struct tools_hooks {
    // The live view is ready: a tool asked for at start-up may begin.
    void (*on_live_view_ready)(HWND live_view);
    // The string-check tool over the live view; the dialog's end value.
    int (*open_string_check)(HWND live_view);
};
extern const tools_hooks kToolsStandIn;
const tools_hooks& area_tools();
void set_tools_hooks(const tools_hooks* hooks);
