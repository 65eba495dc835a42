/*
 * Answers the status and disk reads from one shared record, g_double, which tests fill in through
 * Double(). Install puts a fresh record in place and points both sources at the tables below; the
 * readers then take their values at the moment of the call, so a test can change a value while a
 * page is open. Remove sets both sources to null and leaves the record as it was.
 */
#include "tests/app_system/status_double.h"

#include <cstdio>
#include <cstring>

namespace systeminfo_test {
namespace {

StatusDouble g_double;

// A number without a record still returns 0, with a zeroed T, so the caller cannot tell an unset
// channel from an all-zero one.
template <class T> int From(const std::map<int, T>& records, int number, T* out) {
    const auto it = records.find(number);
    *out = it != records.end() ? it->second : T{};
    return 0;
}

int ReadQr(int32_t, uint8_t* map, int32_t* side) {
    *side = 0;
    if (g_double.qr.empty()) return -1;
    // The copy stops at SIM_QRCODE_MAP_SIZE, but the side is passed on unchecked, which lets a
    // test claim a side of 91.
    std::memcpy(map, g_double.qr.data(), std::min<size_t>(g_double.qr.size(), SIM_QRCODE_MAP_SIZE));
    *side = g_double.qr_side;
    return 0;
}
int ReadChannel(int channel, channel_state* out) {
    return From(g_double.channels, channel, out);
}
int ReadRecord(int channel, record_stream_answer* out) {
    ++g_double.record_reads;
    *out = record_stream_answer{};
    return From(g_double.records, channel, &out->state);
}
int ReadResolution(int channel, channel_resolution* out) {
    return From(g_double.resolutions, channel, out);
}
int ReadIn(int input, alarm_in_state* out) {
    return From(g_double.inputs, input, out);
}
int ReadOut(int output, alarm_out_state* out) {
    return From(g_double.outputs, output, out);
}
int ReadWan(wan_status_answer* out) {
    *out = wan_status_answer{};
    out->status = g_double.wan;
    return 0;
}
int ReadWifi(wifi_status_answer* out) {
    ++g_double.wifi_reads;
    *out = wifi_status_answer{};
    out->status = g_double.wifi;
    return 0;
}
int ReadDns(net_dns_answer* out) {
    *out = net_dns_answer{};
    out->state = g_double.dns;
    return 0;
}
int ReadNic(net_nic_answer* out) {
    *out = net_nic_answer{};
    out->state = g_double.nic;
    return 0;
}
int ReadInterface(int, char* address, char* mask, char* gateway) {
    // The interface number is ignored, so two interfaces show the same address.
    const bool none = std::strcmp(g_double.interface_address, "0.0.0.0") == 0;
    if (address) snprintf(address, SIM_IPV4_TEXT_SIZE, "%s", g_double.interface_address);
    if (mask) snprintf(mask, SIM_IPV4_TEXT_SIZE, "%s", none ? "0.0.0.0" : "255.255.255.0");
    if (gateway) snprintf(gateway, SIM_IPV4_TEXT_SIZE, "%s", none ? "0.0.0.0" : "192.168.1.1");
    return 0;
}
int ReadDisks(disk_table_record* out) {
    *out = g_double.disks;
    return 0;
}
int Progress(int) {
    return g_double.disk_progress;
}
int Bandwidth(idle_bandwidth_record* out) {
    *out = idle_bandwidth_record{};
    return 0;
}

const status_source kDouble{ReadQr,  ReadChannel, ReadRecord, ReadResolution, ReadIn,       ReadOut,
                            ReadWan, ReadWifi,    ReadDns,    ReadNic,        ReadInterface};
const disk_source kDisks{ReadDisks, Progress, Bandwidth};

} // namespace

StatusDouble& Double() {
    return g_double;
}

void Install() {
    // Assigning in place keeps references from Double() valid but drops what was set before.
    g_double = StatusDouble{};
    g_double.disks.count = 0;
    set_status_source(&kDouble);
    set_disk_source(&kDisks);
}

void Remove() {
    set_status_source(nullptr);
    set_disk_source(nullptr);
}

} // namespace systeminfo_test
