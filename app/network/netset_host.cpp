// The host-and-ports tab of the network settings: the alarm host, the
// server, HTTP and RTSP ports, the multicast address, fast load and the band
// mode. Its save is the recorder's check of the alarm host address.
#include <cstdio>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/network_source.h"
#include "app/network/netset_tabs.h"
#include "base/format_check.h"
#include "sim/device.h"
#include "sim/network.h"

namespace {

// Shows and edits the alarm host, the ports, the multicast address, fast load and the band mode.
// Load reads one net_config_record, whose fields most rows name; the two address edits have no
// binding, so their text is set in Show and the alarm host's is read in Save. Groups picks the
// rows that stand at their own place, and Create adds those whose position depends on the RTSP
// row. The code Save gets back is turned into a message through kResults.
constexpr intptr_t kAlarmHostId = 24512;
constexpr intptr_t kAlarmPortId = 24513;
constexpr intptr_t kServicePortId = 24514;
constexpr intptr_t kHttpPortId = 24515;
constexpr intptr_t kMulticastId = 24516;
constexpr intptr_t kRtspPortId = 24517;
constexpr intptr_t kFastLoadId = 24518;
constexpr intptr_t kBandId = 24519;
constexpr int kAddressChars = 64;
// Five digits are enough for 65535 but also let 99999 through, so this bounds the length and not
// the value.
constexpr int kPortChars = 5;
constexpr int kBandModes = 5;
constexpr int kBandTextSize = 128;

// Rows made at their place, and rows that close the RTSP row's gap.
constexpr uint32_t kFixed = 1;
constexpr uint32_t kRtsp = 2;
constexpr uint32_t kBelowRtsp = 4;

// Create picks the last two rows by index, 8 for fast load and 9 for the band mode, counting from
// the Apply button at 0; a row put in before them must move those indexes too. The service port is
// bound by byte offset and a width of 2.
const control_row kRows[] = {
    settings_apply_button("host_apply"),
    settings_exit_button("host_close"),
    net_row("alarmhostip", EDIT_CLASS_NAME, kAlarmHostId, kNetAddressStyle, {}, kFixed),
    net_row("alarmhostport", EDIT_CLASS_NAME, kAlarmPortId, kNetDigitsStyle,
            ROW_FIELD(net_config_record, alarm_host_port, row_value::number), kFixed),
    net_row("serviceport", EDIT_CLASS_NAME, kServicePortId, kNetDigitsStyle,
            row_binding{row_value::number, SIM_NET_SERVER_PORT_OFFSET, 2}, kFixed),
    net_row("httpport", EDIT_CLASS_NAME, kHttpPortId, kNetDigitsStyle,
            ROW_FIELD(net_config_record, http_port, row_value::number), kFixed),
    net_row("multicastip", EDIT_CLASS_NAME, kMulticastId, kNetAddressStyle, {}, kFixed),
    net_row("rtspport", EDIT_CLASS_NAME, kRtspPortId, kNetDigitsStyle,
            ROW_FIELD(net_config_record, rtsp_port, row_value::number), kRtsp),
    net_row("enable_fastload", BUTTON_CLASS_NAME, kFastLoadId, kNetCheckStyle,
            ROW_FIELD(net_config_record, fast_load, row_value::check), kBelowRtsp),
    net_row("bandwidth", COMBOBOX_CLASS_NAME, kBandId, kNetComboStyle,
            ROW_FIELD(net_config_record, band_mode, row_value::choice), kBelowRtsp),
};
constexpr row_table kTable = row_table_of(kNetsetSection, kRows);

// A null g_dev_ability counts as a recorder without the feature, here and in the two tests below.
bool HasRtsp() {
    return g_dev_ability && (g_dev_ability->features3 & SIM_FEATURE3_RTSP);
}
bool HasFastLoad() {
    return g_dev_ability && (g_dev_ability->net_features & SIM_NET_FEATURE_FAST_LOAD);
}
bool HasBandModes() {
    return g_dev_ability && g_dev_ability->band_mode_support != 0;
}

// The mask is 0xFFFFFFFB with RTSP and 0xFFFFFFF9 without it. The bit of kBelowRtsp is clear in
// both, so fast load and the band mode are left to Create, which knows their shift.
uint32_t Groups(const settings_page&) {
    return kFixed | (HasRtsp() ? kRtsp : 0) | (~(kFixed | kRtsp | kBelowRtsp));
}

// Each band mode is the caption used as a format with the mode's two numbers.
void FillBandModes(HWND page) {
    SendDlgItemMessage(page, kBandId, COMBO_RESET_ITEMS, 0, 0);
    const char* format = find_caption(kNetsetSection, "band_mode_hint");
    // An entry is added on every pass, blank if the caption is missing, so the list keeps its
    // indexes 0 to 4.
    for (int i = 0; i < kBandModes; ++i) {
        char text[kBandTextSize] = {};
        // g_dev_ability is not tested here: Create calls this only after HasBandModes, which is
        // false for a null pointer.
        if (format)
            FormatChecked(text, sizeof text, format, "dd", g_dev_ability->band_modes[i][0],
                          g_dev_ability->band_modes[i][1]);
        SendDlgItemMessage(page, kBandId, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(text));
    }
}

void Create(settings_page& s) {
    // Without the RTSP row the rows below close its gap.
    const int shift = HasRtsp() ? 0 : -net_row_height(kNetsetSection, "rtspport");
    if (HasFastLoad()) create_row(s.page, kTable, kRows[8], 0, -1, shift);
    if (HasBandModes()) create_row(s.page, kTable, kRows[9], 0, -1, shift);
    net_limit(s.page, kAlarmHostId, kAddressChars);
    net_limit(s.page, kMulticastId, kAddressChars);
    for (const intptr_t id : {kAlarmPortId, kServicePortId, kHttpPortId, kRtspPortId})
        net_limit(s.page, id, kPortChars);
    if (HasBandModes()) FillBandModes(s.page);
}

int Load(settings_page&, int, void* record) {
    return network().read_config(static_cast<net_config_record*>(record));
}

// The recorder gives no text of an address: both fields start empty.
void Show(settings_page& s) {
    net_set_text(s.page, kAlarmHostId, "");
    net_set_text(s.page, kMulticastId, "");
}

// The recorder checks the alarm host address; an empty field stands for
// "0.0.0.0". The other fields are not read.
int Save(settings_page& s, int, const void*, bool) {
    // The limit plus one, 65 bytes, leaves room for the terminator after 64 characters.
    char text[kAddressChars + 1];
    net_get_text(s.page, kAlarmHostId, text, sizeof text);
    if (!text[0]) snprintf(text, sizeof text, "0.0.0.0");
    return network().check_alarm_host(text);
}

void OnCommand(settings_page& s, intptr_t id, int code) {
    // Notifications are dropped while net_showing holds, before they can mark the page as edited
    // or open the hint.
    if (net_showing(s)) return;
    if ((id == kAlarmHostId || id == kMulticastId) && net_text_edit(code)) {
        settings_page_edited(s);
    } else if (id == kFastLoadId && HasFastLoad()) {
        // The hint comes only when the box is now ticked; clearing it marks the page without a
        // message.
        if (net_checked(s.page, kFastLoadId))
            show_msg_box(s.page, kNetsetSection, "enable_fastload_hint", kMsgBoxInfo);
        settings_page_edited(s);
    }
}

constexpr save_box kValid = save_box::valid_wanted;
constexpr save_box kInfo = save_box::information;
constexpr save_box kRange = save_box::range;

// Rows with save_box::none are silent and need no caption. Range rows carry the limits for the
// message, such as 2000 to 65535 for the service port. The HTTPS row has control ID 0, as this tab
// has no control for that port.
const save_result_row kResults[] = {
    {0x200001, kNetsetSection, nullptr, save_box::none},
    {0x2000E3, kNetsetSection, nullptr, save_box::none},
    {0x2000D8, kNetsetSection, "alarmhostip", kValid, kAlarmHostId},
    {0x2000D9, kNetsetSection, "alarmhostport", kRange, kAlarmPortId, 0, 65535},
    {0x2000DA, kNetsetSection, "multicastip", kValid, kMulticastId},
    {0x2000DB, kNetsetSection, "serviceport", kRange, kServicePortId, 2000, 65535},
    {0x2000DC, kNetsetSection, "http_port_hint", kInfo, kHttpPortId},
    {0x2000DD, kNetsetSection, "port_conflict", kInfo},
    {0x2000E2, kNetsetSection, "rtsp_port_hint", kInfo, kRtspPortId},
    {0x2000F2, kNetsetSection, "https_port", kRange, 0, 1, 65535},
};

} // namespace

const settings_part netset_host_part{
    .record_size = sizeof(net_config_record),
    .tab_key = "tab_netset_host",
    .rows = kTable,
    .groups = Groups,
    .create = Create,
    .load = Load,
    .show = Show,
    .save = Save,
    .results = kResults,
    .result_count = std::size(kResults),
    .on_command = OnCommand,
};
