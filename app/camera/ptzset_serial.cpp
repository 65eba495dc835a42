/*
 * Edits one channel's PTZ serial settings in a modal dialog and can spread the same record to
 * other channels. Opening reads the channel's record and the protocol table from the device, fills
 * the lists and then shows the record, in that order. From there the working record in the window
 * state is the truth: the controls are collected back into it before a copy or a save. A copy only
 * parks snapshots in that state; the device is first written on OK. Saving compares old and new
 * protocols, because the page's PTZ data for a channel is dropped when its protocol changes.
 */
#include "app/camera/ptzset_serial.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "app/camera/camera_device.h"
#include "app/camera/camera_menu.h"
#include "app/camera/caption_format.h"
#include "app/camera/ptzset_page.h"
#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/event_hooks.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kAlone = kScaled | WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                         WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kDigitsStyle = kShown | EDIT_STYLE_DIGITS;
constexpr int kChannels = 96;
// Eight digits at most give 99999999, which fits the long that the address is parsed into before
// its range check.
constexpr int kAddressDigits = 8;
constexpr int kTextMax = 128;
constexpr int kRangeTextMax = 256;
constexpr int kCopyMode = 1;
constexpr int kPtzPortKind = 2;
// The protocol a channel without one is offered first.
constexpr const char* kDefaultProtocol = "vorlandia";
// Offered when the device gives no rate list. The record keeps a position in the list, not the
// rate itself, so the order matters: with this list, index 9 is "9600".
constexpr const char* kFallbackRates[] = {"50",    "75",    "110",   "150",   "300",
                                          "600",   "1200",  "2400",  "4800",  "9600",
                                          "19200", "38400", "57600", "76800", "115200"};
constexpr const char* kDataBits[] = {"5", "6", "7", "8"};
constexpr const char* kStopBits[] = {"1", "2"};
constexpr const char* kParity[] = {"noset", "odd", "even"};
constexpr const char* kFlow[] = {"noset", "softcontrol", "hardcontrol"};
// The controls that exist only for an analog channel's own line.
constexpr intptr_t kLineIds[] = {kSerialBaudId, kSerialDataBitsId, kSerialStopBitsId,
                                 kSerialParityId, kSerialFlowId};

constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style) {
    return control_row{key, cls, id, style, kAlone, true};
}

const control_row kRows[] = {
    Labelled("speed", COMBOBOX_CLASS_NAME, kSerialBaudId, kComboStyle),
    Labelled("data", COMBOBOX_CLASS_NAME, kSerialDataBitsId, kComboStyle),
    Labelled("stop", COMBOBOX_CLASS_NAME, kSerialStopBitsId, kComboStyle),
    Labelled("check", COMBOBOX_CLASS_NAME, kSerialParityId, kComboStyle),
    Labelled("control", COMBOBOX_CLASS_NAME, kSerialFlowId, kComboStyle),
    Labelled("protocol", COMBOBOX_CLASS_NAME, kSerialProtocolId, kComboStyle),
    Labelled("address", EDIT_CLASS_NAME, kSerialAddressId, kDigitsStyle),
    control_row{"addrrange", STATIC_CLASS_NAME, kSerialRangeId, kShown | STATIC_TYPE_LEFT, kScaled},
    foot_button("copy", kPageCopyId),
    foot_button("ok", DIALOG_ID_OK),
    foot_button("ptzset_serial_back", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kPtzsetSection, kRows);

// A record waiting to be written to one channel, taken as it stood when Copy was pressed. Later
// edits in the dialog don't reach it; pressing Copy again for that channel replaces it.
struct copy_slot {
    ptz_serial_config record{};
    bool changed = false;
};

// Lives for one opening of the dialog. Channels count from 1 and slots from 0, so channel c uses
// slots[c - 1]. The working record may differ from the device until OK succeeds.
struct serial_state {
    int channel = 0;
    ptz_serial_config working{};
    ptz_protocol_list protocols{};
    std::array<copy_slot, kChannels> slots{};
};

// Dereferences without a check, so the state must already be attached to the window when this is
// called.
serial_state& State(HWND dialog) {
    return *window_state<serial_state>(dialog);
}

// Zero while the recorder's abilities aren't known; no channel then counts as analog and the line
// controls stay disabled.
int Analog() {
    return g_dev_ability ? g_dev_ability->analog_channels : 0;
}
int IpCount() {
    return g_dev_ability ? g_dev_ability->ip_channels : 0;
}

bool RightToLeft() {
    return IsRightToLeftLanguage() != 0;
}

// Looks up by id, not by position in the list. The count is capped at the table size so that a
// larger reported count can't run past the array; null means the id isn't in the table.
const ptz_protocol_entry* Protocol(const serial_state& s, int id) {
    const int n = std::min<int>(s.protocols.count, SIM_PTZ_PROTOCOL_MAX);
    for (int i = 0; i < n; ++i)
        if (s.protocols.entries[i].id == id) return &s.protocols.entries[i];
    return nullptr;
}

// Asks for the working record's protocol, not the stored one, so a protocol just picked already
// decides the limits. Both ends are bytes, so neither can exceed 255.
void Range(const serial_state& s, int* lowest, int* highest) {
    uint8_t lo = 0, hi = 0;
    camera_pages_device().read_address_range(s.working.protocol, &lo, &hi);
    *lowest = lo;
    *highest = hi;
}

void Add(HWND dialog, intptr_t id, const char* text) {
    SendDlgItemMessage(dialog, id, COMBO_ADD_STRING, 0, reinterpret_cast<LPARAM>(text));
}

// The order of adding fixes the meaning of each position, since positions are what the record
// stores: "noset", "odd" and "even" become parity 0, 1 and 2 when all three captions are found.
// Protocol names go in table order, which Load relies on for its default.
void FillLists(HWND dialog, serial_state& s) {
    for (const std::string& rate : ptzset_serial_rates())
        Add(dialog, kSerialBaudId, rate.c_str());
    for (const char* t : kDataBits)
        Add(dialog, kSerialDataBitsId, t);
    for (const char* t : kStopBits)
        Add(dialog, kSerialStopBitsId, t);
    for (const char* key : kParity)
        if (const char* c = find_caption(kPtzsetSection, key)) Add(dialog, kSerialParityId, c);
    for (const char* key : kFlow)
        if (const char* c = find_caption(kPtzsetSection, key)) Add(dialog, kSerialFlowId, c);
    const int n = std::min<int>(s.protocols.count, SIM_PTZ_PROTOCOL_MAX);
    for (int i = 0; i < n; ++i) {
        // One byte longer than the name field and zeroed first, so a name that fills the whole
        // field still ends in a null.
        char name[SIM_PTZ_PROTOCOL_NAME_SIZE + 1] = {};
        std::memcpy(name, s.protocols.entries[i].name, SIM_PTZ_PROTOCOL_NAME_SIZE);
        Add(dialog, kSerialProtocolId, name);
    }
    SendDlgItemMessage(dialog, kSerialAddressId, EDIT_LIMIT_TEXT, kAddressDigits, 0);
    update_copy_button(dialog, s.channel);
}

std::string ItemText(HWND combo, int index) {
    char text[kTextMax + 1] = {};
    SendMessage(combo, COMBO_GET_ITEM_TEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(text));
    return text;
}

int ComboCount(HWND combo) {
    return static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
}

void ShowRange(HWND dialog) {
    int lo = 0, hi = 0;
    Range(State(dialog), &lo, &hi);
    SetWindowText(GetDlgItem(dialog, kSerialRangeId),
                  ptzset_serial_range_text(lo, hi, RightToLeft()).c_str());
}

void Select(HWND dialog, intptr_t id, int index) {
    SendDlgItemMessage(dialog, id, COMBO_SET_CUR_SEL, static_cast<WPARAM>(index), 0);
}

// Working record -> controls. The lists must be filled beforehand, as both the plain selections
// and the search by protocol name work on their items.
void Load(HWND dialog) {
    serial_state& s = State(dialog);
    const ptz_serial_config& r = s.working;
    Select(dialog, kSerialBaudId, r.baud_index);
    Select(dialog, kSerialDataBitsId, r.data_bits);
    Select(dialog, kSerialStopBitsId, r.stop_bits);
    Select(dialog, kSerialParityId, r.parity);
    Select(dialog, kSerialFlowId, r.flow_control);
    const HWND combo = GetDlgItem(dialog, kSerialProtocolId);
    const int n = ComboCount(combo);
    // No protocol stored yet: the default is preselected and also put in the working record, so
    // that the address range shown below matches it. If the list lacks that name, nothing is
    // selected and the protocol stays 0.
    if (r.protocol == 0) {
        for (int i = 0; i < n; ++i) {
            if (strcasecmp(ItemText(combo, i).c_str(), kDefaultProtocol) != 0) continue;
            Select(dialog, kSerialProtocolId, i);
            // The item's position is used directly as the table index, which holds because
            // FillLists adds one item for each entry in the same order.
            if (i < s.protocols.count)
                s.working.protocol = static_cast<uint16_t>(s.protocols.entries[i].id);
            break;
        }
    } else if (const ptz_protocol_entry* p = Protocol(s, r.protocol)) {
        const std::string name(p->name, strnlen(p->name, SIM_PTZ_PROTOCOL_NAME_SIZE));
        for (int i = 0; !name.empty() && i < n; ++i)
            if (strcasecmp(ItemText(combo, i).c_str(), name.c_str()) == 0)
                Select(dialog, kSerialProtocolId, i);
    }
    SetWindowText(GetDlgItem(dialog, kSerialAddressId), std::to_string(r.address).c_str());
    // Only analog channels have a serial line of their own; for the others, these controls are
    // greyed and Collect leaves their fields as read.
    const bool analog = s.channel >= 1 && s.channel <= Analog();
    for (intptr_t id : kLineIds)
        enable_labelled_control(dialog, id, analog ? 1 : 0);
    ShowRange(dialog);
}

// The chosen item's position; -1 when none is chosen.
int Current(HWND dialog, intptr_t id) {
    const HWND combo = GetDlgItem(dialog, id);
    if (!IsWindow(combo)) return -1;
    const int sel = static_cast<int>(SendMessage(combo, COMBO_GET_CUR_SEL, 0, 0));
    return sel >= 0 && sel < ComboCount(combo) ? sel : -1;
}

// With nothing chosen, the field keeps its earlier value instead of taking -1, which would wrap in
// an unsigned field.
template <typename T> void TakeChoice(HWND dialog, intptr_t id, T* field) {
    if (const int sel = Current(dialog, id); sel >= 0) *field = static_cast<T>(sel);
}

// controls -> working record; the address checked against the protocol's
// range: 0, or -2 after the box.
int Collect(HWND dialog) {
    serial_state& s = State(dialog);
    ptz_serial_config& r = s.working;
    const bool analog = s.channel >= 1 && s.channel <= Analog();
    // An IP channel's disabled line controls are skipped, so its stored line values are written
    // back unchanged.
    if (analog) {
        TakeChoice(dialog, kSerialBaudId, &r.baud_index);
        TakeChoice(dialog, kSerialDataBitsId, &r.data_bits);
        TakeChoice(dialog, kSerialStopBitsId, &r.stop_bits);
        TakeChoice(dialog, kSerialParityId, &r.parity);
        TakeChoice(dialog, kSerialFlowId, &r.flow_control);
    }
    const HWND combo = GetDlgItem(dialog, kSerialProtocolId);
    const int chosen = Current(dialog, kSerialProtocolId);
    // Maps the chosen text back to a protocol id, ignoring case. The loop doesn't stop at a match,
    // so of two entries with the same name the later one wins.
    if (chosen >= 0) {
        const std::string name = ItemText(combo, chosen);
        const int n = std::min<int>(s.protocols.count, SIM_PTZ_PROTOCOL_MAX);
        for (int i = 0; i < n; ++i) {
            const ptz_protocol_entry& e = s.protocols.entries[i];
            const std::string entry(e.name, strnlen(e.name, SIM_PTZ_PROTOCOL_NAME_SIZE));
            if (!entry.empty() && strcasecmp(entry.c_str(), name.c_str()) == 0)
                r.protocol = static_cast<uint16_t>(e.id);
        }
    }
    char text[kTextMax + 1] = {};
    GetWindowText(GetDlgItem(dialog, kSerialAddressId), text, sizeof text);
    // Empty text parses as 0 and passes only if the protocol's range starts at 0.
    const long address = std::strtol(text, nullptr, 10);
    int lo = 0, hi = 0;
    Range(s, &lo, &hi);
    // The protocol and line fields have already been stored at this point; on a bad address only
    // the address keeps its old value. The protocol change handler depends on this to show the new
    // range.
    if (address < lo || address > hi) {
        // The numbers are swapped for right-to-left languages: 1 and 255 are passed as 255, 1.
        const int numbers[2] = {RightToLeft() ? hi : lo, RightToLeft() ? lo : hi};
        char message[kRangeTextMax];
        format_caption_numbers(message, sizeof message, find_caption(kPtzsetSection, "exceed"),
                               numbers, 2);
        show_msg_box_text(dialog, message, kMsgBoxInfo);
        SetFocusChild(GetDlgItem(dialog, kSerialAddressId));
        return -2;
    }
    // The narrowing loses nothing, as the accepted value is at most 255.
    r.address = static_cast<uint16_t>(address);
    return 0;
}

// OK: the channel shown and every channel copied to are written; a channel
// whose protocol changed loses its PTZ data once its write went through,
// whether or not the writes of other channels failed.
int Save(HWND dialog) {
    serial_state& s = State(dialog);
    if (const int r = Collect(dialog); r != 0) return r;
    const camera_page_device& device = camera_pages_device();
    get_display_context(CurrentDisplayIndex);
    int failure = 0;
    ptz_serial_config stored{};
    // The old record must be read before the write, which replaces the protocol it is compared
    // with.
    device.read_serial(s.channel, &stored);
    if (const int code = device.write_serial(s.channel, &s.working); code != 0) {
        failure = code;
    } else if (stored.protocol != s.working.protocol) {
        ptzset_clear_channel_data(s.channel);
    }
    big_bit copied{};
    big_bit_zero(&copied);
    std::vector<int> cleared;
    // Tries every pending channel even after a failure and keeps the first error code for the
    // message. The shown channel is skipped because it was written above from the working record,
    // which may be newer than its slot.
    for (int c = 1; c <= kChannels; ++c) {
        copy_slot& slot = s.slots[c - 1];
        if (c == s.channel || !slot.changed) continue;
        big_bit_set(&copied, static_cast<uint32_t>(c - 1));
        ptz_serial_config before{};
        device.read_serial(c, &before);
        if (const int code = device.write_serial(c, &slot.record); code != 0) {
            if (failure == 0) failure = code;
            continue;
        }
        // Clearing the mark on success means that another OK after a partial failure writes only
        // the copies that failed, plus the shown channel again.
        slot.changed = false;
        if (before.protocol != slot.record.protocol) cleared.push_back(c);
    }
    // The dialog stays open on failure, so the channels already written with a new protocol lose
    // their data now; a later OK would find their protocols equal and not clear them.
    if (failure != 0) {
        for (int c : cleared)
            ptzset_clear_channel_data(c);
        show_code_msg_box(dialog, "commons", "savefailed_code", failure);
        return failure;
    }
    big_bit ipSet{};
    device.read_ptz_ip_channels(&ipSet);
    // Reached only when every write succeeded, so the copied bits are channels really written.
    // When they cover the recorder, one call for channel 0 replaces the separate ones.
    if (ptzset_serial_covers_all(copied, s.channel, Analog(), IpCount(), ipSet)) {
        ptzset_clear_channel_data(0);
    } else {
        for (int c : cleared)
            ptzset_clear_channel_data(c);
    }
    s.slots.fill(copy_slot{});
    return 0;
}

// Parks the settings for the chosen channels without writing them. An empty choice or an address
// out of range ends it before any slot is touched.
void Copy(HWND dialog) {
    serial_state& s = State(dialog);
    const HWND frame = cameramenu_state.frame;
    big_bit chosen{};
    big_bit_zero(&chosen);
    // The camera menu's frame is disabled while the channel chooser is up and enabled again before
    // the early returns, so that no path leaves it dead.
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    area_event().copy_to_channels(dialog, s.channel, kCopyMode, &chosen);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    if (big_bit_empty(&chosen)) return;
    if (Collect(dialog) != 0) return;
    if (s.channel >= 1 && s.channel <= kChannels)
        s.slots[s.channel - 1] = copy_slot{s.working, true};
    // Capped at 96 so that the index stays inside the slots even if the recorder numbers more
    // channels.
    for (int c = 1; c <= std::min(Analog() + IpCount(), kChannels); ++c)
        if (big_bit_check(&chosen, static_cast<uint32_t>(c - 1)))
            s.slots[c - 1] = copy_slot{s.working, true};
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background};

LRESULT Proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG: {
            serial_state& s = State(dialog);
            // The controls come first, then the record and protocols, then the lists and last the
            // selections; each step uses what the one before it made.
            create_rows(dialog, kTable);
            get_display_context(CurrentDisplayIndex);
            camera_pages_device().read_serial(s.channel, &s.working);
            camera_pages_device().read_protocols(&s.protocols);
            s.slots.fill(copy_slot{});
            FillLists(dialog, s);
            Load(dialog);
            if (IsWindow(GetDlgItem(dialog, DIALOG_ID_CANCEL)))
                SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
            break;
        }
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            if (id == DIALOG_ID_OK) {
                // A nonzero result, from a bad address or a failed write, keeps the dialog open
                // with its edits and pending copies.
                if (Save(dialog) == 0) SendNotifyMessage(dialog, WMSG_CLOSE, 0, DIALOG_ID_OK);
                return 0;
            }
            if (id == DIALOG_ID_CANCEL) {
                SendNotifyMessage(dialog, WMSG_CLOSE, 0, DIALOG_ID_CANCEL);
                return 0;
            }
            if (id == kSerialProtocolId && code == COMBO_NOTE_CHANGED) {
                // Called for its effect on the working protocol, so the result is ignored. If the
                // old address doesn't fit the new protocol, the user gets the message at once, and
                // the range text is still refreshed.
                Collect(dialog);
                ShowRange(dialog);
                return 0;
            }
            if (id == kPageCopyId) {
                Copy(dialog);
                return 0;
            }
            break;
        }
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // namespace

// The state is created anew for each call, so copies left pending by a cancelled dialog don't
// carry over to the next opening.
int ptzset_serial_create(HWND parent, int channel) {
    serial_state state;
    state.channel = channel;
    const modal_dialog dialog{kPtzsetSection, "win_ptzset_serial", Proc};
    return run_modal_dialog(dialog, parent, state);
}

// A return of -1 selects the built-in rates; otherwise entries whose id is -1 are passed over and
// the rest keep their order. The length is bounded because a text may fill its field without a
// null.
std::vector<std::string> ptzset_serial_rates() {
    std::vector<std::string> rates;
    mode_list_entry list[SIM_MODE_LIST_ENTRIES];
    get_display_context(CurrentDisplayIndex);
    if (camera_pages_device().read_baud_rates(list, kPtzPortKind) == -1) {
        rates.assign(std::begin(kFallbackRates), std::end(kFallbackRates));
        return rates;
    }
    for (const mode_list_entry& e : list)
        if (e.id != -1) rates.emplace_back(e.text, strnlen(e.text, SIM_MODE_TEXT_SIZE));
    return rates;
}

// Puts the limits into the "addrrange" caption, larger number first for right-to-left languages.
std::string ptzset_serial_range_text(int lowest, int highest, bool right_to_left) {
    const int numbers[2] = {right_to_left ? highest : lowest, right_to_left ? lowest : highest};
    char text[kRangeTextMax];
    format_caption_numbers(text, sizeof text, find_caption(kPtzsetSection, "addrrange"), numbers,
                           2);
    return text;
}

// Whether the save reached every channel that counts: all analog ones, but only those IP ones in
// ip_set. The shown channel counts as covered. With 4 analog and 2 IP channels, channel 1 shown
// and only bit 4 in ip_set, channels 2 to 5 must be copied (bits 1 to 4), while channel 6 is
// ignored.
bool ptzset_serial_covers_all(const big_bit& copied, int current, int analog, int ip,
                              const big_bit& ip_set) {
    for (int c = 1; c <= analog; ++c)
        if (c != current && !big_bit_check(&copied, static_cast<uint32_t>(c - 1))) return false;
    for (int n = 1; n <= ip; ++n) {
        const int c = analog + n;
        if (c == current || !big_bit_check(&ip_set, static_cast<uint32_t>(c - 1))) continue;
        if (!big_bit_check(&copied, static_cast<uint32_t>(c - 1))) return false;
    }
    return true;
}
