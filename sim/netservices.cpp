// The network-service requests: reads answer zeroed records, writes and the
// test mail are refused. Only the first custom protocol can be read.
#include "sim/netservices.h"

#include <cstddef>
#include <cstring>

#include "sim/device.h"
#include "sim/kept_store.h"

// The store copies these records whole and by size, so their layout must match the kept bytes. A
// changed field stops the build here.
static_assert(sizeof(email_receiver) == 96);
static_assert(sizeof(email_config) == 524);
static_assert(offsetof(email_config, receivers) == 160);
static_assert(offsetof(email_config, server) == 448);
static_assert(offsetof(email_config, auth_on) == 513);
static_assert(offsetof(email_config, ssl_on) == 516);
static_assert(offsetof(email_config, port) == 520);
static_assert(sizeof(ftp_config) == 260);
static_assert(offsetof(ftp_config, server) == 4);
static_assert(offsetof(ftp_config, port) == 68);
static_assert(offsetof(ftp_config, password) == 104);
static_assert(offsetof(ftp_config, dir_structure) == 120);
static_assert(offsetof(ftp_config, first_dir_name) == 128);
static_assert(offsetof(ftp_config, second_dir_name) == 194);
static_assert(sizeof(snmp_config) == 208);
static_assert(offsetof(snmp_config, read_community) == 8);
static_assert(offsetof(snmp_config, trap_address) == 72);
static_assert(offsetof(snmp_config, trap_port) == 136);
static_assert(sizeof(sip_config) == 140);
static_assert(offsetof(sip_config, port) == 32);
static_assert(offsetof(sip_config, password) == 36);
static_assert(offsetof(sip_config, heartbeat_cycle) == 100);
static_assert(offsetof(sip_config, auto_add) == 108);
static_assert(sizeof(custom_protocol_entry) == 680);
static_assert(offsetof(custom_protocol_entry, main_type) == 272);
static_assert(offsetof(custom_protocol_entry, main_transfer) == 281);
static_assert(offsetof(custom_protocol_entry, sub_path) == 348);
static_assert(offsetof(custom_protocol_entry, sub_type) == 604);
static_assert(offsetof(custom_protocol_entry, sub_on) == 612);
static_assert(offsetof(custom_protocol_entry, sub_transfer) == 613);
// Ties the record to the size that the hot spare read in sim/middleware_stubs.h uses for its
// answer, so both sides agree on one length.
static_assert(sizeof(hot_spare_record) == SIM_HOT_SPARE_MODE_SIZE);
static_assert(offsetof(hot_spare_record, password) == 52);

namespace {

// Success means a zeroed record, and null is the one failure. The size comes from the type of the
// pointer, so callers must pass the record's own type and not a void pointer.
template <class T> int Zeroed(T* out) {
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    return 0;
}

} // namespace

extern "C" {

int sim_get_email_config(email_config* out) {
    // A failed kept read must return here with its -1. Falling through to Zeroed would turn it
    // into a success with an empty record.
    if (const int kept = sim::KeptRead(SIM_KEPT_EMAIL, 0, out); kept != sim::kNotKept) return kept;
    return Zeroed(out);
}

int sim_set_email_config(const email_config* config) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_EMAIL, 0, config); kept != sim::kNotKept)
        return kept;
    return -1;
}

// Answers -1 even while records are kept: the given settings are neither looked at nor stored.
int sim_send_test_email(const email_config*) {
    return -1;
}

int sim_get_ftp_config(int server, ftp_config* out) {
    // Checked before the store is asked, so a bad server number leaves the caller's record
    // untouched and no read is counted. The store itself would have zeroed the record.
    if (server < 0 || server >= SIM_FTP_SERVERS) return -1;
    if (const int kept = sim::KeptRead(SIM_KEPT_FTP, server, out); kept != sim::kNotKept)
        return kept;
    return Zeroed(out);
}

int sim_set_ftp_config(int server, const ftp_config* config) {
    // The server number is the store's instance. There is no range check here: while keeping, the
    // store refuses a bad number with -1, yet still adds the attempt to its total write count.
    if (const int kept = sim::KeptWrite(SIM_KEPT_FTP, server, config); kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_get_ftp_default_port(int) {
    return -1;
}

int sim_get_snmp_config(snmp_config* out) {
    if (const int kept = sim::KeptRead(SIM_KEPT_SNMP, 0, out); kept != sim::kNotKept) return kept;
    return Zeroed(out);
}

int sim_set_snmp_config(const snmp_config* config) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_SNMP, 0, config); kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_get_sip_config(sip_config* out) {
    if (const int kept = sim::KeptRead(SIM_KEPT_SIP, 0, out); kept != sim::kNotKept) return kept;
    return Zeroed(out);
}

int sim_set_sip_config(const sip_config* config) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_SIP, 0, config); kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_get_custom_protocol(int index, custom_protocol_entry* out) {
    // An index out of the store's range comes back as -1 with the entry zeroed, so the rule for
    // index 0 below holds only when nothing is kept.
    if (const int kept = sim::KeptRead(SIM_KEPT_CUSTOM_PROTOCOL, index, out); kept != sim::kNotKept)
        return kept;
    // The entry is zeroed before the index is judged, so a refused index still leaves defined
    // contents: index 3 gives a zeroed entry and -1, index 0 a zeroed entry and 0. A null entry is
    // -1 for both.
    const int zeroed = Zeroed(out);
    return index == 0 ? zeroed : -1;
}

int sim_set_custom_protocol(int index, const custom_protocol_entry* entry) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_CUSTOM_PROTOCOL, index, entry);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

// The kept mode answers 0: a recorder that keeps records does not restart.
int sim_set_work_mode(int mode) {
    // KeptWrite takes its byte count from the type it is given, so the mode is wrapped in the kept
    // record's own type. The local may go out of scope afterwards, as the store copies it during
    // the call.
    const sim_kept_work_mode kept_mode{mode};
    if (const int kept = sim::KeptWrite(SIM_KEPT_WORK_MODE, 0, &kept_mode); kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_set_hot_spare(const hot_spare_record* record) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_HOT_SPARE, 0, record); kept != sim::kNotKept)
        return kept;
    return -1;
}

// Removed, the record reads as none set: all zero.
int sim_remove_hot_spare(void) {
    // Removal is an ordinary write of a blank record: it counts as a write of this kind, and when
    // writes are set to fail it answers -1 and the former record stays.
    const hot_spare_record none{};
    if (const int kept = sim::KeptWrite(SIM_KEPT_HOT_SPARE, 0, &none); kept != sim::kNotKept)
        return kept;
    return -1;
}

} // extern "C"
