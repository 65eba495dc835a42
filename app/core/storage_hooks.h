// The storage area (app/storage): whether the disk-detection page has a
// tab to show (the maintenance frame asks), and the format dialog other
// areas open; the stand-in offers no tab and no dialog.
// Registered at start-up (the area's Wire... function); until then, and
// in a program without the area, the stand-ins answer.
#pragma once

#include <cstdint>

#include "ov/types.h"

struct storage_hooks {
    int (*is_smart_supported)(void);
    int (*is_badtrack_detect_supported)(void);
    // The format dialog over owner for the disk operation the caller set
    // (app/common/disks.h), modal; returns when it and what it started are
    // over.
    int (*format_create)(HWND owner);
    // Fills a list with the 30 S.M.A.R.T. attribute rows of the disk the log
    // windows show; the stand-in leaves it empty, as an all-zero disk
    // record would.
    void (*render_smart_attribute_list)(HWND list);
};
extern const storage_hooks kStorageStandIn;
const storage_hooks& area_storage();
void set_storage_hooks(const storage_hooks* hooks);
