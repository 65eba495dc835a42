/*
 * One call installs the hook table and then registers three menu pages; the table is passed by
 * address, so it has static storage and outlives the call.
 */
#include "app/network/wiring.h"

#include "app/core/menu_page.h"
#include "app/core/network_hooks.h"
#include "app/network/clientspareset.h"
#include "app/network/netset_page.h"
#include "app/network/network.h"
#include "app/network/wifiset_page.h"

namespace {

constexpr network_hooks kNetwork{
    quicknetset_open,
    managefac_create,
};

} // namespace

void WireNetworkServices() {
    set_network_hooks(&kNetwork);
    register_menu_page(&netset_page);
    register_menu_page(&clientspareset_page);
    register_menu_page(&wifiset_page);
}
