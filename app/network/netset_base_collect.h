// The TCP/IP tab's collect: the shown interface's fields checked in a fixed
// order, what the user changed of them laid over the tab's record, and the
// interface's own current addresses laid over what Apply writes.
#pragma once

#include "app/common/netset_base.h"
#include "ov/types.h"
#include "sim/network.h"

// What the controls of the interface on screen showed when it was shown: a
// control that shows something else now holds an edit; one that does not
// leaves its field as read, whatever it could show of it.
struct netset_base_shown {
    int speed = -1;
    bool dhcp = false;
    char address[kNetAddressTextSize + 1] = {};
    char mask[kNetAddressTextSize + 1] = {};
    char gateway[kNetAddressTextSize + 1] = {};
    char mtu[kNetAddressTextSize + 1] = {};
    int route = -1;
};
// What the controls show now becomes what they showed.
void netset_base_take_shown(HWND page, netset_base_shown& shown);

// The checks of the shown fields, in order: 0 when they pass; otherwise the
// first refusal, or kSaveReported when the recorder's record (whose PPPoE
// switch and route NIC decide what is checked) could not be read, which a
// box has said. switch_only: a work-mode or NIC switch, which also checks
// the gateway into a copy of the stored one.
int netset_base_collect(HWND page, bool switch_only);

// The work mode and the fields of the interface shown that differ from what
// they showed, laid over record.
void netset_base_lay(HWND page, const netset_base_shown& shown, net_config_record& record);

// The current IPv4 address, mask and gateway of the interface shown, each
// that is not "0.0.0.0" laid over record.
void netset_base_take_interface(net_config_record& record);
