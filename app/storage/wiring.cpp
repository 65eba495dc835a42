/*
 * Connects the storage code to the application core: WireStorageServices hands over the menu area,
 * the disk detection page and a constant table of function pointers. RunOneTouch adapts the
 * one-touch creation to that table by turning its global name and result into a parameter and a
 * return value.
 */
#include "app/storage/wiring.h"

#include <cstring>

#include "app/core/menu_groups.h"
#include "app/core/menu_page.h"
#include "app/core/storage_hooks.h"
#include "app/storage/disk_detect.h"
#include "app/storage/format.h"
#include "app/storage/raid.h"
#include "app/storage/storage.h"

namespace {

int RunOneTouch(HWND host, const char* name) {
    std::memset(raid_onetouch_name, 0, sizeof raid_onetouch_name);
    if (name) std::strncpy(raid_onetouch_name, name, kOneTouchNameMax);
    // Set before the call, so -1 is returned unless the creation stores a result.
    raid_onetouch_result = -1;
    array_onetouching_create(host);
    return raid_onetouch_result;
}

constexpr storage_hooks kStorage{is_smart_supported,      is_badtrack_detect_supported,
                                 format_create,           render_smart_attribute_list,
                                 reset_disk_detect_state, RunOneTouch};

} // namespace

void WireStorageServices() {
    set_menu_area(&kDiskArea);
    // The maintenance frame's disk detection entry opens the page built here.
    register_menu_page(&disk_smartinfo_page);
    set_storage_hooks(&kStorage);
}
