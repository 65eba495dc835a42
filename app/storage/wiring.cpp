#include "app/storage/wiring.h"

#include "app/core/menu_groups.h"
#include "app/core/storage_hooks.h"
#include "app/storage/format.h"
#include "app/storage/storage.h"

namespace {

constexpr storage_hooks kStorage{is_smart_supported, is_badtrack_detect_supported, format_create};

} // namespace

void WireStorageServices() {
    set_menu_area(&kDiskArea);
    set_storage_hooks(&kStorage);
}
