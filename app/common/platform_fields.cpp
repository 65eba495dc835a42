/*
 * Fills, switches, checks and reads back the controls of a platform settings tab. The device's
 * capability bits decide which platform types are offered, while platform_view carries the chosen
 * type, the shown ID list and the kind of rate from one call to the next, so it has to match the
 * controls. The combo boxes need their items before netset_platform_load_fields selects in them.
 * On saving, netset_platform_check_codes tests the controls against a fresh record and takes them
 * over through netset_platform_take_fields, and netset_platform_report_result turns its code into
 * a message and a focus change.
 */
#include "app/common/platform_fields.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/netset_base.h"
#include "app/common/sipencid_set.h"
#include "app/common/wiped.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ime.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kCheck = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kText = kShown | EDIT_STYLE_NO_PINYIN;
constexpr DWORD kDigits = kShown | EDIT_STYLE_DIGITS;
constexpr DWORD kPassword = kShown | EDIT_STYLE_PASSWORD;
constexpr DWORD kAddress =
    kShown | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY | IPEDIT_STYLE_FIRST_HOST_A;
constexpr DWORD kButton = kShown;
constexpr DWORD kList = kShown | LISTVIEW_STYLE_NOTIFY_ON_RELEASE | LISTVIEW_STYLE_TIPS;
constexpr DWORD kRowExStyle = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;

// Capability bits of word 248 that offer the platform types.
constexpr uint32_t kOffersPlimat = 0x400;
constexpr uint32_t kOffersSip = SIM_NET_FEATURE_PLATFORM;
constexpr uint32_t kOffersOstra = 0x2000;

// Gives each row the same extended style and adds the group that decides with which rows it
// belongs. Rows that pass labelled as false, the buttons and the lists, go without a label of
// their own.
constexpr control_row Row(const char* key, const char* cls, intptr_t id, DWORD style,
                          uint32_t groups, bool labelled = true) {
    control_row r{key, cls, id, style, kRowExStyle, labelled};
    r.groups = groups;
    return r;
}

constexpr uint32_t kBase = kPlatformBaseRows;
constexpr uint32_t kSip = kPlatformSipRows;

} // namespace

const control_row platform_rows[kPlatformRowCount] = {
    Row("pf_enable", BUTTON_CLASS_NAME, kPlatformEnableId, kCheck, kBase),
    Row("pf_type", COMBOBOX_CLASS_NAME, kPlatformTypeId, kCombo, kBase),
    Row("local_port", EDIT_CLASS_NAME, kPlatformLocalPortId, kDigits, kSip),
    Row("sip_id", EDIT_CLASS_NAME, kPlatformServerIdId, kText, kSip),
    Row("sip_domain", EDIT_CLASS_NAME, kPlatformDomainId, kText, kSip),
    Row("sip_addr", IPEDIT_CLASS_NAME, kPlatformAddressId, kAddress, kSip),
    Row("sip_sevport", EDIT_CLASS_NAME, kPlatformServerPortId, kDigits, kSip),
    Row("sip_usrid", EDIT_CLASS_NAME, kPlatformDeviceIdId, kText, kSip),
    Row("sip_pswd", EDIT_CLASS_NAME, kPlatformPasswordId, kPassword, kSip),
    Row("reg_valid", EDIT_CLASS_NAME, kPlatformRegisterId, kDigits, kSip),
    Row("hb_cyc", EDIT_CLASS_NAME, kPlatformHeartbeatId, kDigits, kSip),
    Row("hb_timeout", EDIT_CLASS_NAME, kPlatformTimeoutsId, kDigits, kSip),
    Row("speed_type", COMBOBOX_CLASS_NAME, kPlatformSpeedTypeId, kCombo, kSip),
    Row("multi_rate", COMBOBOX_CLASS_NAME, kPlatformRateId, kCombo, kSip),
    Row("speed_rate", EDIT_CLASS_NAME, kPlatformCustomRateId, kDigits, kSip),
    Row("prevsmooth", BUTTON_CLASS_NAME, kPlatformSmoothId, kCheck, kSip),
    Row("alarmin", BUTTON_CLASS_NAME, kPlatformAlarmButtonId, kButton, kSip, false),
    Row("videoin", BUTTON_CLASS_NAME, kPlatformVideoButtonId, kButton, kSip, false),
    Row("alarmin_list", LISTVIEW_CLASS_NAME, kPlatformAlarmListId, kList, kSip, false),
    Row("videoin_list", LISTVIEW_CLASS_NAME, kPlatformVideoListId, kList, kSip, false),
};

namespace {

const option_entry kTypes[] = {{"platform_plimat7", kPlatformPlimat},
                               {"platform_ostra", kPlatformOstra},
                               {"platform_28181", kPlatformSip}};
// Entry i is the capability bit that offers row i of kTypes. The assertion compares only the
// lengths, so a change of order has to be made in both tables.
constexpr uint32_t kTypeBits[] = {kOffersPlimat, kOffersOstra, kOffersSip};
static_assert(std::size(kTypes) == std::size(kTypeBits));

// The values double as view.custom_rate: 0 shows the preset combo box, 1 the field for a custom
// rate.
const option_entry kSpeedTypes[] = {{"multi_rate", 0}, {"speed_rate", 1}};
// The preset rates as multiples (1/8 .. 8); item value = rate + 8.
const option_entry kPresetRates[] = {{"1/8", 0}, {"1/4", 4}, {"1/2", 6}, {"1", 9},
                                     {"2", 10},  {"4", 12},  {"8", 16}};

// The ranged fields: their range key of get_platform_param_range.
struct ranged_field {
    intptr_t id;
    const char* key;
    int range;
};
constexpr ranged_field kRanged[] = {
    {kPlatformLocalPortId, "local_port", SIM_PLATFORM_RANGE_LOCAL_PORT},
    {kPlatformServerPortId, "sip_sevport", SIM_PLATFORM_RANGE_SERVER_PORT},
    {kPlatformRegisterId, "reg_valid", SIM_PLATFORM_RANGE_REGISTER},
    {kPlatformHeartbeatId, "hb_cyc", SIM_PLATFORM_RANGE_HEARTBEAT_CYCLE},
    {kPlatformTimeoutsId, "hb_timeout", SIM_PLATFORM_RANGE_HEARTBEAT_COUNT},
};

// The fields the box enables, besides the buttons and the lists.
constexpr intptr_t kEnabledFields[] = {
    kPlatformLocalPortId,  kPlatformServerIdId, kPlatformDomainId,    kPlatformAddressId,
    kPlatformServerPortId, kPlatformDeviceIdId, kPlatformPasswordId,  kPlatformRegisterId,
    kPlatformHeartbeatId,  kPlatformTimeoutsId, kPlatformSpeedTypeId, kPlatformRateId,
    kPlatformCustomRateId, kPlatformSmoothId};

// The order of the columns is the one WriteRow fills: name in 0, ID in 1, edit icon in 2.
const list_column_desc kAlarmColumns[] = {{"list_alarmin_no", 0, nullptr},
                                          {"list_alarmin_id", 0, nullptr},
                                          {"list_alarmin_edit", 0, nullptr}};
const list_column_desc kVideoColumns[] = {{"list_videoin_no", 0, nullptr},
                                          {"list_videoin_id", 0, nullptr},
                                          {"list_videoin_edit", 0, nullptr}};
constexpr int kIdColumns = 3;
// The list icon of an edit cell (list_icons).
constexpr int kEditIcon = 3;
// The fields a failed check names in its box.
struct field_caption {
    intptr_t id;
    const char* key;
};
// Holds the controls netset_platform_check_codes can report as bad. The password is absent because
// that check does not test it; a new check needs its row here, or its failure brings up no box.
constexpr field_caption kFieldCaptions[] = {
    {kPlatformLocalPortId, "local_port"},   {kPlatformServerIdId, "sip_id"},
    {kPlatformDomainId, "sip_domain"},      {kPlatformAddressId, "sip_addr"},
    {kPlatformServerPortId, "sip_sevport"}, {kPlatformDeviceIdId, "sip_usrid"},
    {kPlatformRegisterId, "reg_valid"},     {kPlatformHeartbeatId, "hb_cyc"},
    {kPlatformTimeoutsId, "hb_timeout"},    {kPlatformCustomRateId, "speed_rate"}};
constexpr int kRebootTextSize = 256;
// Bytes of the label and cell texts.
constexpr int kLabelTextSize = 128;
// Enough for the longest 64-bit number, 20 characters with its sign, and the terminator.
constexpr int kCellTextSize = 32;
constexpr int kFieldTextSize = 128;
// The lists end this far above the client bottom, and on a main output 5
// pixels higher still.
constexpr int kListFootGap = 50;
constexpr int kMainOutputGap = 5;

const platform_source kMiddleware{sim_get_platform_config, sim_set_platform_config};
// A copy of the two function pointers, so a source passed to set_platform_source need not outlive
// that call.
platform_source g_source = kMiddleware;

// Brings every kind of missing control down to HWND_INVALID, so the helpers below need a single
// test and do nothing for a control that the tab lacks.
HWND Item(HWND tab, intptr_t id) {
    const HWND h = GetDlgItem(tab, id);
    return IsWindow(h) ? h : HWND_INVALID;
}

void Enable(HWND tab, intptr_t id, bool on) {
    if (const HWND h = Item(tab, id); h != HWND_INVALID) SendMessage(h, WMSG_ENABLE, on ? 1 : 0, 0);
}

void Show(HWND tab, intptr_t id, bool on) {
    if (const HWND h = Item(tab, id); h != HWND_INVALID)
        ShowWindow(h, on ? SW_SHOWNORMAL : SW_HIDE);
}

void SetText(HWND tab, intptr_t id, const char* text) {
    if (const HWND h = Item(tab, id); h != HWND_INVALID) SetWindowText(h, text);
}

void SetNumber(HWND tab, intptr_t id, long long value) {
    char text[kCellTextSize];
    snprintf(text, sizeof text, "%lld", value);
    SetText(tab, id, text);
}

void GetText(HWND tab, intptr_t id, char* text, int size) {
    // Clearing first makes a missing control read as an empty text; size must be at least 1 for
    // the terminator written at the end.
    memset(text, 0, static_cast<size_t>(size));
    if (const HWND h = Item(tab, id); h != HWND_INVALID) GetWindowText(h, text, size);
    text[size - 1] = '\0';
}

// A field's number as atoi reads it, kept within int: a number followed by
// other characters is that number, an empty text 0.
int Number(HWND tab, intptr_t id) {
    char text[kFieldTextSize];
    GetText(tab, id, text, sizeof text);
    // Parsing in 64 bits before clamping keeps a long entry from wrapping into a valid number:
    // 99999999999 becomes INT_MAX, and "80x" becomes 80.
    const long long value = strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Callers take the result as the value an item was added with, not as its position: the seven
// preset rates carry values from 0 to 16.
int ComboValue(HWND tab, intptr_t id) {
    return static_cast<int>(SendDlgItemMessage(tab, id, COMBO_GET_CUR_INDEX, 0, 0));
}

void Select(HWND tab, intptr_t id, int value) {
    SendDlgItemMessage(tab, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
}

// Both limits belong to the range.
bool InRange(int value, int key) {
    platform_param_range range{};
    get_platform_param_range(key, &range);
    return value >= range.minimum && value <= range.maximum;
}

// Without an ability record no capability bit is set, so no platform type is offered.
uint32_t NetFeatures() {
    return g_dev_ability ? g_dev_ability->net_features : 0;
}

// The rows of a list: the alarm inputs, or the analog then IP channels, no
// more than the record's tables hold.
int RowCount(int kind) {
    if (!g_dev_ability) return 0;
    if (kind == kPlatformAlarmIds)
        return std::min<int>(g_dev_ability->alarm_inputs, SIM_PLATFORM_ALARM_ROWS);
    // Channels beyond the record's table get no row, since there would be no place to store their
    // ID.
    return std::min<int>(g_dev_ability->analog_channels + g_dev_ability->ip_channels,
                         SIM_PLATFORM_VIDEO_ROWS);
}

// index counts from 0 and is tested against the record's table, not against the device's number of
// inputs. Outside it the result is null, which WriteRow takes as nothing to write.
const platform_id_entry* IdRow(const platform_config& record, int kind, int index) {
    if (index < 0) return nullptr;
    if (kind == kPlatformAlarmIds)
        return index < SIM_PLATFORM_ALARM_ROWS ? &record.alarm_ids[index] : nullptr;
    return index < SIM_PLATFORM_VIDEO_ROWS ? &record.video_ids[index] : nullptr;
}

intptr_t ListOf(int kind) {
    return kind == kPlatformAlarmIds ? kPlatformAlarmListId : kPlatformVideoListId;
}

// Column 0 of a row: the input number, or the channel's short name.
void RowName(int kind, int index, char* text, int size) {
    // IP channels are numbered from 1 again after the analog ones: with 4 analog channels, index 3
    // is "A4" and index 4 is "D1".
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    if (kind == kPlatformAlarmIds)
        snprintf(text, static_cast<size_t>(size), "%d", index + 1);
    else if (index < analog)
        snprintf(text, static_cast<size_t>(size), "A%d", index + 1);
    else
        snprintf(text, static_cast<size_t>(size), "D%d", index + 1 - analog);
}

void SetCell(HWND list, HLVROW row, int column, const char* text, const Bitmap* image) {
    ListViewSubItemRecord cell{};
    // The bitmap flag goes only with an image, so a text cell does not announce a null picture.
    cell.flags = image ? LISTVIEW_CELL_BITMAP : 0;
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    cell.image = const_cast<Bitmap*>(image);
    SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

void WriteRow(HWND list, HLVROW row, int kind, int index, const platform_config& record) {
    const platform_id_entry* entry = IdRow(record, kind, index);
    if (!entry) return;
    char name[kCellTextSize];
    RowName(kind, index, name, sizeof name);
    char id[SIM_PLATFORM_ID_LEN + 1];
    // The stored ID may fill its bytes without a terminator, so the precision bounds the read and
    // the buffer has one byte more.
    snprintf(id, sizeof id, "%.*s", SIM_PLATFORM_ID_LEN, entry->id);
    SetCell(list, row, 0, name, nullptr);
    SetCell(list, row, 1, id, nullptr);
    SetCell(list, row, 2, "", &list_icons[kEditIcon]);
}

// A text field into a record's array, cut to its size less the terminator.
template <size_t N> void TakeText(HWND tab, intptr_t id, char (&field)[N]) {
    char text[kFieldTextSize];
    GetText(tab, id, text, sizeof text);
    // Clearing the whole array first keeps the tail of a longer old value from staying behind the
    // new one.
    memset(field, 0, N);
    memcpy(field, text, std::min(strlen(text), N - 1));
    // The password passes through this buffer as well, so it is wiped for every field.
    wipe_secret(text, sizeof text);
}

} // namespace

// Relies on the IDs from the local port to the smoothing box being one unbroken block;
// netset_platform_show_type_fields walks the same block, so a new control's ID must be placed with
// that in mind.
bool is_platform_sip_row(const control_row& row) {
    return row.id >= kPlatformLocalPortId && row.id <= kPlatformSmoothId;
}

// A null source brings back the default calls. A source with only one of the functions keeps that
// one and gets the default for the other, so neither pointer is null afterwards.
void set_platform_source(const platform_source* source) {
    g_source = source ? *source : kMiddleware;
    if (!g_source.read) g_source.read = kMiddleware.read;
    if (!g_source.write) g_source.write = kMiddleware.write;
}

const platform_source& platform_calls() {
    return g_source;
}

bool platform_offered() {
    return (NetFeatures() & kOffersSip) != 0;
}

int netset_fill_platform_types(HWND tab) {
    // Emptied first, so filling the list again does not double its items.
    SendDlgItemMessage(tab, kPlatformTypeId, COMBO_RESET_ITEMS, 0, 0);
    int first = -1;
    for (size_t i = 0; i < std::size(kTypes); ++i) {
        if (!(NetFeatures() & kTypeBits[i])) continue;
        // Taken before the caption is looked up, so the first offered type is returned even if it
        // has no caption and thus no item; -1 means that no type is offered.
        if (first < 0) first = kTypes[i].value;
        if (const char* caption = find_caption("typecfg", kTypes[i].key))
            SendDlgItemMessage(tab, kPlatformTypeId, COMBO_ADD_STRING,
                               static_cast<WPARAM>(kTypes[i].value),
                               reinterpret_cast<LPARAM>(caption));
    }
    return first;
}

int netset_platform_select_type(HWND tab, const platform_config& record) {
    const uint32_t bits = NetFeatures();
    int type = kPlatformNone;
    // A record with both flags set shows the SIP type whatever the capability bits say. Otherwise
    // the first offered type wins, in the order of kTypes, and kPlatformNone remains when there is
    // none.
    if (record.enable_a != 0 && record.enable_b != 0)
        type = kPlatformSip;
    else if (bits & kOffersPlimat)
        type = kPlatformPlimat;
    else if (bits & kOffersOstra)
        type = kPlatformOstra;
    else if (bits & kOffersSip)
        type = kPlatformSip;
    Select(tab, kPlatformTypeId, type);
    return type;
}

void netset_platform_show_id_list(HWND tab, int which) {
    const bool video = which == kPlatformVideoIds;
    Show(tab, kPlatformVideoListId, video);
    Show(tab, kPlatformAlarmListId, !video);
    // The button of the list on show is disabled and the other one enabled, so the enabled button
    // is the one that switches. Any value but kPlatformVideoIds shows the alarm list.
    Enable(tab, kPlatformAlarmButtonId, video);
    Enable(tab, kPlatformVideoButtonId, !video);
}

void netset_platform_show_type_fields(HWND tab, const platform_view& view, int type) {
    const bool shown = type != kPlatformOstra && type != kPlatformPlimat;
    for (intptr_t id = kPlatformLocalPortId; id <= kPlatformSmoothId; ++id) {
        // Of the two rate controls, and likewise of the two lists, only the one the view names is
        // touched. Without these four tests, showing the block would bring up both of each pair at
        // once.
        if (id == kPlatformRateId && view.custom_rate) continue;
        if (id == kPlatformCustomRateId && !view.custom_rate) continue;
        if (id == kPlatformAlarmListId && view.shown_list != kPlatformAlarmIds) continue;
        if (id == kPlatformVideoListId && view.shown_list != kPlatformVideoIds) continue;
        show_labelled_control(tab, id, shown ? SW_SHOWNORMAL : SW_HIDE);
    }
}

void netset_platform_enable_type_fields(HWND tab, const platform_view& view, int type,
                                        bool enable) {
    // For another type, or a device without this platform, the controls keep the state they have.
    if (type != kPlatformSip || !platform_offered()) return;
    for (const intptr_t id : kEnabledFields)
        enable_labelled_control(tab, id, enable ? 1 : 0);
    const bool video = view.shown_list == kPlatformVideoIds;
    // Only the button of the hidden list follows the box. The shown list's button stays disabled,
    // as netset_platform_show_id_list left it.
    Enable(tab, video ? kPlatformAlarmButtonId : kPlatformVideoButtonId, enable);
    Enable(tab, ListOf(view.shown_list), enable);
}

bool netset_platform_box_enables(int type, const platform_config& record) {
    // Both flags must be exactly 1: a record with 1 and 0 leaves the box unchecked.
    return type == kPlatformSip && record.enable_a == 1 && record.enable_b == 1;
}

void netset_platform_on_type_or_box(HWND tab, platform_view& view, const platform_config& record,
                                    bool type_changed) {
    const int type = ComboValue(tab, kPlatformTypeId);
    // A change of type sets the box from the record before the box is read back below, so the
    // fields are enabled to match the new type. A click on the box itself skips this, or the
    // user's click would be undone.
    if (type_changed) {
        netset_platform_show_type_fields(tab, view, type);
        SendDlgItemMessage(tab, kPlatformEnableId, BUTTON_SET_CHECK,
                           netset_platform_box_enables(type, record) ? 1 : 0, 0);
    }
    view.type = type;
    netset_platform_enable_type_fields(
        tab, view, type, SendDlgItemMessage(tab, kPlatformEnableId, BUTTON_GET_CHECK, 0, 0) == 1);
}

void netset_platform_on_speed_type(HWND tab, platform_view& view) {
    view.custom_rate = ComboValue(tab, kPlatformSpeedTypeId) == 1 ? 1 : 0;
    // The two controls change places, so exactly one of them is shown and view.custom_rate says
    // which.
    show_labelled_control(tab, kPlatformRateId, view.custom_rate ? SW_HIDE : SW_SHOWNORMAL);
    show_labelled_control(tab, kPlatformCustomRateId, view.custom_rate ? SW_SHOWNORMAL : SW_HIDE);
}

void netset_platform_load_fields(HWND tab, const platform_config& r, platform_view& view) {
    SetNumber(tab, kPlatformLocalPortId, r.local_port);
    SetNumber(tab, kPlatformServerPortId, r.server_port);
    SetNumber(tab, kPlatformRegisterId, r.register_valid);
    SetNumber(tab, kPlatformHeartbeatId, r.heartbeat_cycle);
    SetNumber(tab, kPlatformTimeoutsId, r.heartbeat_count);
    char text[kFieldTextSize];
    // The precision stops one byte short of the array's size, so a text stored without a
    // terminator is not read past its end.
    snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof r.server_id - 1), r.server_id);
    SetText(tab, kPlatformServerIdId, text);
    snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof r.server_domain - 1),
             r.server_domain);
    SetText(tab, kPlatformDomainId, text);
    // The device ID may use all its bytes, so here the precision is the full length and not one
    // less.
    snprintf(text, sizeof text, "%.*s", SIM_PLATFORM_ID_LEN, r.device_id);
    SetText(tab, kPlatformDeviceIdId, text);
    snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof r.password - 1), r.password);
    SetText(tab, kPlatformPasswordId, text);
    // The buffer has just held the password; it is wiped before it is used for the address.
    wipe_secret(text, sizeof text);
    // "0.0.0.0" and an empty address leave the field empty.
    if (r.server_ip[0] != '0' && r.server_ip[0] != '\0') {
        snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof r.server_ip - 1), r.server_ip);
        SetText(tab, kPlatformAddressId, text);
    }
    // Negative rates are fractions, -8, -4 and -2 for 1/8, 1/4 and 1/2. Any other number, such as
    // 3, or -1, counts as a custom rate and goes into the number field.
    const bool preset = r.rate == -8 || r.rate == -4 || r.rate == -2 || r.rate == 1 ||
                        r.rate == 2 || r.rate == 4 || r.rate == 8;
    view.custom_rate = preset ? 0 : 1;
    Select(tab, kPlatformSpeedTypeId, view.custom_rate);
    show_labelled_control(tab, kPlatformRateId, preset ? SW_SHOWNORMAL : SW_HIDE);
    show_labelled_control(tab, kPlatformCustomRateId, preset ? SW_HIDE : SW_SHOWNORMAL);
    if (preset) {
        // The shift makes the item values non-negative: rate -4 selects item 4, shown as "1/4",
        // and rate 8 selects item 16.
        Select(tab, kPlatformRateId, r.rate + kPlatformRateItemShift);
    } else {
        SetNumber(tab, kPlatformCustomRateId, r.rate);
        // Puts the hidden preset box on item 0, "1/8", so it has a choice if the user switches to
        // the presets.
        Select(tab, kPlatformRateId, 0);
    }
    SendDlgItemMessage(tab, kPlatformSmoothId, BUTTON_SET_CHECK, r.smooth_preview != 0 ? 1 : 0, 0);
}

void netset_platform_fill_rates(HWND tab, const char* section) {
    // fill_option_combo only appends, so the old items have to go first.
    SendDlgItemMessage(tab, kPlatformSpeedTypeId, COMBO_RESET_ITEMS, 0, 0);
    fill_option_combo(tab, kPlatformSpeedTypeId, kSpeedTypes,
                      static_cast<int>(std::size(kSpeedTypes)), section);
    SendDlgItemMessage(tab, kPlatformRateId, COMBO_RESET_ITEMS, 0, 0);
    // The preset texts are shown as they stand, with no caption lookup, unlike the speed types
    // above.
    for (const option_entry& rate : kPresetRates)
        SendDlgItemMessage(tab, kPlatformRateId, COMBO_ADD_STRING, static_cast<WPARAM>(rate.value),
                           reinterpret_cast<LPARAM>(rate.key));
}

void netset_platform_label_ranges(HWND tab, const char* section) {
    char text[kLabelTextSize];
    for (const ranged_field& f : kRanged) {
        const char* caption = find_caption(section, f.key);
        // A field without a caption keeps the label it has.
        if (!caption) continue;
        platform_param_range range{};
        get_platform_param_range(f.range, &range);
        snprintf(text, sizeof text, "%s (%d-%d)", caption, range.minimum, range.maximum);
        // A label's ID is its control's plus a fixed offset. With the caption "Port" and a range
        // of 1 to 10 the label reads "Port (1-10)".
        SetText(tab, f.id + kLabelIdOffset, text);
    }
    // The custom rate is handled apart because its limits are constants here and not a range to be
    // looked up; netset_platform_check_codes tests against the same two.
    if (const char* caption = find_caption(section, "speed_rate")) {
        snprintf(text, sizeof text, "%s (%d-%d)", caption, kPlatformCustomRateMin,
                 kPlatformCustomRateMax);
        SetText(tab, kPlatformCustomRateId + kLabelIdOffset, text);
    }
}

void netset_platform_make_lists(HWND tab, const char* section, NOTIFPROC alarmin,
                                NOTIFPROC videoin) {
    // The icons must be loaded before rows are written, since WriteRow points its edit cell into
    // list_icons.
    load_list_icons();
    RECT client{};
    GetClientRect(tab, &client);
    const int gap = IsAuxOutput(CurrentDisplayIndex) ? 0 : kMainOutputGap;
    for (const intptr_t id : {kPlatformAlarmListId, kPlatformVideoListId}) {
        const HWND list = Item(tab, id);
        if (list == HWND_INVALID) continue;
        RECT rc{};
        GetWindowRect(list, &rc);
        // With a client bottom of 500 and a list top of 200, a main output gives 500 - 5 - 200 -
        // 50 = 245 and an auxiliary one 250. A list that starts too low would get a negative
        // height, which is raised to 0 below.
        const int height = client.bottom - gap - rc.top - kListFootGap;
        MoveWindow(list, rc.left, rc.top, rc.right - rc.left, std::max(height, 0), TRUE);
        add_list_columns(tab, id, section,
                         id == kPlatformAlarmListId ? kAlarmColumns : kVideoColumns, kIdColumns, 0);
        SetNotificationCallback(list, id == kPlatformAlarmListId ? alarmin : videoin);
    }
}

void netset_platform_fill_id_list(HWND tab, int kind, const platform_config& record, int row,
                                  HLVROW handle) {
    const HWND list = Item(tab, ListOf(kind));
    if (list == HWND_INVALID) return;
    const int rows = RowCount(kind);
    // row counts from 1, and -1 rewrites the whole list. For a single row the caller must also
    // give the list's handle of it; a number out of range or a null handle changes nothing.
    if (row != -1) {
        if (row < 1 || row > rows || !handle) return;
        WriteRow(list, handle, kind, row - 1, record);
        return;
    }
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    // Freezing holds back redrawing while rows are added. Nothing may return between here and the
    // thaw, or the list would stay frozen.
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    for (int i = 0; i < rows; ++i) {
        add_list_rows(list, i, 0, nullptr);
        // Adding a row does not hand back its handle, which WriteRow needs, so the row is looked
        // up by its index.
        const auto added = reinterpret_cast<HLVROW>(
            SendMessage(list, LISTVIEW_FIND_ITEM, static_cast<WPARAM>(i), 0));
        if (added) WriteRow(list, added, kind, i, record);
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
    // The new rows start unchecked, so the header's check mark is reset to agree with them.
    SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_UNCHECKED, 0);
}

bool netset_platform_edit_selected(HWND tab, const platform_view& view, platform_config* record,
                                   HWND frame) {
    const HWND list = Item(tab, ListOf(view.shown_list));
    if (list == HWND_INVALID) return false;
    int index = -1;
    const auto row = reinterpret_cast<HLVROW>(
        SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&index)));
    // Both a null handle and -1 are taken as no selection, and index stays -1 unless the list
    // fills it in.
    if (!row || reinterpret_cast<intptr_t>(row) == -1 || index < 0) return false;
    const bool framed = frame != HWND_INVALID && IsWindow(frame);
    // The frame is disabled for the length of the call and enabled again only if it was a valid
    // window here.
    if (framed) EnableWindow(frame, FALSE);
    // index counts from 0 here, while the rewrite of the row below counts from 1 and so gets index
    // + 1. The dialog works on the caller's record, from which that row is then drawn.
    sipencid_set_create(tab, record, view.shown_list, index);
    if (framed) EnableWindow(frame, TRUE);
    // Rewritten after OK and after Cancel alike.
    netset_platform_fill_id_list(tab, view.shown_list, *record, index + 1, row);
    return true;
}

void netset_platform_take_fields(HWND tab, const platform_view& view, platform_config& r) {
    const int on = SendDlgItemMessage(tab, kPlatformEnableId, BUTTON_GET_CHECK, 0, 0) == 1 ? 1 : 0;
    // With the box off only the two flags at the end are written, so the stored settings survive
    // switching the platform off.
    if (on) {
        const bool smooth = SendDlgItemMessage(tab, kPlatformSmoothId, BUTTON_GET_CHECK, 0, 0) == 1;
        char address[kNetAddressTextSize + 1];
        read_ipedit_text(tab, kPlatformAddressId, address, sizeof address);
        TakeText(tab, kPlatformServerIdId, r.server_id);
        TakeText(tab, kPlatformDomainId, r.server_domain);
        memset(r.server_ip, 0, sizeof r.server_ip);
        memcpy(r.server_ip, address, std::min(strlen(address), sizeof r.server_ip - 1));
        // The cast keeps only the low 16 bits, 70000 becoming 4464, so the range checks have to
        // run before this routine.
        r.server_port = static_cast<uint16_t>(Number(tab, kPlatformServerPortId));
        TakeText(tab, kPlatformPasswordId, r.password);
        r.local_port = static_cast<uint16_t>(Number(tab, kPlatformLocalPortId));
        r.register_valid = Number(tab, kPlatformRegisterId);
        r.heartbeat_cycle = Number(tab, kPlatformHeartbeatId);
        r.heartbeat_count = Number(tab, kPlatformTimeoutsId);
        // Undoes the shift made on loading: item 4 gives 4 - 8 = -4, that is 1/4. Only the control
        // that view.custom_rate names is read; the hidden one may hold an old value.
        r.rate = view.custom_rate ? Number(tab, kPlatformCustomRateId)
                                  : ComboValue(tab, kPlatformRateId) - kPlatformRateItemShift;
        r.smooth_preview = smooth ? 1 : 0;
        // The device ID fills its 20 bytes without a terminator.
        char text[kFieldTextSize];
        GetText(tab, kPlatformDeviceIdId, text, sizeof text);
        // Unlike TakeText, which keeps the last byte for a terminator, this copies up to the full
        // size of the array.
        memset(r.device_id, 0, sizeof r.device_id);
        memcpy(r.device_id, text, std::min(strlen(text), sizeof r.device_id));
    }
    // Both flags take the same value, so a saved record cannot have just one of them set.
    r.enable_a = on;
    r.enable_b = on;
}

int netset_platform_check_codes(HWND tab, const platform_view& view, const platform_config& ids,
                                const platform_config& fresh, platform_config* out, bool* changed,
                                intptr_t* bad) {
    *out = fresh;
    *bad = 0;
    // The output begins as the fresh record, so whatever has no control here keeps the device's
    // value. changed is set only when the box differs from both stored flags.
    const int on = SendDlgItemMessage(tab, kPlatformEnableId, BUTTON_GET_CHECK, 0, 0) == 1 ? 1 : 0;
    *changed = on != fresh.enable_a && on != fresh.enable_b;
    // Lets each check below stop at the first bad control and name it in one return. After such a
    // return the output still holds the fresh record and is not meant to be saved.
    const auto fail = [bad](intptr_t id) {
        *bad = id;
        return kPlatformFieldError;
    };
    if (on) {
        const int localPort = Number(tab, kPlatformLocalPortId);
        if (!InRange(localPort, SIM_PLATFORM_RANGE_LOCAL_PORT)) return fail(kPlatformLocalPortId);
        char text[kFieldTextSize];
        GetText(tab, kPlatformServerIdId, text, sizeof text);
        // The empty text is refused here, before the format check is asked.
        if (!text[0] || !check_platform_id20(text)) return fail(kPlatformServerIdId);
        GetText(tab, kPlatformDomainId, text, sizeof text);
        if (!text[0] || !check_platform_text31(text)) return fail(kPlatformDomainId);
        char address[kNetAddressTextSize + 1];
        read_ipedit_text(tab, kPlatformAddressId, address, sizeof address);
        // An address that begins with 0 is refused, which matches loading, where such an address
        // leaves the field empty.
        if (strcmp(address, kEmptyIpedit) == 0 || address[0] == '0' || !address[0])
            return fail(kPlatformAddressId);
        const int serverPort = Number(tab, kPlatformServerPortId);
        if (!InRange(serverPort, SIM_PLATFORM_RANGE_SERVER_PORT))
            return fail(kPlatformServerPortId);
        GetText(tab, kPlatformDeviceIdId, text, sizeof text);
        if (!text[0] || !check_platform_device_code(text, SIM_PLATFORM_CODE_DEVICE))
            return fail(kPlatformDeviceIdId);
        const int registerValid = Number(tab, kPlatformRegisterId);
        if (!InRange(registerValid, SIM_PLATFORM_RANGE_REGISTER)) return fail(kPlatformRegisterId);
        const int cycle = Number(tab, kPlatformHeartbeatId);
        if (!InRange(cycle, SIM_PLATFORM_RANGE_HEARTBEAT_CYCLE)) return fail(kPlatformHeartbeatId);
        const int count = Number(tab, kPlatformTimeoutsId);
        if (!InRange(count, SIM_PLATFORM_RANGE_HEARTBEAT_COUNT)) return fail(kPlatformTimeoutsId);
        // The limits matter only for a typed rate; a preset comes from the fixed items.
        if (view.custom_rate) {
            const int rate = Number(tab, kPlatformCustomRateId);
            if (rate < kPlatformCustomRateMin || rate > kPlatformCustomRateMax)
                return fail(kPlatformCustomRateId);
        }
        // The IDs edited in the lists live in the caller's ids record and not in controls, so they
        // are merged here. Only the ID bytes are copied; anything else in a row stays as in the
        // fresh record.
        for (int i = 0; i < SIM_PLATFORM_VIDEO_ROWS; ++i)
            memcpy(out->video_ids[i].id, ids.video_ids[i].id, sizeof out->video_ids[i].id);
        for (int i = 0; i < SIM_PLATFORM_ALARM_ROWS; ++i)
            memcpy(out->alarm_ids[i].id, ids.alarm_ids[i].id, sizeof out->alarm_ids[i].id);
    }
    // Runs after the last check, so control values reach the output only when they have passed,
    // and also with the box off, to store the cleared flags.
    netset_platform_take_fields(tab, view, *out);
    return 0;
}

void netset_platform_report_result(HWND tab, const char* section, int code, intptr_t control) {
    if (code == kPlatformFieldError) {
        for (const field_caption& f : kFieldCaptions)
            if (f.id == control) show_valid_wanted_box(tab, section, f.key);
        // The focus moves to the bad control after its box has been shown; a control of 0 leaves
        // the focus alone.
        if (const HWND h = Item(tab, control); control && h != HWND_INVALID) SetFocusChild(h);
        return;
    }
    switch (code) {
        // Success is silent here, so any further message, such as the reboot hint, is up to the
        // caller.
        case kPlatformTaken:
            return;
        case kPlatformParamError:
            show_msg_box(tab, "commons", "config_param_err", kMsgBoxError);
            return;
        case kPlatformPortConflict:
            show_msg_box(tab, "netset", "port_conflict", kMsgBoxInfo);
            // The conflict is about the local port, so the user is taken to that field.
            SetFocusChild(GetDlgItem(tab, kPlatformLocalPortId));
            return;
        default:
            // Any other code goes into the message itself, so an unknown failure can still be told
            // apart.
            show_code_msg_box(tab, "commons", "savefailed_code", code);
            return;
    }
}

void netset_platform_reboot_hint(HWND owner) {
    // Starts empty, so without a caption the box still appears, only with no text.
    char text[kRebootTextSize] = {};
    if (const char* caption = find_caption("commons", "param_reboot_nocheck"))
        snprintf(text, sizeof text, "%s", caption);
    show_msg_box_text(owner, text, kMsgBoxInfo);
    SetPowerKeyDownFlag(1);
}
