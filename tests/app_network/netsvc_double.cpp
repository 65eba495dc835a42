/*
 * Stands in for the application's service source with free functions that share one file-wide
 * record. Install resets that record and then hands the function table over; from then on a read
 * copies out what the test set, and a write usually keeps the record, appends a line to writes and
 * returns the chosen answer. Tests reach the same record through Double(), so values have to be
 * set after Install, which wipes earlier ones.
 */
#include "tests/app_network/netsvc_double.h"

#include <cstdio>
#include <cstring>

namespace netsvc_test {
namespace {

NetsvcDouble g_double;

// The record is copied out even when the answer is a failure, so a failing read still fills the
// caller's buffer.
template <class T> int Read(T* out, const T& from) {
    *out = from;
    return g_double.read_answer;
}
template <class T> int Write(T* to, const T& record, const std::string& line) {
    *to = record;
    g_double.writes.push_back(line);
    return g_double.write_answer;
}

int ReadEmail(email_config* out) {
    return Read(out, g_double.email);
}
int WriteEmail(const email_config* r) {
    return Write(&g_double.written_email, *r, "email");
}
int SendTestEmail(const email_config* r) {
    g_double.written_email = *r;
    g_double.writes.push_back("test mail");
    return g_double.test_mail_answer;
}
int ReadFtp(int server, ftp_config* out) {
    // Reads of this one service are logged beside the writes, which lets a test check that a save
    // reads a server again before writing it.
    g_double.writes.push_back("read ftp " + std::to_string(server));
    return Read(out, g_double.ftp[server]);
}
int WriteFtp(int server, const ftp_config* r) {
    return Write(&g_double.written_ftp[server], *r, "ftp " + std::to_string(server));
}
int FtpDefaultPort(int) {
    return g_double.ftp_default_port;
}
int ReadSnmp(snmp_config* out) {
    return Read(out, g_double.snmp);
}
int WriteSnmp(const snmp_config* r) {
    return Write(&g_double.written_snmp, *r, "snmp");
}
int ReadSip(sip_config* out) {
    return Read(out, g_double.sip);
}
int WriteSip(const sip_config* r) {
    return Write(&g_double.written_sip, *r, "sip");
}
int ReadProtocol(int index, custom_protocol_entry* out) {
    *out = g_double.protocols[index];
    return index == 0 ? g_double.read_answer : g_double.protocol_read_answer;
}
int WriteProtocol(int index, const custom_protocol_entry*) {
    g_double.writes.push_back("protocol " + std::to_string(index));
    return g_double.write_answer;
}
int WriteProtocols(const void* table) {
    const auto* t = static_cast<const custom_protocol_entry*>(table);
    g_double.written_table.assign(t, t + SIM_CUSTOM_PROTOCOLS);
    g_double.writes.push_back("protocols");
    return g_double.write_answer;
}
int StreamProtocols(mode_list_entry* list, int) {
    // Every row starts as id -1, then each set bit fills the next row from the top: stream_bits 5
    // has bits 0 and 2 set and yields rows 0 and 1, with no gap.
    for (int i = 0; i < SIM_MODE_LIST_ENTRIES; ++i)
        list[i] = mode_list_entry{-1, {}};
    int row = 0;
    for (int bit = 0; bit < 16; ++bit)
        if (g_double.stream_bits & (1 << bit)) {
            list[row].id = 1;
            snprintf(list[row].text, sizeof list[row].text, "RTSP");
            ++row;
        }
    return 0;
}
int ReadSpare(void* record) {
    memcpy(record, &g_double.spare, sizeof g_double.spare);
    return g_double.read_answer;
}
int SetWorkMode(int mode) {
    g_double.writes.push_back("work mode " + std::to_string(mode));
    return g_double.work_mode_answer;
}
int WriteSpare(const hot_spare_record* r) {
    return Write(&g_double.written_spare, *r, "spare");
}
int RemoveSpare() {
    g_double.writes.push_back("remove spare");
    return g_double.write_answer;
}

// The initialisers are positional, so their order has to match the members of netsvc_source.
const netsvc_source kDouble{
    ReadEmail,      WriteEmail,      SendTestEmail, ReadFtp,     WriteFtp,     FtpDefaultPort,
    ReadSnmp,       WriteSnmp,       ReadSip,       WriteSip,    ReadProtocol, WriteProtocol,
    WriteProtocols, StreamProtocols, ReadSpare,     SetWorkMode, WriteSpare,   RemoveSpare,
};

} // namespace

NetsvcDouble& Double() {
    return g_double;
}

void Install() {
    g_double = NetsvcDouble{};
    set_netsvc_source(&kDouble);
}

void Remove() {
    set_netsvc_source(nullptr);
}

} // namespace netsvc_test
