// The SNMP tab of the network settings: the agent on or off, its version,
// port, read and write communities and the trap receiver. The ports are
// checked only while the agent is on. The communities are secrets: masked
// like every password here and wiped from each copy after use.
#include <cstddef>
#include <cstring>

#include "app/common/labelled_controls.h"
#include "app/common/netset_base.h"
#include "app/network/netset_tabs.h"
#include "app/network/netsvc_fields.h"
#include "app/network/netsvc_source.h"
#include "app/network/netsvc_tabs.h"

namespace {

constexpr intptr_t kEnableId = 20384;
// EnableFields walks the ids from this one to kTrapPortId, so they must stay in one run with no
// other control's id among them.
constexpr intptr_t kVersionId = kNetSnmpVersionId;
constexpr intptr_t kPortId = 20386;
constexpr intptr_t kReadId = 20387;
constexpr intptr_t kWriteId = 20388;
constexpr intptr_t kTrapAddressId = 20389;
constexpr intptr_t kTrapPortId = 20390;
// Five digits hold 65535 but also 99999, so the limit alone does not keep a port in range; Check
// does.
constexpr int kPortChars = 5;
constexpr int kBadPort = 0x2001F5;
constexpr int kBadTrapPort = 0x2001F6;
// Fields start disabled, and Show enables them once the record says that the agent is on.
constexpr DWORD kOff = WSTYLE_DISABLED;

const control_row kRows[] = {
    settings_apply_button("snmp_apply"),
    settings_exit_button("snmp_close"),
    net_row("snmp_enable", BUTTON_CLASS_NAME, kEnableId, kNetCheckStyle,
            ROW_FIELD(snmp_config, enabled, row_value::check)),
    net_row("snmpver", COMBOBOX_CLASS_NAME, kVersionId, kNetComboStyle | kOff,
            ROW_FIELD(snmp_config, version, row_value::choice)),
    net_row("snmpport", EDIT_CLASS_NAME, kPortId, kNetDigitsStyle | kOff),
    net_row("snmpread", EDIT_CLASS_NAME, kReadId, kNetPasswordStyle | kOff,
            ROW_FIELD(snmp_config, read_community, row_value::text)),
    net_row("snmpwrite", EDIT_CLASS_NAME, kWriteId, kNetPasswordStyle | kOff,
            ROW_FIELD(snmp_config, write_community, row_value::text)),
    net_row("trapip", EDIT_CLASS_NAME, kTrapAddressId, kNetEditStyle | kOff,
            ROW_FIELD(snmp_config, trap_address, row_value::text)),
    net_row("trapport", EDIT_CLASS_NAME, kTrapPortId, kNetDigitsStyle | kOff),
};
constexpr row_table kTable = row_table_of(kNetsetSection, kRows);

// Check returns the two port codes, whose rows name the field at fault and its range, 1 to
// kPortMax. Nothing in this tab returns 0x2000DD itself.
const save_result_row kResults[] = {
    {0x2000DD, kNetsetSection, "port_conflict", save_box::information},
    {kBadPort, kNetsetSection, "snmpport", save_box::range, kPortId, 1, kPortMax},
    {kBadTrapPort, kNetsetSection, "trapport", save_box::range, kTrapPortId, 1, kPortMax},
};

void EnableFields(HWND page, bool on) {
    for (intptr_t id = kVersionId; id <= kTrapPortId; ++id)
        enable_labelled_control(page, id, on ? 1 : 0);
}

void Create(settings_page& s) {
    net_limit(s.page, kPortId, kPortChars);
    net_limit(s.page, kReadId, net_field_chars(sizeof(snmp_config::read_community)));
    net_limit(s.page, kWriteId, net_field_chars(sizeof(snmp_config::write_community)));
    net_limit(s.page, kTrapAddressId, net_field_chars(sizeof(snmp_config::trap_address)));
    net_limit(s.page, kTrapPortId, kPortChars);
    netset_fill_snmp_versions(s.page);
}

int Load(settings_page&, int, void* record) {
    // Without a login the request is not made and the record stays untouched.
    if (!netsvc_login()) return -1;
    return netsvc().read_snmp(static_cast<snmp_config*>(record));
}

void Show(settings_page& s) {
    const auto& r = s.record_as<snmp_config>();
    net_show_number(s.page, kPortId, r.port);
    net_show_number(s.page, kTrapPortId, r.trap_port);
    // Follows the record just shown, so a disabled agent leaves its fields visible but locked.
    EnableFields(s.page, r.enabled != 0);
}

int Check(settings_page& s, bool) {
    // The switch comes from the record but the ports from their edits, so the record must already
    // hold the switch as shown.
    if (s.record_as<snmp_config>().enabled == 0) return 0;
    const int port = net_read_number(s.page, kPortId);
    // An empty edit reads as 0 and fails the lower bound; 70000 fails the upper one.
    if (port < 1 || port > kPortMax) return kBadPort;
    // Tested second: with both ports wrong, the agent's port is the one reported.
    const int trap = net_read_number(s.page, kTrapPortId);
    if (trap < 1 || trap > kPortMax) return kBadTrapPort;
    return 0;
}

// The ports, which no row binds. With the agent off only that it is off is
// saved: every other field stays as read, whatever its disabled control holds.
void Collect(settings_page& s) {
    auto& r = s.record_as<snmp_config>();
    if (r.enabled == 0) {
        constexpr size_t kAfterSwitch = offsetof(snmp_config, version);
        // Copies everything from version to the end of the record, so a field added after version
        // is put back too, while one placed before it would keep its edited value.
        std::memcpy(s.record.data() + kAfterSwitch, s.as_read.data() + kAfterSwitch,
                    sizeof(snmp_config) - kAfterSwitch);
        // Leaves before the ports are read, or an empty disabled edit would overwrite the stored
        // port with 0.
        return;
    }
    // The cast keeps only the low 16 bits: 70000 would be stored as 4464. Only numbers within
    // Check's range come through unchanged.
    r.port = static_cast<uint16_t>(net_read_number(s.page, kPortId));
    r.trap_port = static_cast<uint16_t>(net_read_number(s.page, kTrapPortId));
}

// What the user changed over a fresh read (the model's merge).
int Save(settings_page&, int, const void* record, bool) {
    return netsvc_login() ? netsvc().write_snmp(static_cast<const snmp_config*>(record)) : -1;
}

void OnCommand(settings_page& s, intptr_t id, int code) {
    // Filling the fields can raise the same notifications as typing, and those must not mark the
    // page as edited.
    if (net_showing(s)) return;
    if (id == kEnableId) {
        // Locks or unlocks the fields at once, before anything is saved; their contents stay.
        EnableFields(s.page, net_checked(s.page, kEnableId));
        settings_page_edited(s);
    } else if ((id == kPortId || id == kTrapPortId) && net_text_edit(code)) {
        settings_page_edited(s);
    }
}

} // namespace

// The rows carry the switch, version, communities and trap address; the two ports pass through
// Show, Check and Collect instead.
const settings_part netset_snmp_part{
    .record_size = sizeof(snmp_config),
    .tab_key = "tab_netset_snmp",
    .rows = kTable,
    .create = Create,
    .load = Load,
    .show = Show,
    .collect = Collect,
    .save = Save,
    .check = Check,
    .results = kResults,
    .result_count = std::size(kResults),
    .on_command = OnCommand,
};
