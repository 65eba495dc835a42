// The NTP tab of the network settings: time synchronisation on or off, its
// interval in minutes, the server and its port; the numbers are checked only
// while it is on.
#include <cstddef>
#include <cstdlib>

#include "app/common/labelled_controls.h"
#include "app/common/network_source.h"
#include "app/network/netset_tabs.h"
#include "sim/network.h"

namespace {

// Shows the NTP fields of a net_service_record and writes them back once they pass Check. The rows
// bind the check box and the server to the record; the interval and the port are unbound, so Show
// fills their edits and Check reads them back. Check also stores both numbers in the record, so it
// has to run before the write in Save.
constexpr intptr_t kEnableId = 20341;
constexpr intptr_t kIntervalId = 20342;
constexpr intptr_t kServerId = 20343;
constexpr intptr_t kPortId = 20344;
constexpr int kIntervalChars = 5;
constexpr int kServerChars = 64;
constexpr int kPortChars = 5;
constexpr int kNumberTextSize = 128;
// 10080 minutes are 7 days of 24 hours. The edit takes five digits, so 99999 can be typed and
// Check has to apply this limit.
constexpr int kIntervalMax = 10080;
constexpr int kPortMax = 65535;
constexpr int kBadInterval = 0x2000E0;
constexpr int kBadPort = 0x2000E1;

// The interval, server and port start disabled; Show and the check box's command enable them
// through EnableFields.
const control_row kRows[] = {
    settings_apply_button("ntp_apply"),
    settings_exit_button("ntp_close"),
    net_row("ntpenable", BUTTON_CLASS_NAME, kEnableId, kNetCheckStyle,
            ROW_FIELD(net_service_record, ntp_on, row_value::check)),
    net_row("interval", EDIT_CLASS_NAME, kIntervalId, kNetDigitsStyle | WSTYLE_DISABLED),
    net_row("ntpserver", EDIT_CLASS_NAME, kServerId, kNetEditStyle | WSTYLE_DISABLED,
            ROW_FIELD(net_service_record, ntp_server, row_value::text)),
    net_row("ntpport", EDIT_CLASS_NAME, kPortId, kNetDigitsStyle | WSTYLE_DISABLED),
};
constexpr row_table kTable = row_table_of(kNetsetSection, kRows);

void EnableFields(HWND page, bool on) {
    for (const intptr_t id : {kIntervalId, kServerId, kPortId})
        enable_labelled_control(page, id, on ? 1 : 0);
}

void Create(settings_page& s) {
    net_limit(s.page, kIntervalId, kIntervalChars);
    net_limit(s.page, kServerId, kServerChars);
    net_limit(s.page, kPortId, kPortChars);
}

int Load(settings_page&, int, void* record) {
    return network().read_services(static_cast<net_service_record*>(record));
}

void SetNumber(HWND page, intptr_t id, int value) {
    char text[kNumberTextSize];
    snprintf(text, sizeof text, "%d", value);
    net_set_text(page, id, text);
}

void Show(settings_page& s) {
    const auto& r = s.record_as<net_service_record>();
    SetNumber(s.page, kIntervalId, r.ntp_interval);
    SetNumber(s.page, kPortId, r.ntp_port);
    EnableFields(s.page, r.ntp_on != 0);
}

// The numbers as atoi reads them: a number followed by other characters is
// that number, an empty text 0.
int ReadNumber(HWND page, intptr_t id) {
    char text[kNumberTextSize];
    net_get_text(page, id, text, sizeof text);
    return atoi(text);
}

int Check(settings_page& s, bool) {
    auto& r = s.record_as<net_service_record>();
    // With NTP off the typed numbers are ignored and the record keeps the ones it had: 20000
    // minutes passes here, but gives kBadInterval with the box on.
    if (!r.ntp_on) return 0;
    const int interval = ReadNumber(s.page, kIntervalId);
    // An empty edit reads as 0 and is refused here like any other value below 1.
    if (interval <= 0 || interval > kIntervalMax) return kBadInterval;
    const int port = ReadNumber(s.page, kPortId);
    if (port <= 0 || port > kPortMax) return kBadPort;
    // Both tests come before either store, so a bad port leaves the old interval in the record
    // too. The limits 10080 and 65535 fit uint16_t, so the casts lose nothing.
    r.ntp_interval = static_cast<uint16_t>(interval);
    r.ntp_port = static_cast<uint16_t>(port);
    return 0;
}

int Save(settings_page&, int, const void* record, bool) {
    return network().write_services(static_cast<const net_service_record*>(record));
}

void OnCommand(settings_page& s, intptr_t id, int code) {
    if (net_showing(s)) return;
    if (id == kEnableId) {
        // Follows the box on the page and not the record, so the fields change state at the click,
        // before any save.
        EnableFields(s.page, net_checked(s.page, kEnableId));
        settings_page_edited(s);
    } else if ((id == kIntervalId || id == kPortId) && net_text_edit(code)) {
        settings_page_edited(s);
    }
}

// The NTP fields lead the record; the DDNS tab writes the rest.
constexpr record_bytes kOwned[] = {{0, offsetof(net_service_record, pad70)}};

// The limits shown must match the tests in Check, which accept 1 to 10080 and 1 to 65535.
const save_result_row kResults[] = {
    {kBadInterval, kNetsetSection, "interval", save_box::range, kIntervalId, 1, kIntervalMax},
    {kBadPort, kNetsetSection, "ntpport", save_box::range, kPortId, 1, kPortMax},
};

} // namespace

const settings_part netset_ntp_part{
    .record_size = sizeof(net_service_record),
    .tab_key = "tab_netset_ntp",
    .rows = kTable,
    .owned_fields = kOwned,
    .owned_field_count = std::size(kOwned),
    .create = Create,
    .load = Load,
    .show = Show,
    .save = Save,
    .check = Check,
    .results = kResults,
    .result_count = std::size(kResults),
    .on_command = OnCommand,
};
