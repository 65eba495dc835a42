#include "app/core/network_hooks.h"

#include "app/core/registered_hooks.h"
#include "app/core/stand_in.h"

const network_hooks kNetworkStandIn{
    [](HWND owner) {
        open_stand_in(owner, "win_quicknetset");
        return 0;
    },
    // Changes no protocol.
    [](HWND owner) {
        open_stand_in(owner, "win_managefac");
        return 0;
    },
};

namespace {
constinit registered_hooks<network_hooks> g_hooks{&kNetworkStandIn};
} // namespace

const network_hooks& area_network() {
    return g_hooks.get();
}

void set_network_hooks(const network_hooks* hooks) {
    g_hooks.set(hooks);
}
