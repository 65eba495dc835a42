// The wireless requests: reads answer zeroed records, writes are refused,
// the address-to-text conversion gives the zero address and the DNS parse
// refuses every text.
#include "sim/wireless.h"

#include <cstdio>
#include <cstring>

#include "sim/kept_store.h"

// These checks pin the byte layout. The four addresses after ipv4 follow each other 12 bytes
// apart, from 136 + 12 = 148 up to 184 + 12 = 196, the full size, so a changed field stops the
// build.
static_assert(sizeof(wan_address) == 12);
static_assert(sizeof(wan_config) == 196);
static_assert(offsetof(wan_config, account) == 40);
static_assert(offsetof(wan_config, password) == 72);
static_assert(offsetof(wan_config, ipv4) == 136);
static_assert(offsetof(wan_config, mask) == 148);
static_assert(offsetof(wan_config, gateway) == 160);
static_assert(offsetof(wan_config, preferred_dns) == 172);
static_assert(offsetof(wan_config, alternate_dns) == 184);
static_assert(sizeof(wifi_config) == 144);
static_assert(offsetof(wifi_config, security) == 8);
static_assert(offsetof(wifi_config, encryption) == 12);
static_assert(offsetof(wifi_config, ssid) == 16);
static_assert(offsetof(wifi_config, key) == 65);

extern "C" {

int sim_get_wan_config(wan_config* out) {
    // The store is asked first, and its answer stands unless it is kNotKept.
    if (const int kept = sim::KeptRead(SIM_KEPT_WAN, 0, out); kept != sim::kNotKept) return kept;
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    return 0;
}

int sim_set_wan_config(const wan_config* record) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_WAN, 0, record); kept != sim::kNotKept)
        return kept;
    // Without a kept record even a valid write is refused, while the matching read still succeeds
    // with zeros.
    return -1;
}

int sim_get_wifi_config(wifi_config* out) {
    if (const int kept = sim::KeptRead(SIM_KEPT_WIFI, 0, out); kept != sim::kNotKept) return kept;
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    return 0;
}

int sim_set_wifi_config(const wifi_config* record) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_WIFI, 0, record); kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_ipv4_to_text(const uint8_t* address, char* text, int size) {
    // Size must be positive before the cast below, where a negative int would become a huge
    // size_t.
    if (!address || !text || size < 1) return -1;
    // snprintf cuts the text to fit and terminates it: a size of 8 holds all of it, a size of 4
    // gives "0.0", and both return 0.
    snprintf(text, static_cast<size_t>(size), "%s", "0.0.0.0");
    return 0;
}

int sim_parse_dns_text(const char*, wan_address*) {
    return -1;
}

} // extern "C"
