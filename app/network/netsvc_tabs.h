// The service tabs of the network settings sheet (e-mail, FTP, SNMP, SIP)
// and the routines of theirs that tests reach.
#pragma once

#include <cstdint>

#include "app/core/settings_page.h"

extern const settings_part netset_email_part;
extern const settings_part netset_ftp_part;
extern const settings_part netset_snmp_part;
extern const settings_part netset_sip_part;

// The e-mail tab's switch of port and SSL when the server becomes, or stops
// being, the well-known host (new_server is lower-cased in place): true when
// it changed the port or SSL.
bool email_ssl_switch(const char* old_server, char* new_server, uint8_t* ssl, int32_t* port);
// The e-mail tab's test of the shown account: -2 after a field's box, else
// the recorder's answer to the test mail.
int netset_email_test(settings_page& page);
