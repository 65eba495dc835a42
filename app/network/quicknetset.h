// The quick network dialog: DDNS, UPnP, DHCP and PPPoE in one place, opened
// over the live view.
#pragma once

#include <cstddef>

#include "app/network/ddns_fields.h"
#include "sim/network.h"

// The byte of record that holds the DHCP flag of the interface carrying the
// default route, for a recorder of nic_count NICs; -1 when none does.
int quicknetset_dhcp_offset(const net_config_record& record, int nic_count);
// The dialog's own DDNS cache and type, kept while the program runs.
ddns_cache& quicknetset_cache();
int& quicknetset_type();
