#include "app/network/wiring.h"

#include "app/core/network_hooks.h"
#include "app/network/network.h"

namespace {

constexpr network_hooks kNetwork{
    quicknetset_open,
    managefac_create,
};

} // namespace

void WireNetworkServices() {
    set_network_hooks(&kNetwork);
}
