// The maintenance requests: zeroed reads, no traffic figures, refused writes.
#include "sim/maintenance.h"

#include <cstddef>
#include <cstring>

#include "sim/kept_store.h"

// A kept record is copied as raw bytes from its start, so a field added, moved or resized would
// shift what every reader of these records finds. These checks stop the build instead.
static_assert(sizeof(rs232_settings) == 108);
static_assert(sizeof(rs232_config) == SIM_RS232_CONFIG_SIZE);
static_assert(offsetof(rs232_config, settings) == 8);
static_assert(offsetof(rs232_settings, use) == 5);
static_assert(sizeof(netda_nic_entry) == 32);
static_assert(offsetof(netda_nic_entry, type) == 16);
static_assert(sizeof(netda_nic_info) == 84);
static_assert(offsetof(netda_nic_info, speed) == 8);
static_assert(offsetof(netda_nic_info, duplex) == 12);
static_assert(offsetof(netda_nic_info, mtu) == 16);
static_assert(offsetof(netda_nic_info, type) == 20);
static_assert(offsetof(netda_nic_info, mac) == 24);

extern "C" {

int sim_get_rs232_config(rs232_config* out) {
    // While records are kept, the store's 0 or -1 is final. Only kNotKept falls through to the
    // zeroed failure below.
    if (const int kept = sim::KeptRead(SIM_KEPT_RS232, 0, out); kept != sim::kNotKept) return kept;
    if (out) memset(out, 0, sizeof *out);
    return -1;
}

int sim_set_rs232_config(const rs232_config* config) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_RS232, 0, config); kept != sim::kNotKept)
        return kept;
    return -1;
}

int netda_get_nic_info(const netda_nic_entry* entry, netda_nic_info* out) {
    if (!entry || !out) return -1;
    memset(out, 0, sizeof *out);
    // Set after the memset, which would wipe both fields. The type is the caller's own, echoed
    // from the entry.
    out->mtu = 1;
    out->type = entry->type;
    return 0;
}

int netda_get_traffic(const netda_nic_entry*, netda_counters* out) {
    if (out) memset(out, 0, sizeof *out);
    return -1;
}

// Success answers the byte count, not 0. A short buffer is refused before anything is written, and
// bytes past SIM_CONFIG_FILE_SIZE in a larger one stay as they were.
int sim_get_config_file(uint8_t* out, int size) {
    if (!out || size < SIM_CONFIG_FILE_SIZE) return -1;
    memset(out, 0, SIM_CONFIG_FILE_SIZE);
    return SIM_CONFIG_FILE_SIZE;
}

int sim_set_config_file(const uint8_t*, int) {
    return -1;
}

int sim_upgrade_firmware(const char*) {
    return -1;
}

} // extern "C"
