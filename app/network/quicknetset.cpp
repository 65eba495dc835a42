// The quick network dialog. It has its own DDNS type and per-type cache,
// which outlive the dialog; DHCP and PPPoE exclude each other. While it is
// open the outputs cannot be switched and the live view's idle step rests;
// every way out gives both back and re-enables the live view.
#include "app/network/network.h"
#include "app/network/quicknetset.h"

#include <cstring>

#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/modal_dialog.h"
#include "app/common/netset_base.h"
#include "app/common/network_source.h"
#include "app/common/result_rows.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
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

struct quicknetset_state {
    bool regions = false;
    bool pppoe = false;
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

void Load(HWND dialog, const quicknetset_state& s) {
    const fresh_services freshServices;
    const fresh_config freshConfig;
    const net_service_record& services = freshServices.value;
    const net_config_record& config = freshConfig.value;
    unsigned char upnp[SIM_UPNP_RECORD_SIZE] = {};
    network().read_upnp(upnp);
    upnp_config upnpConfig{};
    memcpy(&upnpConfig, upnp + SIM_UPNP_RECORD_SKIP, sizeof upnpConfig);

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

    net_set_check(dialog, kUpnpId, upnpConfig.on != 0);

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
    SetFocusChild(GetDlgItem(dialog, kCloseId));
}

// The dialog's fields into the records; with to_cache only the shown DDNS
// type's settings, into the dialog's cache. 0, or the first write's answer.
int Collect(HWND dialog, const quicknetset_state& s, bool to_cache) {
    fresh_services freshServices;
    fresh_config freshConfig;
    net_service_record& services = freshServices.value;
    net_config_record& config = freshConfig.value;
    const ddns_view v = View(dialog, s);
    const bool ddns = net_checked(dialog, kDdnsId);
    services.ddns_on = ddns ? 1 : 0;
    if (ddns && g_type >= 0 && g_type < SIM_DDNS_TYPES) {
        services.ddns_type = static_cast<uint8_t>(g_type);
        ddns_collect_fields(v, g_type, &services.ddns[g_type]);
    }
    if (to_cache) {
        if (ddns && g_type >= 0 && g_type < SIM_DDNS_TYPES) {
            g_cache.slots[g_type].settings.value = services.ddns[g_type];
            g_cache.slots[g_type].cached = 1;
        }
        return 0;
    }
    const bool upnp = net_checked(dialog, kUpnpId);
    const int offset = quicknetset_dhcp_offset(config, netset_nic_count());
    if (offset >= 0)
        reinterpret_cast<uint8_t*>(&config)[offset] = net_checked(dialog, kDhcpId) ? 1 : 0;
    if (s.pppoe) {
        config.pppoe_on = net_checked(dialog, kPppoeId) ? 1 : 0;
        net_get_text(dialog, kPppoeUserId, config.pppoe_user, sizeof config.pppoe_user);
        net_get_text(dialog, kPppoePasswordId, config.pppoe_password, sizeof config.pppoe_password);
    }
    int result = network().write_services(&services);
    const int configResult = network().write_config(&config);
    if (result == 0) result = configResult;
    // The UPnP box is the UPnP record's on word.
    unsigned char raw[SIM_UPNP_RECORD_SIZE] = {};
    network().read_upnp(raw);
    upnp_config upnpConfig{};
    memcpy(&upnpConfig, raw + SIM_UPNP_RECORD_SKIP, sizeof upnpConfig);
    upnpConfig.on = upnp ? 1 : 0;
    const int upnpResult = network().write_upnp(&upnpConfig);
    if (result == 0) result = upnpResult;
    return result;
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

void OnType(HWND dialog, const quicknetset_state& s) {
    if (const int code = Collect(dialog, s, true); code != 0) {
        report_result(dialog, kResults, code);
        net_combo_select(dialog, kTypeId, g_type);
    } else {
        g_type = net_combo_value(dialog, kTypeId);
        if (g_type >= 0) {
            const fresh_services stored;
            ddns_update_fields(View(dialog, s), g_type, true, stored.value);
            ddns_show_fields(View(dialog, s), g_type, stored.value);
        }
    }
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

void OnCommand(HWND dialog, const quicknetset_state& s, intptr_t id, int code) {
    switch (id) {
        case kApplyId:
            if (const int result = Collect(dialog, s, false); result == 0)
                EnableApply(dialog, false);
            else
                report_result(dialog, kResults, result);
            break;
        case kCloseId:
        case DIALOG_ID_CANCEL:
            SendNotifyMessage(dialog, WMSG_CLOSE, 0, 0);
            break;
        case kDdnsId:
            ddns_update_fields(View(dialog, s), g_type, net_checked(dialog, kDdnsId),
                               fresh_services().value);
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
