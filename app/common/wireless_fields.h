// What the wireless page's tabs and the start-up wizard's WAN and Wi-Fi
// pages share: where the wireless records are read and written (the
// middleware, or a test's double), the text of a WAN address, the security
// types' list, the static-address checks of a WAN save in their order, the
// writes with the busy cursor and the reports of a save's answer.
//
// A page's WAN fields are seven controls of consecutive ids from its account
// field on: account, password, address, mask, gateway, preferred and
// alternate DNS.
#pragma once

#include <cstdint>

#include <cstddef>

#include "app/common/channel_cache.h"
#include "app/common/option_tables.h"
#include "ov/types.h"
#include "sim/wireless.h"

struct wireless_source {
    int (*read_wan)(wan_config* out);
    int (*write_wan)(const wan_config* record);
    int (*read_wifi)(wifi_config* out);
    int (*write_wifi)(const wifi_config* record);
    // A stored IPv4 address (four bytes) as dotted text.
    int (*ipv4_to_text)(const uint8_t* address, char* text, int size);
    // An IPv4 text into an address record: 0, or -1 when refused.
    int (*text_to_address)(const char* text, wan_address* out);
    // A DNS server text into an address record: 0, or -1 when refused.
    int (*parse_dns)(const char* text, wan_address* out);
};

// The table to use from now on; its null members, and a null table, go to
// the middleware. The table is copied.
void set_wireless_source(const wireless_source* source);
const wireless_source& wireless();

// The WAN fields' offsets from the account field's id.
constexpr intptr_t kWanPasswordOffset = 1;
constexpr intptr_t kWanAddressOffset = 2;
constexpr intptr_t kWanMaskOffset = 3;
constexpr intptr_t kWanGatewayOffset = 4;
constexpr intptr_t kWanPreferredDnsOffset = 5;
constexpr intptr_t kWanAlternateDnsOffset = 6;
constexpr int kWanStaticRows = 5; // address .. alternate DNS

// Texts of the fields, in characters.
constexpr int kWanAccountChars = 32;
constexpr int kWanPasswordChars = 64;
constexpr int kWanDnsChars = 64;
constexpr int kWifiSsidChars = 32;
constexpr int kWifiKeyChars = 63;
// The buffer of an address text.
constexpr int kWanAddressTextSize = 65;

// The recorder's answers that pages tell apart.
constexpr int kWifiWpsRunning = 1;
constexpr int kWifiSsidEmpty = -5;

constexpr int kWifiSecurityRows = 4;
extern const option_entry wifi_security_types[kWifiSecurityRows];

extern "C" {
// The text of an address record into a kWanAddressTextSize-byte buffer,
// empty for the zero addresses "0.0.0.0" and "::".
void format_ip_address_text(const wan_address* address, char* text);
// Empties the combo box and adds each security type whose caption exists
// (section "wifiset"), item value the type.
void wifiset_fill_security_types(HWND page, intptr_t id);
}

// The stored IPv4 address of a record into its field, unless it is the zero
// address.
void show_wan_ipv4(HWND page, intptr_t id, const wan_address& address);

// The connection-type radio buttons of a page: three of consecutive ids
// (dial-up, DHCP, static) beside its WAN fields.
struct wan_controls {
    intptr_t first_radio;
    intptr_t account;
};
// Ticks the type's button (the others unticked) and shows its rows: the
// account and password for dial-up, the five address rows for static.
void wan_show_type(HWND page, const wan_controls& c, int type);
// A click on the button of type clicked: while it reads ticked and differs
// from *shown, the old type's button and rows go, the new ones show and
// *shown takes it (true); the clicked button stays ticked either way.
bool wan_on_type(HWND page, const wan_controls& c, int clicked, int* shown);
// The record's account, password and addresses into the fields (with their
// limits).
void wan_load_fields(HWND page, const wan_controls& c, const wan_config& record);
// The WAN record's fields as its pages show them, each written whole when
// the user changed it (app/common/record_write.h).
inline constexpr record_bytes kWanRecordFields[] = {
    {offsetof(wan_config, connect_type), sizeof(int32_t)},
    {offsetof(wan_config, account), sizeof(wan_config::account)},
    {offsetof(wan_config, password), sizeof(wan_config::password)},
    {offsetof(wan_config, ipv4), sizeof(wan_address)},
    {offsetof(wan_config, mask), sizeof(wan_address)},
    {offsetof(wan_config, gateway), sizeof(wan_address)},
    {offsetof(wan_config, preferred_dns), sizeof(wan_address)},
    {offsetof(wan_config, alternate_dns), sizeof(wan_address)},
};

// The account and password of the fields into record.
void wan_take_account(HWND page, const wan_controls& c, wan_config& record);

// The static rows of a WAN save, checked in order into record: the address
// (no text beginning with '0', a conversion that takes it), the mask, the
// gateway (one beginning with '0' refused, except exactly "0.0.0.0" where
// zero_gateway passes it), the preferred and the alternate DNS (empty stands
// for "0.0.0.0"). An empty address field is not checked. 0, or the refusal's
// code.
int wan_check_static(HWND page, intptr_t accountId, wan_config& record, bool zeroGateway);
// What the fields of a connection of type show, laid over record: the type,
// the account of a dial-up, the checked rows of a static link. 0, or the
// refusal's code (the rows after it left as they were).
int wan_lay_fields(HWND page, const wan_controls& c, int type, wan_config& record,
                   bool zeroGateway);

// The writes, with the busy cursor while the recorder works: its answer.
int wan_write(const wan_config& record);
int wifi_write(const wifi_config& record);

// A WAN save's answer: its box and the focus on its field.
void wan_report(HWND page, intptr_t accountId, int code);

// The Wi-Fi fields a report may focus (0: the page has none).
struct wifi_report_focus {
    intptr_t apply;
    intptr_t ssid;
    intptr_t channel;
    intptr_t encryption;
    intptr_t security;
    intptr_t key;
};
// A Wi-Fi save's answer: its box (section "wifiset") and the focus.
void wifi_report(HWND page, const wifi_report_focus& focus, int code);
