/*
 * Hands out the tools functions held in g_hooks, which starts with kToolsStandIn and takes another
 * table through set_tools_hooks.
 */
#include "app/core/tools_hooks.h"

#include "app/core/registered_hooks.h"

const tools_hooks kToolsStandIn{
    [](HWND) {},
    [](HWND) { return 0; },
};

namespace {
constinit registered_hooks<tools_hooks> g_hooks{&kToolsStandIn};
} // namespace

const tools_hooks& area_tools() {
    return g_hooks.get();
}

void set_tools_hooks(const tools_hooks* hooks) {
    g_hooks.set(hooks);
}
