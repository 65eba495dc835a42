// The storage area (app/storage): whether the disk-detection page has a
// tab to show (the maintenance frame asks), the format dialog other areas
// open, the S.M.A.R.T. attribute list and the one-touch array set-up; the
// stand-in offers no tab, no dialog and no set-up.
// Registered at start-up (the area's Wire... function); until then, and
// in a program without the area, the stand-ins answer.
#pragma once

#include <cstdint>

#include "ov/types.h"
#include "sim/raid.h"

struct storage_hooks {
    int (*is_smart_supported)(void);
    int (*is_badtrack_detect_supported)(void);
    // The format dialog over owner for the disk operation the caller set
    // (app/common/disks.h), modal; returns when it and what it started are
    // over.
    int (*format_create)(HWND owner);
    // Fills a list with a row per S.M.A.R.T. attribute of block (the disk the
    // log windows show); the stand-in empties it, as an all-zero block would.
    void (*render_smart_attribute_list)(HWND list, const smart_data_block* block);
    // The maintenance frame reads the disks the detection pages choose from
    // afresh before it checks their entry.
    void (*reset_disk_detection)(void);
    // The one-touch array set-up of the adapter for an array named name (12
    // characters at most), run behind its progress window over host: the
    // adapter's answer, 0 when the arrays are made; the stand-in refuses (-1).
    int (*run_onetouch)(HWND host, const char* name);
};
extern const storage_hooks kStorageStandIn;
const storage_hooks& area_storage();
void set_storage_hooks(const storage_hooks* hooks);
