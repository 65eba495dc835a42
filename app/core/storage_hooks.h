// The storage area (app/storage): whether the disk-detection page has a
// tab to show (the maintenance frame asks); the stand-in offers none.
// Registered at start-up (the area's Wire... function); until then, and
// in a program without the area, the stand-ins answer.
#pragma once

#include <cstdint>

#include "ov/types.h"

struct storage_hooks {
    int (*is_smart_supported)(void);
    int (*is_badtrack_detect_supported)(void);
};
extern const storage_hooks kStorageStandIn;
const storage_hooks& area_storage();
void set_storage_hooks(const storage_hooks* hooks);
