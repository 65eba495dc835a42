/*
 * Keeps the storage area's function table: area_storage reads it from g_hooks, which starts with
 * kStorageStandIn.
 */
#include "app/core/storage_hooks.h"

#include "app/core/registered_hooks.h"
#include "ov/ctrl/listview.h"
#include "ov/message.h"

// Filled by position: the first two entries share a type, so swapping them would still compile.
const storage_hooks kStorageStandIn{
    [] { return 0; },
    [] { return 0; },
    [](HWND) { return 0; },
    [](HWND list, const smart_data_block*) { SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0); },
    [] {},
    [](HWND, const char*) { return -1; },
};

namespace {
constinit registered_hooks<storage_hooks> g_hooks{&kStorageStandIn};
} // namespace

const storage_hooks& area_storage() {
    return g_hooks.get();
}

void set_storage_hooks(const storage_hooks* hooks) {
    g_hooks.set(hooks);
}
