// The SIP tab of the network settings: the recorder's own SIP service (server
// ID, port, authentication password, heartbeat cycle and count, automatic
// adding of cameras). A changed port restarts the service, so the save asks
// first; a heartbeat value out of its range is refused on its own, put back
// and the rest saved.
#include <cstring>

#include "app/common/captions.h"
#include "app/common/message_box.h"
#include "app/network/netset_tabs.h"
#include "app/network/netsvc_fields.h"
#include "app/network/netsvc_source.h"
#include "app/network/netsvc_tabs.h"
#include "ov/input.h"
#include "sim/platform_codes.h"

namespace {

constexpr intptr_t kServerId = 20400;
constexpr intptr_t kPortId = 20401;
constexpr intptr_t kPasswordId = 20402;
constexpr intptr_t kCycleId = 20403;
constexpr intptr_t kCountId = 20404;
constexpr intptr_t kAutoAddId = 20405;
constexpr int kServerChars = 20;
constexpr int kPortChars = 5;
constexpr int kPasswordChars = 31;
constexpr int kCycleChars = 4;
constexpr int kCountChars = 3;
// Keys of the platform parameter ranges.
constexpr int kPortRange = 1;
constexpr int kCycleRange = 4;
constexpr int kCountRange = 5;

constexpr int kBadServer = 0x2001FF;
constexpr int kBadPort = 0x2001FE;
constexpr int kBadCycle = 0x200200;
constexpr int kBadCount = 0x200201;
constexpr int kPortInUse = 0x20028B;
constexpr int kDeclined = 0x20028D;
constexpr int kYes = 6;
constexpr size_t kQuestionSize = 256;

const control_row kRows[] = {
    settings_apply_button("sip_apply"),
    settings_exit_button("sip_close"),
    net_row("sip_serverip", EDIT_CLASS_NAME, kServerId, kNetEditStyle,
            ROW_FIELD(sip_config, server_id, row_value::text)),
    net_row("sip_port", EDIT_CLASS_NAME, kPortId, kNetDigitsStyle),
    net_row("sip_passwd_auth", EDIT_CLASS_NAME, kPasswordId, kNetPasswordStyle,
            ROW_FIELD(sip_config, password, row_value::text)),
    net_row("sip_heartbeat_cycle", EDIT_CLASS_NAME, kCycleId, kNetDigitsStyle),
    net_row("sip_heartbeat_times", EDIT_CLASS_NAME, kCountId, kNetDigitsStyle),
    net_row("sip_autoaddipc", BUTTON_CLASS_NAME, kAutoAddId, kNetCheckStyle,
            ROW_FIELD(sip_config, auto_add, row_value::check)),
};
constexpr row_table kTable = row_table_of(kNetsetSection, kRows);

template <int Key> void Bounds(uint32_t* minimum, uint32_t* maximum) {
    platform_param_range range{};
    get_platform_param_range(Key, &range);
    *minimum = static_cast<uint32_t>(range.minimum);
    *maximum = static_cast<uint32_t>(range.maximum);
}

bool InRange(int key, int value) {
    platform_param_range range{};
    get_platform_param_range(key, &range);
    return value >= range.minimum && value <= range.maximum;
}

const save_result_row kResults[] = {
    {kBadPort, kNetsetSection, "sip_port", save_box::range, kPortId, 0, 0, Bounds<kPortRange>},
    {kBadServer, kNetsetSection, "sip_serverid_err", save_box::error, kServerId},
    {kBadCycle, kNetsetSection, "sip_heartbeat_cycle", save_box::range, kCycleId, 0, 0,
     Bounds<kCycleRange>},
    {kBadCount, kNetsetSection, "sip_heartbeat_times", save_box::range, kCountId, 0, 0,
     Bounds<kCountRange>},
    {kPortInUse, kNetsetSection, "port_conflict", save_box::information, kPortId},
    {kDeclined, kNetsetSection, nullptr, save_box::none},
    {kAnyOtherResult, kNetsetSection, "sip_err", save_box::error},
};

struct sip_state : settings_page {
    int typed_port = 0; // the port of the last save, for the port-conflict message
};

sip_state& State(settings_page& page) {
    return static_cast<sip_state&>(page);
}

void Create(settings_page& s) {
    net_limit(s.page, kServerId, kServerChars);
    net_limit(s.page, kPortId, kPortChars);
    net_limit(s.page, kPasswordId, kPasswordChars);
    net_limit(s.page, kCycleId, kCycleChars);
    net_limit(s.page, kCountId, kCountChars);
}

int Load(settings_page&, int, void* record) {
    if (!netsvc_login()) return -1;
    return netsvc().read_sip(static_cast<sip_config*>(record));
}

void Show(settings_page& s) {
    const auto& r = s.record_as<sip_config>();
    net_show_number(s.page, kPortId, r.port);
    net_show_number(s.page, kCycleId, r.heartbeat_cycle);
    net_show_number(s.page, kCountId, r.heartbeat_count);
}

// The numbers no row binds.
void Collect(settings_page& page) {
    auto& r = page.record_as<sip_config>();
    r.port = net_read_number(page.page, kPortId);
    r.heartbeat_cycle = net_read_number(page.page, kCycleId);
    r.heartbeat_count = net_read_number(page.page, kCountId);
}

const sip_config& AsRead(const settings_page& page) {
    return *reinterpret_cast<const sip_config*>(page.as_read.data());
}

// A heartbeat value out of its range is refused with its box and the value
// as read back in the field and the record; the save goes on.
void KeepHeartbeat(sip_state& s, intptr_t id, int key, int refusal, int32_t sip_config::*field) {
    auto& r = s.record_as<sip_config>();
    if (InRange(key, r.*field)) return;
    settings_page_report(s, refusal);
    r.*field = AsRead(s).*field;
    net_show_number(s.page, id, r.*field);
}

// The server ID, a port the user changed and the heartbeat are checked.
int Check(settings_page& page, bool) {
    sip_state& s = State(page);
    const auto& r = s.record_as<sip_config>();
    if (!check_platform_id20(r.server_id)) return kBadServer;
    s.typed_port = r.port;
    if (r.port != AsRead(s).port && !InRange(kPortRange, r.port)) return kBadPort;
    KeepHeartbeat(s, kCycleId, kCycleRange, kBadCycle, &sip_config::heartbeat_cycle);
    KeepHeartbeat(s, kCountId, kCountRange, kBadCount, &sip_config::heartbeat_count);
    return 0;
}

// What the user changed over a fresh read (the model's merge); a new port
// takes a restart, which the user is asked for first.
int Save(settings_page& page, int, const void* record, bool) {
    sip_state& s = State(page);
    const bool portChanged = s.record_as<sip_config>().port != AsRead(s).port;
    if (portChanged) {
        char question[kQuestionSize] = {};
        if (const char* text = find_caption(kNetsetSection, "param_reboot"))
            net_copy_text(question, sizeof question, text);
        SetPowerKeyDownFlag(1);
        const bool yes = ask_yes_no_text(s.page, question) == kYes;
        SetPowerKeyDownFlag(0);
        if (!yes) return kDeclined;
    }
    return netsvc_login() ? netsvc().write_sip(static_cast<const sip_config*>(record)) : -1;
}

void Report(settings_page& page, int code) {
    sip_state& s = State(page);
    report_result(s.page, kResults, code);
    if (code == kPortInUse) net_show_number(s.page, kPortId, s.typed_port);
}

void OnCommand(settings_page& s, intptr_t id, int code) {
    if (net_showing(s)) return;
    if ((id == kPortId || id == kCycleId || id == kCountId) && net_text_edit(code))
        settings_page_edited(s);
}

} // namespace

const settings_part netset_sip_part{
    .record_size = sizeof(sip_config),
    .tab_key = "tab_netset_sip",
    .rows = kTable,
    .make_state = make_settings_state<sip_state>,
    .create = Create,
    .load = Load,
    .show = Show,
    .collect = Collect,
    .save = Save,
    .check = Check,
    .results = kResults,
    .result_count = std::size(kResults),
    .report = Report,
    .on_command = OnCommand,
};
