#include "app/core/search_hooks.h"

#include <atomic>

#include "app/core/registered_hooks.h"
#include "app/core/stand_in.h"

// Filled by position, so the order must follow the struct's members: swapping two entries of one
// signature, such as the four (HWND, intptr_t) ones, still compiles.
const search_hooks kSearchStandIn{
    []() {},
    []() {},
    [](int, HWND owner) {
        open_stand_in(owner, "win_searching");
        return 0;
    },
    [](HWND owner) { open_stand_in(owner, "win_tag_custom"); },
    [](HWND owner, int) { open_stand_in(owner, "win_tagmanage"); },
    [](HWND owner) {
        open_stand_in(owner, "win_filter");
        return 0;
    },
    [](HWND) {},
    [](int, HWND owner) { open_stand_in(owner, "win_searching"); },
    [](HWND, int, int, int, int) {},
    [](HDC, const RECT*) {},
    []() { return 0; },
    [](HWND, intptr_t) {},
    [](HWND, intptr_t) {},
    [](HWND, intptr_t) {},
    [](HWND, intptr_t) {},
    [](const big_bit*) {},
    [](HWND, intptr_t, const big_bit*) {},
    [](HWND owner) { open_stand_in(owner, "win_export"); },
};

namespace {
constinit registered_hooks<search_hooks> g_hooks{&kSearchStandIn};
} // namespace

const search_hooks& area_search() {
    return g_hooks.get();
}

void set_search_hooks(const search_hooks* hooks) {
    g_hooks.set(hooks);
}

namespace {
int NoNewFolder(HWND, const char*) {
    return 0;
}
std::atomic<new_folder_dialog> g_new_folder{NoNewFolder};
} // namespace

int open_new_folder_dialog(HWND host, const char* directory) {
    return g_new_folder.load(std::memory_order_acquire)(host, directory);
}

// Null puts NoNewFolder back, which keeps the pointer callable.
void set_new_folder_dialog(new_folder_dialog dialog) {
    g_new_folder.store(dialog ? dialog : NoNewFolder, std::memory_order_release);
}
