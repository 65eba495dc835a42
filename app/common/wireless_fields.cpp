/*
 * Moves the recorder's network settings between its records and a page's controls, and turns the
 * result of a save into a box. A page loads with wan_load_fields, switches the visible group with
 * wan_show_type and wan_on_type, collects with wan_lay_fields, then writes with wan_write and
 * passes the code to wan_report. Control ids are not fixed here: each field is the page's account
 * id plus an offset, each type button the page's first radio id plus the type. Calls that read,
 * write or convert a record go through one shared table, g_source, which can be replaced.
 */
#include "app/common/wireless_fields.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/common/message_box.h"
#include "app/common/netset_base.h"
#include "app/common/result_rows.h"
#include "app/common/labelled_controls.h"
#include "app/common/wiped.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

const option_entry wifi_security_types[kWifiSecurityRows] = {
    {"wifi_disable", 0}, {"wpa_psk", 1}, {"wpa2_psk", 2}, {"wpapsk_wpa2psk", 3}};

namespace {

constexpr char kSection[] = "wifiset";
// wan_check_static returns these codes and wan_report finds the box and field by them, so a code
// added to the check needs a row there as well.
constexpr int kBadAddress = 0x2000D0;
constexpr int kBadMask = 0x2000D4;
constexpr int kBadGateway = 0x2000D6;
constexpr int kBadDns = 0x2000E4;
constexpr int kBadAlternateDns = 0x2000E5;

// The middleware's text-to-address conversion writes nothing and never
// refuses a text.
int TextToAddress(const char*, wan_address*) {
    sim_noop();
    return 0;
}

// Filled by position: the entries must keep the member order of wireless_source.
constexpr wireless_source kMiddleware{
    sim_get_wan_config, sim_set_wan_config, sim_get_wifi_config, sim_set_wifi_config,
    sim_ipv4_to_text,   TextToAddress,      sim_parse_dns_text,
};

// Complete from the start and refilled by set_wireless_source, so callers use its members without
// a null test.
wireless_source g_source = kMiddleware;

template <class F> void Fill(F& member, F fallback) {
    if (!member) member = fallback;
}

struct address_text {
    char value[kWanAddressTextSize];
};

address_text ReadAddress(HWND page, intptr_t id) {
    // Starts zeroed, so a read that writes nothing gives an empty text.
    address_text t{};
    read_ipedit_text(page, id, t.value, sizeof t.value);
    return t;
}

bool Converts(const char* text, wan_address* out) {
    return wireless().text_to_address(text, out) == 0;
}

// The busy cursor while the recorder takes a record.
template <class Write> int Busy(Write write) {
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    const int answer = write();
    // The arrow returns whatever the answer was, before the caller can open a box about it.
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    return answer;
}

void ShowDialup(HWND page, const wan_controls& c, bool on) {
    // Offset 0 is the account field itself, the base of the other field ids.
    for (const intptr_t offset : {intptr_t{0}, kWanPasswordOffset})
        show_labelled_control(page, c.account + offset, on ? SW_SHOWNORMAL : SW_HIDE);
}

void ShowStatic(HWND page, const wan_controls& c, bool on) {
    // Walks every id from the address to the alternate DNS server, so these offsets must stay
    // consecutive; a control given an id in between would be shown and hidden with them.
    for (intptr_t offset = kWanAddressOffset; offset <= kWanAlternateDnsOffset; ++offset)
        show_labelled_control(page, c.account + offset, on ? SW_SHOWNORMAL : SW_HIDE);
}

} // namespace

void set_wireless_source(const wireless_source* source) {
    // The table is copied, so the caller's struct may go after the call. A source may set just the
    // members it needs: those left null are filled from the middleware below.
    g_source = source ? *source : kMiddleware;
    wireless_source& s = g_source;
    const wireless_source& m = kMiddleware;
    Fill(s.read_wan, m.read_wan);
    Fill(s.write_wan, m.write_wan);
    Fill(s.read_wifi, m.read_wifi);
    Fill(s.write_wifi, m.write_wifi);
    Fill(s.ipv4_to_text, m.ipv4_to_text);
    Fill(s.text_to_address, m.text_to_address);
    Fill(s.parse_dns, m.parse_dns);
}

const wireless_source& wireless() {
    return g_source;
}

extern "C" {

void format_ip_address_text(const wan_address* address, char* text) {
    if (!text) return;
    // Clears the full size, so text must have room for kWanAddressTextSize bytes; a null address
    // gives an empty text.
    memset(text, 0, kWanAddressTextSize);
    // The middleware's record-to-text conversion writes nothing here.
    if (address) sim_noop();
    if (strcmp(text, kZeroAddress) == 0 || strcmp(text, "::") == 0)
        memset(text, 0, kWanAddressTextSize);
}

void wifiset_fill_security_types(HWND page, intptr_t id) {
    fill_offered_option_combo(page, id, kSection, wifi_security_types, kWifiSecurityRows, nullptr);
}

} // extern "C"

// Writes the field only for an address that converts and is not zero. In the other cases the field
// keeps the text it had, so it is not a way to clear one.
void show_wan_ipv4(HWND page, intptr_t id, const wan_address& address) {
    char text[kWanAddressTextSize] = {};
    if (wireless().ipv4_to_text(address.bytes, text, sizeof text) != 0) return;
    if (strcmp(text, kZeroAddress) == 0) return;
    const HWND field = GetDlgItem(page, id);
    if (IsWindow(field)) SetWindowText(field, text);
}

// Sets every button and both groups whatever they showed before, which suits a first display. A
// type outside the dial-up to static range clears the buttons and hides both groups.
void wan_show_type(HWND page, const wan_controls& c, int type) {
    for (int t = SIM_WAN_DIALUP; t <= SIM_WAN_STATIC; ++t)
        SendDlgItemMessage(page, c.first_radio + t, BUTTON_SET_CHECK, t == type ? 1 : 0, 0);
    ShowDialup(page, c, type == SIM_WAN_DIALUP);
    ShowStatic(page, c, type == SIM_WAN_STATIC);
}

// Handles a click by touching only what differs between the old and the new type. The page keeps
// *shown between calls; it is updated here on a change, and the answer tells the page whether
// there was one.
bool wan_on_type(HWND page, const wan_controls& c, int clicked, int* shown) {
    const intptr_t button = c.first_radio + clicked;
    // Read before anything is set: a click that left the button unticked, or hit the type already
    // shown, is no change.
    const bool ticked = SendDlgItemMessage(page, button, BUTTON_GET_CHECK, 0, 0) == 1;
    const bool changes = ticked && clicked != *shown;
    if (changes) {
        // A *shown outside the range stands for no button yet, so there is none to clear.
        if (*shown >= SIM_WAN_DIALUP && *shown <= SIM_WAN_STATIC)
            SendDlgItemMessage(page, c.first_radio + *shown, BUTTON_SET_CHECK, 0, 0);
        if (*shown == SIM_WAN_DIALUP) ShowDialup(page, c, false);
        if (*shown == SIM_WAN_STATIC) ShowStatic(page, c, false);
        if (clicked == SIM_WAN_DIALUP) ShowDialup(page, c, true);
        if (clicked == SIM_WAN_STATIC) ShowStatic(page, c, true);
        *shown = clicked;
    }
    // Also ticks again a button the click has just unticked, so the type in use cannot be switched
    // off by clicking it.
    SendDlgItemMessage(page, button, BUTTON_SET_CHECK, 1, 0);
    return changes;
}

void wan_load_fields(HWND page, const wan_controls& c, const wan_config& r) {
    SendDlgItemMessage(page, c.account, EDIT_LIMIT_TEXT, kWanAccountChars, 0);
    SendDlgItemMessage(page, c.account + kWanPasswordOffset, EDIT_LIMIT_TEXT, kWanPasswordChars, 0);
    // One buffer serves both texts, sized for the password and its terminator, and is zeroed when
    // the function ends.
    wiped<char[sizeof r.password + 1]> text;
    // The precision bounds the read, because a record field filled to its last byte has no
    // terminator.
    snprintf(text.value, sizeof text.value, "%.*s", static_cast<int>(sizeof r.account), r.account);
    SetDlgItemText(page, c.account, text.value);
    snprintf(text.value, sizeof text.value, "%.*s", static_cast<int>(sizeof r.password),
             r.password);
    SetDlgItemText(page, c.account + kWanPasswordOffset, text.value);
    // An address that is zero in the record leaves its field as it was, not reading 0.0.0.0.
    show_wan_ipv4(page, c.account + kWanAddressOffset, r.ipv4);
    show_wan_ipv4(page, c.account + kWanMaskOffset, r.mask);
    show_wan_ipv4(page, c.account + kWanGatewayOffset, r.gateway);
    for (const intptr_t offset : {kWanPreferredDnsOffset, kWanAlternateDnsOffset})
        SendDlgItemMessage(page, c.account + offset, EDIT_LIMIT_TEXT, kWanDnsChars, 0);
    char dns[kWanAddressTextSize];
    format_ip_address_text(&r.preferred_dns, dns);
    SetDlgItemText(page, c.account + kWanPreferredDnsOffset, dns);
    format_ip_address_text(&r.alternate_dns, dns);
    SetDlgItemText(page, c.account + kWanAlternateDnsOffset, dns);
}

void wan_take_account(HWND page, const wan_controls& c, wan_config& record) {
    wiped<char[sizeof record.password + 1]> text;
    // The buffer is sized by the password, so neither kWanAccountChars nor kWanPasswordChars may
    // exceed sizeof record.password, or a read could run past its end.
    GetDlgItemText(page, c.account, text.value, kWanAccountChars + 1);
    // Cleared first, so a shorter name leaves no tail of the old one. The copy takes no
    // terminator, which is why wan_load_fields reads with a precision.
    memset(record.account, 0, sizeof record.account);
    memcpy(record.account, text.value, std::min(strlen(text.value), sizeof record.account));
    // Without this, a password read that writes nothing would put the account name into the
    // password.
    memset(text.value, 0, sizeof text.value);
    GetDlgItemText(page, c.account + kWanPasswordOffset, text.value, kWanPasswordChars + 1);
    memset(record.password, 0, sizeof record.password);
    memcpy(record.password, text.value, std::min(strlen(text.value), sizeof record.password));
}

// A DNS server field into out (empty stands for "0.0.0.0"): false when the
// recorder refuses its text.
bool ReadDns(HWND page, intptr_t id, wan_address* out) {
    address_text dns{};
    const HWND field = GetDlgItem(page, id);
    if (IsWindow(field)) GetWindowText(field, dns.value, sizeof dns.value);
    if (dns.value[0] == '\0') snprintf(dns.value, sizeof dns.value, "%s", kZeroAddress);
    return wireless().parse_dns(dns.value, out) == 0;
}

// Checks the fields in page order and stops at the first refusal, so the user is sent to one field
// at a time. Fields before it may already have been written to record, so a record that came back
// with a non-zero code should not be taken as unchanged.
int wan_check_static(HWND page, intptr_t accountId, wan_config& record, bool zeroGateway) {
    const address_text address = ReadAddress(page, accountId + kWanAddressOffset);
    // A text that counts as empty skips the check and leaves the record's address alone. Any other
    // text starting with 0 is refused before the conversion is tried.
    if (!ipedit_text_empty(address.value) &&
        (address.value[0] == '0' || !Converts(address.value, &record.ipv4)))
        return kBadAddress;
    const address_text mask = ReadAddress(page, accountId + kWanMaskOffset);
    if (!ipedit_text_empty(mask.value) && !Converts(mask.value, &record.mask)) return kBadMask;
    const address_text gateway = ReadAddress(page, accountId + kWanGatewayOffset);
    if (!ipedit_text_empty(gateway.value)) {
        const bool zero = zeroGateway && strcmp(gateway.value, kZeroAddress) == 0;
        if ((gateway.value[0] == '0' && !zero) || !Converts(gateway.value, &record.gateway))
            return kBadGateway;
    }
    if (!ReadDns(page, accountId + kWanPreferredDnsOffset, &record.preferred_dns)) return kBadDns;
    if (!ReadDns(page, accountId + kWanAlternateDnsOffset, &record.alternate_dns))
        return kBadAlternateDns;
    return 0;
}

int wan_lay_fields(HWND page, const wan_controls& c, int type, wan_config& record,
                   bool zeroGateway) {
    // Set before the check, so it holds the new type even when a field is refused. For a type that
    // is neither dial-up nor static it is the only change.
    record.connect_type = type;
    if (type == SIM_WAN_DIALUP) wan_take_account(page, c, record);
    if (type == SIM_WAN_STATIC) return wan_check_static(page, c.account, record, zeroGateway);
    return 0;
}

int wan_write(const wan_config& record) {
    return Busy([&record] { return wireless().write_wan(&record); });
}

int wifi_write(const wifi_config& record) {
    return Busy([&record] { return wireless().write_wifi(&record); });
}

void wan_report(HWND page, intptr_t accountId, int code) {
    constexpr save_box kValid = save_box::valid_wanted;
    constexpr save_box kWarn = save_box::warning;
    constexpr save_box kInfo = save_box::information;
    const intptr_t address = accountId + kWanAddressOffset;
    const intptr_t mask = accountId + kWanMaskOffset;
    const intptr_t gateway = accountId + kWanGatewayOffset;
    // One table serves both the codes of wan_check_static and those a write answers. The last
    // value is the control the row belongs to; rows about the whole connection name none.
    const save_result_row rows[] = {
        {kBadAddress, kSection, "ipv4", kValid, address},
        {0x2000D1, "netset", "ip_err_127", kWarn, address},
        {0x2000D2, "netset", "host_err_0", kWarn, address},
        {0x2000D3, "netset", "host_err_255", kWarn, address},
        {kBadMask, kSection, "maskv4", kValid, mask},
        {0x2000D5, "netset", "err_value_mask", kInfo, mask},
        {kBadGateway, kSection, "gatewayv4", kValid, gateway},
        {0x2000D7, "netset", "ip_err_127", kWarn, gateway},
        {kBadDns, kSection, "predns", kValid, accountId + kWanPreferredDnsOffset},
        {kBadAlternateDns, kSection, "altdns", kValid, accountId + kWanAlternateDnsOffset},
        {-1, kSection, "wifi_network_err", kInfo},
        {-19, kSection, "wifi_network_err", kInfo},
        {-18, kSection, "wan_pppoe_len_err", kWarn, accountId},
    };
    report_result(page, rows, code);
}

void wifi_report(HWND page, const wifi_report_focus& f, int code) {
    constexpr save_box kInfo = save_box::information;
    // A page without Apply has no pairing of its own to wait for.
    if (code == kWifiWpsRunning && !f.apply) {
        show_code_msg_box(page, "commons", "savefailed_code", code);
        return;
    }
    // Several codes share one text where the user has the same thing to correct: -10 and -13 both
    // point to the key field. Rows without a control concern no single field.
    const save_result_row rows[] = {
        {kWifiWpsRunning, kSection, "wifi_wps_working", kInfo, f.apply},
        {-1, kSection, "wifi_network_err", kInfo},
        {-11, kSection, "wifi_network_err", kInfo},
        {kWifiSsidEmpty, kSection, "wifi_ssid_null", kInfo, f.ssid},
        {-6, kSection, "wifi_ssid_err", kInfo, f.ssid},
        {-7, kSection, "wifi_channel_err", kInfo, f.channel},
        {-8, kSection, "wifi_encrypt_err", kInfo, f.encryption},
        {-9, kSection, "wifi_security_err", kInfo, f.security},
        {-10, kSection, "wifi_encryptkey_err", kInfo, f.key},
        {-13, kSection, "wifi_encryptkey_err", kInfo, f.key},
        {-12, kSection, "wifi_para_err", kInfo},
        {-16, kSection, "err_wlan_ip_conflict", kInfo},
        {-17, kSection, "wifi_ssid_name_err", kInfo, f.ssid},
    };
    report_result(page, rows, code);
}
