// The network area (app/network): the quick network set-up and the custom
// stream-protocol dialog.
// Registered at start-up (the area's Wire... function); until then, and
// in a program without the area, the stand-ins answer.
#pragma once

#include <cstdint>

#include "ov/types.h"

struct network_hooks {
    int (*open_quick_setup)(HWND owner);
    // The custom stream-protocol dialog over owner (the camera dialogs'
    // protocol lists refill themselves afterwards). May be null: nothing opens.
    int (*open_custom_protocols)(HWND owner);
};
extern const network_hooks kNetworkStandIn;
const network_hooks& area_network();
void set_network_hooks(const network_hooks* hooks);
