// The DDNS fields that the DDNS tab and the quick network dialog share: the
// type list, the per-type cache, which fields a type uses, and how the
// fields show and collect a type's settings. Both windows hold the same
// controls at ids counted from their type combo: type, continent, country,
// server address, domain, status, user name, password.
#pragma once

#include <cstdint>

#include "app/common/wiped.h"
#include "ov/types.h"
#include "sim/network.h"

// One type's settings cached while another type is shown (192 bytes); its
// password is wiped with it.
struct ddns_cache_slot {
    wiped<ddns_settings> settings;
    int32_t cached;
};
static_assert(sizeof(ddns_cache_slot) == 192);

struct ddns_cache {
    ddns_cache_slot slots[SIM_DDNS_TYPES];
};

// The DDNS controls of a window.
struct ddns_view {
    HWND page;
    intptr_t type_id; // the rest follow it in the order above
    ddns_cache* cache;
    bool regions; // the continent and country choice is offered
    bool quick;   // the quick network dialog's rules where they differ

    intptr_t continent() const { return type_id + 1; }
    intptr_t country() const { return type_id + 2; }
    intptr_t server() const { return type_id + 3; }
    intptr_t domain() const { return type_id + 4; }
    intptr_t status() const { return type_id + 5; }
    intptr_t user() const { return type_id + 6; }
    intptr_t password() const { return type_id + 7; }
};

// Type numbers with their own rules.
constexpr int kDdnsTypeServerOnly = 0;
constexpr int kDdnsTypeAccountOnly = 2;
constexpr int kDdnsTypeRegional = 4;
constexpr int kDdnsTypeDomainAccount = 5;
// Text limits of the fields.
constexpr int kDdnsServerChars = 64;
constexpr int kDdnsDomainChars = 64;
constexpr int kDdnsUserChars = 32;
constexpr int kDdnsPasswordChars = 16;

// Whether the recorder offers a type (its bit in the capability word at 1176).
bool ddns_type_offered(int type);
// Empties the type combo and adds the offered types.
void ddns_fill_types(HWND page, intptr_t id);
// The settings of type to show: its cache slot when cached, else stored's.
const ddns_settings* ddns_settings_of(const ddns_view& v, int type,
                                      const net_service_record& stored);
// The limits of the text fields.
void ddns_limit_fields(const ddns_view& v);
// Which fields type uses while DDNS is on (all off when it is off).
void ddns_update_fields(const ddns_view& v, int type, bool on, const net_service_record& stored);
// type's settings into the text fields (and continent and country).
void ddns_show_fields(const ddns_view& v, int type, const net_service_record& stored);
// The continent and country of type 4 as stored (or none for another type).
void ddns_show_region(const ddns_view& v, int type, const ddns_settings& settings);
// The fields into settings, as type uses them.
void ddns_collect_fields(const ddns_view& v, int type, ddns_settings* settings);
// A continent was chosen.
void ddns_on_continent(const ddns_view& v);
