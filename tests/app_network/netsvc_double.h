// A recorder for the service tabs, the custom-protocol dialog and the
// hot-spare page: it answers their reads with the records a test sets and
// records every write (the record, and a line naming it), answering each
// with what the test says.
#pragma once

#include <string>
#include <vector>

#include "app/network/netsvc_source.h"

namespace netsvc_test {

struct NetsvcDouble {
    email_config email{};
    ftp_config ftp[SIM_FTP_SERVERS]{};
    snmp_config snmp{};
    sip_config sip{};
    custom_protocol_entry protocols[SIM_CUSTOM_PROTOCOLS]{};
    hot_spare_record spare{};
    int read_answer = 0;
    int protocol_read_answer = 0; // entries other than the first
    int ftp_default_port = -1;
    int stream_bits = 1; // one "RTSP" type per bit

    int write_answer = -1;
    int test_mail_answer = -1;
    int work_mode_answer = -1;
    std::vector<std::string> writes;
    email_config written_email{};
    ftp_config written_ftp[SIM_FTP_SERVERS]{};
    snmp_config written_snmp{};
    sip_config written_sip{};
    std::vector<custom_protocol_entry> written_table;
    hot_spare_record written_spare{};
};

NetsvcDouble& Double();
// The double answers from now on, with fresh values.
void Install();
// The middleware answers again.
void Remove();

} // namespace netsvc_test
