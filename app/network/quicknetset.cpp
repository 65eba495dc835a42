// The quick network dialog. It has its own DDNS type and per-type cache,
// which outlive the dialog; DHCP and PPPoE exclude each other. While it is
// open the outputs cannot be switched and the live view's idle step rests;
// every way out gives both back and re-enables the live view.
#include "app/network/network.h"
#include "app/network/quicknetset.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/netset_base.h"
#include "app/common/network_source.h"
#include "app/common/record_write.h"
#include "app/common/result_rows.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/common/wiped.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/settings_page.h"
#include "app/network/netset_tabs.h"
#include "base/display_model.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "sim/device.h"

namespace {

constexpr char kSection[] = "quicknetset";
constexpr intptr_t kApplyId = 4098;
constexpr intptr_t kCloseId = 4103;
constexpr intptr_t kDdnsId = 13920;
constexpr intptr_t kTypeId = 13921;
constexpr intptr_t kContinentId = 13922;
constexpr intptr_t kCountryId = 13923;
constexpr intptr_t kServerId = 13924;
constexpr intptr_t kDomainId = 13925;
constexpr intptr_t kStatusId = 13926;
constexpr intptr_t kUserId = 13927;
constexpr intptr_t kPasswordId = 13928;
constexpr intptr_t kUpnpId = 13929;
constexpr intptr_t kDhcpId = 13930;
constexpr intptr_t kPppoeId = 13931;
constexpr intptr_t kPppoeUserId = 13932;
constexpr intptr_t kPppoePasswordId = 13933;
constexpr int kPppoeUserChars = 32;
constexpr int kPppoePasswordChars = 16;
constexpr int kStatusDisabled = 8;

constexpr uint32_t kTop = 1;
constexpr uint32_t kRegion = 2;
constexpr uint32_t kBelow = 4;
constexpr uint32_t kPppoe = 8;

const control_row kRows[] = {
    foot_button("quicknet_apply", kApplyId, kFootButtonStyle | WSTYLE_DISABLED),
    foot_button("quicknet_close", kCloseId),
    net_row("ddnsenable", BUTTON_CLASS_NAME, kDdnsId, kNetCheckStyle, {}, kTop),
    net_row("ddnstype", COMBOBOX_CLASS_NAME, kTypeId, kNetComboStyle | WSTYLE_DISABLED, {}, kTop),
    net_row("ddnscontinet", COMBOBOX_CLASS_NAME, kContinentId, kNetComboStyle, {}, kRegion),
    net_row("ddnsip", EDIT_CLASS_NAME, kServerId, kNetEditStyle | WSTYLE_DISABLED, {}, kBelow),
    net_row("domainname", EDIT_CLASS_NAME, kDomainId, kNetEditStyle | WSTYLE_DISABLED, {}, kBelow),
    net_row("online", STATIC_CLASS_NAME, kStatusId,
            kNetShown | WSTYLE_DISABLED | STATIC_TYPE_EDIT_FRAMED_TEXT, {}, kBelow),
    net_row("ddnsuser", EDIT_CLASS_NAME, kUserId, kNetEditStyle | WSTYLE_DISABLED, {}, kBelow),
    net_row("ddnspwd", EDIT_CLASS_NAME, kPasswordId, kNetPasswordStyle | WSTYLE_DISABLED, {},
            kBelow),
    net_row("upnpenable", BUTTON_CLASS_NAME, kUpnpId, kNetCheckStyle, {}, kBelow),
    net_row("dhcpenable", BUTTON_CLASS_NAME, kDhcpId, kNetCheckStyle, {}, kBelow),
    net_row("pppoeenable", BUTTON_CLASS_NAME, kPppoeId, kNetCheckStyle, {}, kPppoe),
    net_row("pppoeusername", EDIT_CLASS_NAME, kPppoeUserId, kNetEditStyle, {}, kPppoe),
    net_row("pppoepasswd", EDIT_CLASS_NAME, kPppoePasswordId, kNetPasswordStyle, {}, kPppoe),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

ddns_cache g_cache{};
int g_type = 0;

// The fields of one DDNS type's settings.
constexpr record_bytes kDdnsTypeFields[] = {
    {offsetof(ddns_settings, user), sizeof(ddns_settings::user)},
    {offsetof(ddns_settings, password), sizeof(ddns_settings::password)},
    {offsetof(ddns_settings, domain), sizeof(ddns_settings::domain)},
    {offsetof(ddns_settings, server), sizeof(ddns_settings::server)},
    {offsetof(ddns_settings, continent), sizeof(ddns_settings::continent)},
    {offsetof(ddns_settings, country), sizeof(ddns_settings::country)},
};
constexpr size_t kDdnsFieldsPerType = std::size(kDdnsTypeFields);
// Those of every type in the services record, each written whole when the
// user changed it.
constexpr auto kServiceFields = [] {
    std::array<record_bytes, SIM_DDNS_TYPES * kDdnsFieldsPerType> fields{};
    for (size_t type = 0; type < SIM_DDNS_TYPES; ++type) {
        const size_t at = offsetof(net_service_record, ddns) + type * sizeof(ddns_settings);
        for (size_t i = 0; i < kDdnsFieldsPerType; ++i)
            fields[type * kDdnsFieldsPerType + i] = {at + kDdnsTypeFields[i].first,
                                                     kDdnsTypeFields[i].count};
    }
    return fields;
}();

// The UPnP switch is a word: written whole.
constexpr record_bytes kUpnpFields[] = {{offsetof(upnp_config, on), sizeof(upnp_config::on)}};

int WriteServices(const void* record) {
    return network().write_services(static_cast<const net_service_record*>(record));
}
int WriteConfig(const void* record) {
    return network().write_config(static_cast<const net_config_record*>(record));
}
// The recorder's UPnP record from its byte 8 on.
int ReadUpnp(void* record) {
    unsigned char raw[SIM_UPNP_RECORD_SIZE] = {};
    const int code = network().read_upnp(raw);
    memcpy(record, raw + SIM_UPNP_RECORD_SKIP, sizeof(upnp_config));
    return code;
}
int WriteUpnp(const void* record) {
    return network().write_upnp(static_cast<const upnp_config*>(record));
}

// The three records the dialog edits, as read when it opened and as the
// dialog shows them (their secrets in wiped storage), and the answer of the
// last read of any of them: a write that fails after a failed read wrote
// nothing.
struct quicknetset_state {
    bool regions = false;
    bool pppoe = false;
    int read_answer = 0;
    kept_record services{
        sizeof(net_service_record),
        [this](void* out) {
            return read_answer = network().read_services(static_cast<net_service_record*>(out));
        },
        WriteServices,
        record_layout{.fields = kServiceFields.data(), .field_count = kServiceFields.size()}};
    kept_record config{
        sizeof(net_config_record),
        [this](void* out) {
            return read_answer = network().read_config(static_cast<net_config_record*>(out));
        },
        WriteConfig,
        record_layout{.fields = kNetConfigFields, .field_count = std::size(kNetConfigFields)}};
    kept_record upnp{sizeof(upnp_config), [this](void* out) { return read_answer = ReadUpnp(out); },
                     WriteUpnp,
                     record_layout{.fields = kUpnpFields, .field_count = std::size(kUpnpFields)}};
    // The DDNS type the fields show, and what they gave back when it was
    // shown: a field that gives back something else holds an edit.
    int shown_type = -1;
    wiped<ddns_settings> shown;

    net_service_record& edited_services() { return services.as<net_service_record>(); }
    const net_service_record& stored_services() const {
        return services.as_read<net_service_record>();
    }
    net_config_record& edited_config() { return config.as<net_config_record>(); }
};

ddns_view View(HWND dialog, const quicknetset_state& s) {
    return ddns_view{dialog, kTypeId, &g_cache, s.regions, true};
}

bool PppoeDevice() {
    return g_dev_ability && (g_dev_ability->net_features & SIM_NET_FEATURE_PPPOE);
}

void EnableApply(HWND dialog, bool on) {
    net_enable(dialog, kApplyId, on);
}

void ShowPppoeRows(HWND dialog, bool shown) {
    show_labelled_control(dialog, kPppoeUserId, shown ? SW_SHOW : SW_HIDE);
    show_labelled_control(dialog, kPppoePasswordId, shown ? SW_SHOW : SW_HIDE);
}

void Layout(HWND dialog, quicknetset_state& s) {
    s.regions = network().ddns_regions() == 1;
    s.pppoe = PppoeDevice();
    row_creation how;
    how.groups = ~(kRegion | kBelow | kPppoe);
    create_rows(dialog, kTable, how);
    // Without the region choice the rows below close its gap.
    how.shift = s.regions ? 0 : -net_row_height(kSection, "ddnscontinet");
    how.groups = kBelow | (s.pppoe ? kPppoe : 0);
    create_rows(dialog, kTable, how);
    if (s.regions) {
        how.shift = 0;
        how.groups = kRegion;
        create_rows(dialog, kTable, how);
        net_split_region_row(dialog, kContinentId, kCountryId);
    }
    ddns_limit_fields(View(dialog, s));
    net_limit(dialog, kPppoeUserId, kPppoeUserChars);
    net_limit(dialog, kPppoePasswordId, kPppoePasswordChars);
}

bool ValidType(int type) {
    return type >= 0 && type < SIM_DDNS_TYPES;
}

// The DDNS type the fields show now: what they give back of the stored
// settings. A type shown from the cache was not shown as stored: every
// field of it that differs from the stored one is an edit.
void TakeShownType(HWND dialog, quicknetset_state& s) {
    s.shown_type = ValidType(g_type) ? g_type : -1;
    if (s.shown_type < 0) return;
    s.shown.value = s.stored_services().ddns[g_type];
    if (!g_cache.slots[g_type].cached) ddns_collect_fields(View(dialog, s), g_type, &s.shown.value);
}

// The shown type's fields that give back something else than when it was
// shown, laid over settings.
void LayShownType(HWND dialog, const quicknetset_state& s, ddns_settings& settings) {
    if (s.shown_type != g_type || !ValidType(g_type)) return;
    wiped<ddns_settings> now;
    now.value = s.shown.value;
    ddns_collect_fields(View(dialog, s), g_type, &now.value);
    const auto* from = reinterpret_cast<const uint8_t*>(&now.value);
    const auto* was = reinterpret_cast<const uint8_t*>(&s.shown.value);
    auto* to = reinterpret_cast<uint8_t*>(&settings);
    for (const record_bytes& f : kDdnsTypeFields)
        if (memcmp(from + f.first, was + f.first, f.count) != 0)
            memcpy(to + f.first, from + f.first, f.count);
}

// What the dialog shows laid over its copies of the records: DDNS on with
// the shown type and its fields, UPnP on, the DHCP flag of the route
// interface and the PPPoE switch and account.
void Lay(HWND dialog, quicknetset_state& s) {
    net_service_record& services = s.edited_services();
    const bool ddns = net_checked(dialog, kDdnsId);
    services.ddns_on = ddns ? 1 : 0;
    if (ddns && ValidType(g_type)) {
        services.ddns_type = static_cast<uint8_t>(g_type);
        LayShownType(dialog, s, services.ddns[g_type]);
    }
    s.upnp.as<upnp_config>().on = net_checked(dialog, kUpnpId) ? 1 : 0;
    net_config_record& config = s.edited_config();
    const int offset = quicknetset_dhcp_offset(config, netset_nic_count());
    if (offset >= 0)
        reinterpret_cast<uint8_t*>(&config)[offset] = net_checked(dialog, kDhcpId) ? 1 : 0;
    if (s.pppoe) {
        config.pppoe_on = net_checked(dialog, kPppoeId) ? 1 : 0;
        net_get_text(dialog, kPppoeUserId, config.pppoe_user, sizeof config.pppoe_user);
        net_get_text(dialog, kPppoePasswordId, config.pppoe_password, sizeof config.pppoe_password);
    }
}

// A record that cannot be read shows zeros; a write of it reads it afresh
// first. What the dialog shows of the records is what its user's edits are
// told from, so a value it cannot show goes back as read.
void Load(HWND dialog, quicknetset_state& s) {
    s.services.read();
    s.config.read();
    s.upnp.read();
    const net_service_record& services = s.stored_services();
    const net_config_record& config = s.config.as_read<net_config_record>();

    const ddns_view v = View(dialog, s);
    net_set_check(dialog, kDdnsId, services.ddns_on != 0);
    ddns_fill_types(dialog, kTypeId);
    g_type = services.ddns_type;
    net_combo_select(dialog, kTypeId, g_type);
    if (s.regions) {
        netset_fill_continents(dialog, kContinentId);
        if (g_type < SIM_DDNS_TYPES) ddns_show_region(v, g_type, services.ddns[g_type]);
        if (g_type != kDdnsTypeRegional) net_enable(dialog, kContinentId, false);
    }
    ddns_show_fields(v, g_type, services);
    netset_show_ddns_status(dialog, kStatusId, kStatusDisabled);
    ddns_update_fields(v, g_type, services.ddns_on != 0, services);

    net_set_check(dialog, kUpnpId, s.upnp.as_read<upnp_config>().on != 0);

    net_set_check(dialog, kDhcpId, false);
    const int offset = quicknetset_dhcp_offset(config, netset_nic_count());
    if (offset >= 0)
        net_set_check(dialog, kDhcpId, reinterpret_cast<const uint8_t*>(&config)[offset] != 0);

    if (s.pppoe) {
        net_set_check(dialog, kPppoeId, false);
        net_set_text(
            dialog, kPppoeUserId,
            std::string(config.pppoe_user, strnlen(config.pppoe_user, kPppoeUserChars)).c_str());
        net_set_text(
            dialog, kPppoePasswordId,
            std::string(config.pppoe_password, strnlen(config.pppoe_password, kPppoePasswordChars))
                .c_str());
        ShowPppoeRows(dialog, false);
        if (config.pppoe_on) {
            net_set_check(dialog, kPppoeId, true);
            ShowPppoeRows(dialog, true);
        }
    }
    TakeShownType(dialog, s);
    Lay(dialog, s);
    for (kept_record* k : {&s.services, &s.config, &s.upnp})
        k->rebase();
    SetFocusChild(GetDlgItem(dialog, kCloseId));
}

// The shown type's settings into the dialog's cache, before another type
// shows.
void CacheShownType(HWND dialog, const quicknetset_state& s) {
    if (!net_checked(dialog, kDdnsId) || !ValidType(g_type)) return;
    wiped<ddns_settings> settings;
    settings.value = s.stored_services().ddns[g_type];
    ddns_collect_fields(View(dialog, s), g_type, &settings.value);
    g_cache.slots[g_type].settings.value = settings.value;
    g_cache.slots[g_type].cached = 1;
}

// Each record the user changed, written over the record read afresh: 0, or
// the first failure's code (kSaveReported once its read-failure box is
// shown). A record that fails keeps its edits for the next Apply.
int Apply(HWND dialog, quicknetset_state& s) {
    Lay(dialog, s);
    int first = 0;
    bool unread = false;
    for (kept_record* k : {&s.services, &s.config, &s.upnp}) {
        if (!k->changed()) continue;
        s.read_answer = 0;
        const int code = k->write();
        if (code != 0 && first == 0) {
            first = code;
            unread = s.read_answer != 0;
        }
    }
    if (unread) {
        show_msg_box(dialog, "commons", "getsettingshint", kMsgBoxError);
        return kSaveReported;
    }
    return first;
}

constexpr save_box kInfo = save_box::information;

const save_result_row kResults[] = {
    {0x200001, kSection, nullptr, save_box::none},
    // The recorder refused the server address: said, as the DDNS tab says it.
    {0x2000F0, kSection, "ddnsip", save_box::valid_wanted, kServerId},
    {0x20000C, "netset", "deviceip_conflict", kInfo},
    {0x2000DF, "netset", "username", save_box::valid_wanted, kPppoeUserId},
    {0x2000EC, kSection, "ddnsdomainerr", kInfo, kDomainId},
    {0x2000ED, kSection, "ddnsdomainused", kInfo, kDomainId},
    {0x2000EE, kSection, "ddnsservererr", kInfo},
    {0x2000EF, kSection, "ddnsconnecterr", kInfo},
    {0x2000F1, kSection, "domainname", save_box::valid_wanted, kDomainId},
    {0x200258, "upnpset", "upnp_err_port_conflict", kInfo},
    {0x200259, "upnpportset", "port_ex", save_box::range, 0, 1, 65535},
    {0x20025A, "upnpset", "upnp_err_route", kInfo},
};

void OnType(HWND dialog, quicknetset_state& s) {
    CacheShownType(dialog, s);
    g_type = net_combo_value(dialog, kTypeId);
    if (g_type >= 0) {
        ddns_update_fields(View(dialog, s), g_type, true, s.stored_services());
        ddns_show_fields(View(dialog, s), g_type, s.stored_services());
    }
    TakeShownType(dialog, s);
    EnableApply(dialog, true);
}

void OnDhcp(HWND dialog, const quicknetset_state& s) {
    if (net_checked(dialog, kDhcpId) && s.pppoe) {
        net_set_check(dialog, kPppoeId, false);
        ShowPppoeRows(dialog, false);
    }
    EnableApply(dialog, true);
}

void OnPppoe(HWND dialog) {
    const bool on = net_checked(dialog, kPppoeId);
    ShowPppoeRows(dialog, on);
    if (on) net_set_check(dialog, kDhcpId, false);
    EnableApply(dialog, true);
}

void OnCommand(HWND dialog, quicknetset_state& s, intptr_t id, int code) {
    switch (id) {
        case kApplyId:
            if (const int result = Apply(dialog, s); result == 0)
                EnableApply(dialog, false);
            else if (result != kSaveReported)
                report_result(dialog, kResults, result);
            break;
        case kCloseId:
        case DIALOG_ID_CANCEL:
            SendNotifyMessage(dialog, WMSG_CLOSE, 0, 0);
            break;
        case kDdnsId:
            ddns_update_fields(View(dialog, s), g_type, net_checked(dialog, kDdnsId),
                               s.stored_services());
            EnableApply(dialog, true);
            break;
        case kTypeId:
            if (code == COMBO_NOTE_CHANGED) OnType(dialog, s);
            break;
        case kContinentId:
            if (code == COMBO_NOTE_CHANGED) {
                ddns_on_continent(View(dialog, s));
                EnableApply(dialog, true);
            }
            break;
        case kCountryId:
            if (code == COMBO_NOTE_CHANGED) EnableApply(dialog, true);
            break;
        case kUpnpId:
            EnableApply(dialog, true);
            break;
        case kServerId:
        case kDomainId:
        case kUserId:
        case kPasswordId:
        case kPppoeUserId:
        case kPppoePasswordId:
            if (net_text_edit(code)) EnableApply(dialog, true);
            break;
        case kDhcpId:
            OnDhcp(dialog, s);
            break;
        case kPppoeId:
            OnPppoe(dialog);
            break;
        default:
            break;
    }
}

// Every way out: the display's login checked again, the idle step and the
// output switch given back, the live view enabled.
void Restore() {
    const int display = CurrentDisplayIndex;
    revalidate_display_login(display, display_state_of(display).user_handle);
    set_idle_close_allowed(display, 1);
    EnableSwitchDispDev(1);
    if (const HWND live = GetPreviewWindow(display); IsWindow(live)) EnableWindow(live, TRUE);
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_dialog_background, nullptr, true};

LRESULT quicknetset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    quicknetset_state* s = window_state<quicknetset_state>(dialog);
    switch (message) {
        case WMSG_INIT_DIALOG:
            if (!s) break;
            EnableSwitchDispDev(0);
            set_idle_close_allowed(CurrentDisplayIndex, 0);
            Layout(dialog, *s);
            Load(dialog, *s);
            return 0;
        case WMSG_COMMAND:
            if (s) OnCommand(dialog, *s, LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WMSG_CLOSE:
            Restore();
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "quicknet_rect", quicknetset_proc};

} // namespace

int quicknetset_dhcp_offset(const net_config_record& r, int nic_count) {
    if (nic_count <= 1) {
        if (r.route_nic == 0 || r.route_nic == 1)
            return offsetof(net_config_record, dhcp) + r.route_nic;
        return -1;
    }
    if (r.work_mode == kNicSeparate)
        return offsetof(net_config_record, dhcp) + (r.route_nic != 0 ? 1 : 0);
    return offsetof(net_config_record, bond_dhcp);
}

ddns_cache& quicknetset_cache() {
    return g_cache;
}

int& quicknetset_type() {
    return g_type;
}

extern "C" int quicknetset_open(HWND owner) {
    quicknetset_state state{};
    return run_modal_dialog(kDialog, owner, state);
}
