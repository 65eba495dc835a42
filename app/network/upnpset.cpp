// The UPnP tab of the network settings: port mapping on or off, manual or
// automatic, and the list of the mappable ports with their external port,
// address, internal port and state. A row opens the port mapping dialog.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/labelled_controls.h"
#include "app/common/list_columns.h"
#include "app/common/network_source.h"
#include "app/common/option_tables.h"
#include "app/core/display_state.h"
#include "app/network/netset_tabs.h"
#include "app/network/upnpset.h"
#include "base/display_model.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/ime.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "sim/device.h"
#include "sim/network.h"

namespace {

// Shows and edits the recorder's UPnP settings as one tab of a settings page. Load copies the
// recorder's record into the page, Show puts it into the controls, and Collect and Save take it
// back. The list is rebuilt by FillList from three sources: the page's record, the live state of
// the enable box, and a status asked from the recorder for each port type. External ports are
// changed outside this cycle by the port dialog, which writes to the recorder itself, so
// EditSelected reads the ports back before it fills the list again.
constexpr char kSection[] = "upnpset";
constexpr intptr_t kEnableId = 20416;
constexpr intptr_t kMapTypeId = 20417;
constexpr intptr_t kListId = 20418;
constexpr intptr_t kRefreshId = 20419;
constexpr intptr_t kCloseId = 2;
constexpr DWORD kListStyle = kNetShown | LISTVIEW_STYLE_NOTIFY_ON_RELEASE | LISTVIEW_STYLE_TIPS;
constexpr int kColumns = 6;
constexpr int kCellTextSize = 64;
constexpr int kModifyIcon = 3;
constexpr int kModifyColumn = 1;
// The external port sits in the upper 16 bits of a ports entry: 0x01BB0000 >> 16 is 443.
constexpr int kPortShift = 16;

// This order is the order of the list rows, with RTSP (3) ahead of admin (2). The values, not the
// positions, index the record's ports as value - 1, so rows can be reordered here without touching
// the record.
const option_entry kPortTypes[] = {{"map_port_web", kUpnpPortWeb},
                                   {"map_port_rtsp", kUpnpPortRtsp},
                                   {"map_port_admin", kUpnpPortAdmin},
                                   {"map_port_https", kUpnpPortHttps}};
const option_entry kMapTypes[] = {{"maptype_manual", 0}, {"maptype_auto", 1}};
const option_entry kStatuses[] = {{"upnp_status_inactive", 0},
                                  {"upnp_status_samevalue", 1},
                                  {"upnp_status_conflict", 2},
                                  {"upnp_status_active", 3}};
const list_column_desc kListColumns[kColumns] = {
    {"listv_porttype", 0, nullptr},  {"listv_modify", 0, nullptr},
    {"listv_mapportno", 0, nullptr}, {"listv_mapportaddr", 0, nullptr},
    {"listv_portno", 0, nullptr},    {"listv_status", 0, nullptr}};

int64_t GetAutomatic(const void* record) {
    return (static_cast<const upnp_config*>(record)->flags & SIM_UPNP_AUTOMATIC) ? 1 : 0;
}

// Any choice but manual maps automatically.
void SetAutomatic(void* record, int64_t value) {
    auto* r = static_cast<upnp_config*>(record);
    // Both branches change only the automatic bit; the other flags in the word go back to the
    // recorder as they were read.
    if (value == 0)
        r->flags = static_cast<uint16_t>(r->flags & ~SIM_UPNP_AUTOMATIC);
    else
        r->flags = static_cast<uint16_t>(r->flags | SIM_UPNP_AUTOMATIC);
}

control_row ListRow() {
    control_row r{"listv", LISTVIEW_CLASS_NAME, kListId, kListStyle, kNetRowExStyle};
    r.text = "List View";
    return r;
}

// Only the mapping type is tied to the record by accessors. The enable box has none, so Show and
// Collect carry its value by hand.
const control_row kRows[] = {
    settings_apply_button("upnp_apply"),
    foot_button("upnp_close", kCloseId, kFootButtonStyle, kFootScaleExStyle),
    net_row("enable_upnp", BUTTON_CLASS_NAME, kEnableId, kNetCheckStyle),
    {"upnp_maptype",
     COMBOBOX_CLASS_NAME,
     kMapTypeId,
     kNetComboStyle,
     kNetRowExStyle,
     true,
     {kMapTypes, static_cast<int>(std::size(kMapTypes)), "commons"},
     row_accessors(row_value::choice, GetAutomatic, SetAutomatic)},
    ListRow(),
    {"refresh", BUTTON_CLASS_NAME, kRefreshId, kFootButtonStyle, kNetRowExStyle},
};
constexpr row_table kTable = row_table_of(kSection, kRows);

HWND List(HWND page) {
    return GetDlgItem(page, kListId);
}

int RowHeight() {
    const int display = CurrentDisplayIndex;
    const int font = get_display_font_height(display);
    // A font height of 25 gives 50 on a main output and 37 on an auxiliary one, since 75 / 2 is
    // cut down.
    return IsAuxOutput(display) ? font * 3 / 2 : font * 2;
}

void SetCell(HWND list, HLVROW row, int column, const char* text, void* image = nullptr) {
    ListViewSubItemRecord cell{};
    // The cell can be a local because SendMessage returns only after the list has handled it.
    cell.flags = image ? LISTVIEW_CELL_BITMAP : 0;
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    cell.image = image;
    SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

void SetNumber(HWND list, HLVROW row, int column, int value) {
    char text[kCellTextSize];
    snprintf(text, sizeof text, "%d", value);
    SetCell(list, row, column, text);
}

bool RtspListed() {
    // Without an ability record the feature counts as absent, here and in UpnpOffered.
    return g_dev_ability && (g_dev_ability->features3 & SIM_FEATURE3_RTSP);
}

bool UpnpOffered() {
    return g_dev_ability && (g_dev_ability->net_features & SIM_NET_FEATURE_UPNP);
}

// Clears the list and builds it anew, so it can be called after any change. The enable box must
// already show its state, because the tick is read from the control while the mode and the ports
// come from the record.
void FillList(settings_page& s) {
    const HWND list = List(s.page);
    if (!IsWindow(list)) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    const auto& config = s.record_as<upnp_config>();
    const bool automatic = (config.flags & SIM_UPNP_AUTOMATIC) != 0;
    const bool boxOn = net_checked(s.page, kEnableId);
    for (const option_entry& type : kPortTypes) {
        // The list was cleared above, so a recorder without UPnP is left with an empty one.
        if (!UpnpOffered()) break;
        if (type.value == kUpnpPortRtsp && !RtspListed()) continue;
        upnp_port_status status{};
        network().upnp_port_status(type.value, &status);
        if (status.hidden) continue;
        ListViewItemRecord item{};
        // The port type is the item's value: EditSelected gets it back as the selection, and the
        // checkbox message below names the row by it.
        item.value = type.value;
        item.height = RowHeight();
        const auto row = reinterpret_cast<HLVROW>(
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item)));
        // Both null and -1 count as a failed add, and no cells are set for such a row.
        if (!row || reinterpret_cast<LRESULT>(row) == -1) continue;
        char text[kCellTextSize];
        upnp_port_caption(type.value, text, sizeof text);
        SetCell(list, row, 0, text);
        // The icon's column is the one whose cell notification ListNotify answers by opening the
        // port dialog.
        SetCell(list, row, kModifyColumn, "", &list_icons[kModifyIcon]);
        const int configured = static_cast<int>(config.ports[type.value - 1] >> kPortShift);
        // Automatic mapping shows the port the recorder reports as mapped, manual mapping the one
        // held in the record.
        SetNumber(list, row, 2, automatic ? status.mapped_port : configured);
        SetCell(list, row, 3, "");
        SetNumber(list, row, 4, status.internal_port);
        // The reported status counts only while it describes these settings. In manual mode with
        // 8080 configured but 8081 mapped, the row falls back to status 0, inactive; in automatic
        // mode the reported status stands. This tests the record's on flag, not the live tick in
        // boxOn.
        const bool current = config.on && (automatic || configured == status.mapped_port);
        lookup_option_caption(kSection, kStatuses, static_cast<int>(std::size(kStatuses)),
                              current ? status.status : 0, text, sizeof text);
        SetCell(list, row, 5, text);
        SendMessage(list, boxOn && automatic ? LISTVIEW_HIDE_CHECKBOX : LISTVIEW_SHOW_CHECKBOX,
                    static_cast<WPARAM>(type.value), 0);
    }
}

void EnableControls(HWND page, bool on) {
    enable_labelled_control(page, kMapTypeId, on ? 1 : 0);
    net_enable(page, kRefreshId, on);
}

int Load(settings_page&, int, void* record);

// The ports as the recorder holds them now (the port dialog writes one of
// them itself): into the record and into its record as read, so that no
// Apply writes back the ports read when the page opened.
void RefreshPorts(settings_page& s) {
    upnp_config now{};
    // A failed read leaves both copies as they were.
    if (Load(s, 0, &now) != 0) return;
    auto& record = s.record_as<upnp_config>();
    auto* as_read = reinterpret_cast<upnp_config*>(s.as_read.data());
    // Only the ports are taken over. Copying the whole config would drop an enable or mapping type
    // change that is not applied yet.
    memcpy(record.ports, now.ports, sizeof record.ports);
    memcpy(as_read->ports, now.ports, sizeof as_read->ports);
}

void EditSelected(settings_page& s) {
    const HWND list = List(s.page);
    // The edit key reaches the page whichever control has the focus, so it counts only while the
    // list has it.
    if (!IsWindow(list) || GetFocusChild(s.page) != list) return;
    int type = -1;
    if (!SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&type))) return;
    if (type < 0) return;
    const HWND frame = s.frame();
    // The dialog is run over the page, so the surrounding frame is disabled separately and enabled
    // again once the dialog has returned.
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    upnpportset_create(s.page, type);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    // This also runs after a cancel: upnpportset_create returns 0 either way, and an OK before the
    // cancel may already have changed the port.
    RefreshPorts(s);
    FillList(s);
    settings_page_edited(s);
}

int ListNotify(HWND list, intptr_t, int code, uintptr_t) {
    if (code != LISTVIEW_NOTE_DBLCLK && code != LISTVIEW_NOTE_CELL_BASE + kModifyColumn) return 0;
    if (settings_page* s = settings_page_of(GetParent(list))) EditSelected(*s);
    return 0;
}

void Create(settings_page& s) {
    // The icons are loaded before the first fill, which puts one of them into each row.
    load_list_icons();
    add_list_columns(s.page, kListId, kSection, kListColumns, kColumns, 0);
    if (const HWND list = List(s.page); IsWindow(list)) SetNotificationCallback(list, ListNotify);
}

// The recorder's record from its byte 8 on.
int Load(settings_page&, int, void* record) {
    unsigned char raw[SIM_UPNP_RECORD_SIZE] = {};
    const int code = network().read_upnp(raw);
    // The copy is made whatever the code is, from a buffer that starts zeroed; callers go by the
    // returned code, as RefreshPorts does.
    memcpy(record, raw + SIM_UPNP_RECORD_SKIP, sizeof(upnp_config));
    return code;
}

void Show(settings_page& s) {
    const bool on = s.record_as<upnp_config>().on != 0;
    // The box is set before FillList, which reads the tick back from the control to choose the
    // checkbox state of the rows.
    net_set_check(s.page, kEnableId, on);
    EnableControls(s.page, on);
    FillList(s);
}

void Collect(settings_page& s) {
    s.record_as<upnp_config>().on = net_checked(s.page, kEnableId) ? 1 : 0;
}

int Save(settings_page&, int, const void* record, bool) {
    return network().write_upnp(static_cast<const upnp_config*>(record));
}

void Saved(settings_page& s) {
    // The status column depends on the record's on flag and on the recorder's mapping, and both
    // may differ after a save.
    FillList(s);
}

void OnCommand(settings_page& s, intptr_t id, int code) {
    // Commands that arrive while the page is being shown are dropped, so filling the controls does
    // not mark the page as edited.
    if (net_showing(s)) return;
    if (id == kCloseId) {
        if (IsWindow(s.frame())) SendNotifyMessage(s.frame(), WMSG_CLOSE, 0, 0);
    } else if (id == kEnableId) {
        EnableControls(s.page, net_checked(s.page, kEnableId));
        FillList(s);
        settings_page_edited(s);
    } else if (id == kMapTypeId && code == COMBO_NOTE_CHANGED) {
        FillList(s);
    } else if (id == kRefreshId) {
        // Refresh asks the recorder for the statuses again; the configured ports still come from
        // the page's record.
        FillList(s);
    }
}

bool OnMessage(settings_page& s, int message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message != WMSG_KEY_DOWN || wParam != SCANCODE_NVR_EDIT) return false;
    EditSelected(s);
    *result = 0;
    // The edit key is reported as handled even when EditSelected found nothing to open.
    return true;
}

// The conflict and range answers are those of the port dialog, with the range text borrowed from
// its section. No control id is given, because this page has no port field.
const save_result_row kResults[] = {
    {0x200258, kSection, "upnp_err_port_conflict", save_box::information},
    {0x200259, "upnpportset", "port_ex", save_box::range, 0, 1, 65535},
    {0x20025A, kSection, "upnp_err_route", save_box::information},
    {kAnyOtherResult, kSection, "upnp_err", save_box::error},
};

} // namespace

void upnp_port_caption(int port_type, char* text, int size) {
    // The list and the port dialog both take their captions from here, so a port type reads the
    // same in both.
    lookup_option_caption("commons", kPortTypes, static_cast<int>(std::size(kPortTypes)), port_type,
                          text, size);
}

const settings_part upnpset_part{
    .record_size = sizeof(upnp_config),
    .tab_key = "tab_netset_upnp",
    .rows = kTable,
    .create = Create,
    .load = Load,
    .show = Show,
    .collect = Collect,
    .save = Save,
    .results = kResults,
    .result_count = std::size(kResults),
    .on_command = OnCommand,
    .on_message = OnMessage,
    .saved = Saved,
};
