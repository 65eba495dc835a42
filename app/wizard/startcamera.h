// Where the wizard's IP camera page asks the recorder: the board's
// capability record (which decides the list's columns), the cameras found on
// the network and the cameras waiting for activation. The middleware, or a
// test's double.
#pragma once

#include <cstdint>

#include "sim/camera_search.h"

struct camera_search_source {
    // The 60-byte board record: the answer, 0 when read.
    int (*board)(void* record);
    int (*list)(ipc_search_list* out);
    // The 64-byte activation record: a text, then the IP channels waiting.
    int (*activation)(void* record);
};
// The table to use from now on; its null members, and a null table, go to
// the middleware. The table is copied.
void set_camera_search_source(const camera_search_source* source);

// The list's columns on the board the source describes.
int startcamera_column_count();
