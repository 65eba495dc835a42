#include "app/storage/wiring.h"

#include "app/core/menu_groups.h"
#include "app/core/storage_hooks.h"
#include "app/storage/format.h"
#include "app/storage/storage.h"

namespace {

// No disk's S.M.A.R.T. record reaches the log windows yet: their list stays empty.
constexpr storage_hooks kStorage{is_smart_supported, is_badtrack_detect_supported, format_create,
                                 [](HWND) {}};

} // namespace

void WireStorageServices() {
    set_menu_area(&kDiskArea);
    set_storage_hooks(&kStorage);
}
