// Where the e-mail, FTP, SNMP and SIP tabs, the custom-protocol dialog and the
// hot-spare page read and write the recorder's service settings: the
// middleware's requests (sim/include/sim/netservices.h), or a test's double.
#pragma once

#include "sim/device.h"
#include "sim/netservices.h"

struct netsvc_source {
    int (*read_email)(email_config* out);
    int (*write_email)(const email_config* config);
    int (*send_test_email)(const email_config* config);
    int (*read_ftp)(int server, ftp_config* out);
    int (*write_ftp)(int server, const ftp_config* config);
    int (*ftp_default_port)(int protocol);
    int (*read_snmp)(snmp_config* out);
    int (*write_snmp)(const snmp_config* config);
    int (*read_sip)(sip_config* out);
    int (*write_sip)(const sip_config* config);
    int (*read_protocol)(int index, custom_protocol_entry* out);
    int (*write_protocol)(int index, const custom_protocol_entry* entry);
    // The whole table of SIM_CUSTOM_PROTOCOLS entries.
    int (*write_protocols)(const void* table);
    // The stream types of the main (kind 0) or sub stream (1).
    int (*stream_protocols)(mode_list_entry* list, int kind);
    int (*read_hot_spare)(void* record);
    int (*set_work_mode)(int mode);
    int (*write_hot_spare)(const hot_spare_record* record);
    int (*remove_hot_spare)();
};

// The table to use from now on; its null members, and a null table, go to
// the middleware. The table is copied.
void set_netsvc_source(const netsvc_source* source);
// The table in use, every member set.
const netsvc_source& netsvc();

// The main display's login goes with the next request: false when the
// display has no context, which fails the request as the recorder would.
bool netsvc_login();
