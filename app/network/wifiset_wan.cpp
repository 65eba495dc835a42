// The WAN tab of the wireless page: how the mobile WAN link gets its
// address (dial-up with an account, DHCP, or static addresses). The rows of
// the chosen type show; a static save checks the addresses in order.
#include <cstring>

#include "app/common/app_ids.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/wiped.h"
#include "app/common/wireless_fields.h"
#include "app/network/wifiset_page.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ctrl/static.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

// Edits how the mobile WAN link gets its address. The connection type in view is kept in
// wan_tab::shown, apart from the record: loading sets it, a click on a type button changes it, and
// collecting and checking read it to decide which fields count. The shared wan_ helpers show,
// fill, read and write the fields, and find them through the two base ids in kControls. After a
// save the record is read back and shown again, with edit notifications held off meanwhile.
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kRadio = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_RADIO;
constexpr DWORD kLabel = kShown | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
// The field styles from here to kDns leave out WSTYLE_VISIBLE: the fields start hidden, and
// wan_show_type brings up those of the chosen type.
constexpr DWORD kText = WSTYLE_CHILD | EDIT_STYLE_NO_PINYIN;
constexpr DWORD kPassword = WSTYLE_CHILD | EDIT_STYLE_PASSWORD;
constexpr DWORD kAddress =
    WSTYLE_CHILD | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY | IPEDIT_STYLE_FIRST_HOST_A;
constexpr DWORD kMask = WSTYLE_CHILD | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY;
constexpr DWORD kDns = WSTYLE_CHILD | EDIT_STYLE_NUMBER_KEYBOARD;
constexpr DWORD kRowExStyle = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr wan_controls kControls{kWifisetDialupId, kWifisetAccountId};
// The rows the tab places itself: the type's label and buttons.
constexpr uint32_t kPlaced = 2;

constexpr control_row Field(const char* key, const char* cls, intptr_t id, DWORD style) {
    return control_row{key, cls, id, style, kRowExStyle, true};
}

constexpr control_row Placed(const char* key, const char* cls, intptr_t id, DWORD style) {
    control_row r{key, cls, id, style, kRowExStyle};
    // Groups leaves this bit out of the page's groups, so these rows are made by
    // wifiset_wan_layout. A row marked this way but missing from that function's id list would not
    // appear.
    r.groups = kPlaced;
    return r;
}

constexpr control_row Status() {
    // Borrows the placing of a foot button, then swaps the class so that the row is plain text.
    control_row r = foot_button("con_status", kWifisetStatusId, kShown | STATIC_TYPE_LEFT,
                                WEXSTYLE_TRANSPARENT);
    r.class_name = STATIC_CLASS_NAME;
    return r;
}

const control_row kRows[] = {
    settings_apply_button("wan_apply"),
    settings_exit_button("wan_close"),
    {"pleasesel", STATIC_CLASS_NAME, kWifisetHintId, kShown | STATIC_TYPE_LEFT,
     kRowExStyle | WEXSTYLE_TRANSPARENT},
    Placed("connecttype", STATIC_CLASS_NAME, kWifisetTypeLabelId, kLabel),
    Placed("con_ppp", BUTTON_CLASS_NAME, kWifisetDialupId, kRadio),
    Placed("con_dhcp", BUTTON_CLASS_NAME, kWifisetDialupId + SIM_WAN_DHCP, kRadio),
    Placed("con_static", BUTTON_CLASS_NAME, kWifisetDialupId + SIM_WAN_STATIC, kRadio),
    Field("account", EDIT_CLASS_NAME, kWifisetAccountId, kText),
    Field("password", EDIT_CLASS_NAME, kWifisetAccountId + kWanPasswordOffset, kPassword),
    Field("ipv4", IPEDIT_CLASS_NAME, kWifisetAccountId + kWanAddressOffset, kAddress),
    Field("maskv4", IPEDIT_CLASS_NAME, kWifisetAccountId + kWanMaskOffset, kMask),
    Field("gatewayv4", IPEDIT_CLASS_NAME, kWifisetAccountId + kWanGatewayOffset, kAddress),
    Field("predns", EDIT_CLASS_NAME, kWifisetAccountId + kWanPreferredDnsOffset, kDns),
    Field("altdns", EDIT_CLASS_NAME, kWifisetAccountId + kWanAlternateDnsOffset, kDns),
    Status(),
};
constexpr row_table kTable = row_table_of(kWifisetSection, kRows);

struct wan_tab : settings_page {
    int shown = SIM_WAN_DIALUP; // the connection type the tab shows
};

wan_tab& State(settings_page& s) {
    // The cast is unchecked; it holds because the part's make_state creates a wan_tab for this
    // page.
    return static_cast<wan_tab&>(s);
}

uint32_t Groups(const settings_page&) {
    // All group bits but kPlaced: ~2 is 0xFFFFFFFD.
    return ~kPlaced;
}

// The type's label takes the label share of its row; each button stands
// right of it, in its own row.
void wifiset_wan_layout(settings_page& s) {
    const int share = load_ctrl_scale();
    for (const intptr_t id : {kWifisetTypeLabelId, kWifisetDialupId,
                              kWifisetDialupId + SIM_WAN_DHCP, kWifisetDialupId + SIM_WAN_STATIC}) {
        const control_row* row = find_row(kTable, id);
        const ControlResource* r = row ? layout_record(kWifisetSection, row->key) : nullptr;
        // A control without a row or a layout record is left out, and the others are still made.
        if (!r) continue;
        // The share is in tenths of the row. With a width of 600 and a share of 4 the label takes
        // 240, and a button starts 240 further right and is 360 wide.
        const int labelWidth = r->w * share / 10;
        const bool label = id == kWifisetTypeLabelId;
        CreateWindowEx(row->class_name, r->caption ? r->caption : "", row->style, row->ex_style, id,
                       label ? r->x : r->x + labelWidth, r->y,
                       label ? labelWidth : r->w - labelWidth, r->h, s.page, 0);
    }
}

void Create(settings_page& s) {
    wifiset_wan_layout(s);
}

int Load(settings_page&, int, void* record) {
    return wireless().read_wan(static_cast<wan_config*>(record));
}

void wifiset_wan_load(settings_page& s) {
    const auto& r = s.record_as<wan_config>();
    // The type is stored first, since a later collect or check goes by shown and not by the
    // record.
    State(s).shown = r.connect_type;
    wan_show_type(s.page, kControls, r.connect_type);
    wan_load_fields(s.page, kControls, r);
}

// The record as the tab shows it: the type, the account of a dial-up, the
// addresses of a static link.
void wifiset_wan_collect(settings_page& s) {
    // The answer of wan_lay_fields is not used here; wifiset_wan_check makes the same call and
    // returns it.
    wan_lay_fields(s.page, kControls, State(s).shown, s.record_as<wan_config>(), false);
}

// The rows of a static link are checked before anything is written.
int wifiset_wan_check(settings_page& s, bool) {
    wiped<wan_config> work;
    // The fields are laid into a copy, so a check that fails leaves the page's record as it was.
    work.value = s.record_as<wan_config>();
    return wan_lay_fields(s.page, kControls, State(s).shown, work.value, false);
}

int wifiset_wan_save(settings_page&, int, const void* record, bool) {
    return wan_write(*static_cast<const wan_config*>(record));
}

// A taken record is read back and shown again: what later edits are told
// from.
void Saved(settings_page& s) {
    auto& r = s.record_as<wan_config>();
    // If the read back fails, the fields and the stored type stay as the user left them.
    if (wireless().read_wan(&r) != 0) return;
    // Raised before the fields are filled, because OnCommand ignores notifications while the count
    // is above 0; otherwise the refill would mark the page as edited.
    ++s.shows_pending;
    wifiset_wan_load(s);
    // The count stays raised past this call, to cover notifications still on their way. It is
    // taken back here only when the message could not be sent, as the tab would otherwise go on
    // ignoring edits.
    if (SendNotifyMessage(s.page, kMsgSettingsShown, 0, 0) != 0) --s.shows_pending;
    // Comes last, so the record just read back becomes the one that later edits are compared with.
    settings_page_take_as_read(s);
}

void Report(settings_page& s, int code) {
    wan_report(s.page, kWifisetAccountId, code);
}

void OnCommand(settings_page& s, intptr_t id, int code) {
    if (s.shows_pending > 0) return;
    const intptr_t account = kWifisetAccountId;
    // The type buttons' ids are the base id plus the type, so the DHCP button's id less 28354 is
    // SIM_WAN_DHCP.
    if (id >= kWifisetDialupId && id <= kWifisetDialupId + SIM_WAN_STATIC) {
        if (code == BUTTON_NOTE_CLICKED &&
            wan_on_type(s.page, kControls, static_cast<int>(id - kWifisetDialupId),
                        &State(s).shown))
            settings_page_edited(s);
    } else if (id == account || id == account + kWanPasswordOffset ||
               id == account + kWanPreferredDnsOffset || id == account + kWanAlternateDnsOffset) {
        if (code == EDIT_NOTE_TYPED || code == EDIT_NOTE_CHANGED) settings_page_edited(s);
    } else if (id >= account + kWanAddressOffset && id <= account + kWanGatewayOffset) {
        if (code == IPEDIT_NOTE_TYPED) settings_page_edited(s);
    }
}

// The password the tab's record held goes with the page.
void Leave(settings_page& s) {
    auto& r = s.record_as<wan_config>();
    // The size is that of the whole field, so bytes behind a short password are wiped too.
    wipe_secret(r.password, sizeof r.password);
}

} // namespace

const settings_part wifiset_wan_part{
    .record_size = sizeof(wan_config),
    .tab_key = "tab_wifiset_wan",
    .rows = kTable,
    .groups = Groups,
    .whole_fields = kWanRecordFields,
    .whole_field_count = std::size(kWanRecordFields),
    .make_state = make_settings_state<wan_tab>,
    .create = Create,
    .load = Load,
    .show = wifiset_wan_load,
    .collect = wifiset_wan_collect,
    .save = wifiset_wan_save,
    .check = wifiset_wan_check,
    .report = Report,
    .on_command = OnCommand,
    .saved = Saved,
    .leave = Leave,
};
