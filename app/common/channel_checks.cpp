// Channel check-box groups: all-box rules and channel sets.
#include "app/common/channel_checks.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "app/common/channel_names.h"
#include "app/common/layout.h"
#include "ov/ctrl/button.h"
#include "base/display_model.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// A null member makes the matching lookup fall back to the simulator's function, so the zeroed
// start value is a working default.
manual_status_sources g_manual{};

int AnalogChannels() {
    return g_dev_ability ? g_dev_ability->analog_channels : 0;
}

int IpChannels() {
    return g_dev_ability ? g_dev_ability->ip_channels : 0;
}

// The channels of each kind that get a box, at most as many as there are ids.
struct Qualifying {
    std::vector<int> analog; // analog indexes i (channel i+1)
    std::vector<int> ip;     // IP indexes k (channel A+k+1)
};

// Selects channels by filter, in ascending order, which create_channel_check_list then lays out
// without gaps. The video diagnosis filter selects nothing, and the analog rights filter no IP
// channel. The flags withAnalog and withIp drop a whole kind.
Qualifying QualifyingChannels(int filter, int right, bool withAnalog, bool withIp) {
    big_bit rights;
    big_bit_zero(&rights);
    // The set stays zero for the filter that takes all channels; the tests below do not exclude
    // anything by rights in that case.
    if (filter != kCheckFilterAll) get_display_user_channel_rights(right, &rights);
    const big_bit active = active_ip_channels();
    const int analog = AnalogChannels();
    auto has = [](const big_bit& set, int bit) {
        return big_bit_check(&set, static_cast<uint32_t>(bit)) != 0;
    };
    Qualifying q;
    const bool analogByRights = filter == kCheckFilterRightsActive ||
                                filter == kCheckFilterRightsAllIp ||
                                filter == kCheckFilterAnalogRights;
    for (int i = 0; withAnalog && i < std::min(analog, kCheckGroupMaxAnalog); ++i) {
        if (filter == kCheckFilterVideoDiagnosis) break;
        if (analogByRights && !has(rights, i)) continue;
        q.analog.push_back(i);
    }
    for (int k = 0; withIp && k < std::min(IpChannels(), kCheckGroupMaxIp); ++k) {
        if (filter == kCheckFilterVideoDiagnosis || filter == kCheckFilterAnalogRights) break;
        // The two sets number IP channels differently: active counts from the first IP channel,
        // rights from the first analog one. With 16 analog channels, IP index 3 is bit 3 in active
        // and bit 19 in rights.
        const bool activeAndRights = has(active, k) && has(rights, analog + k);
        if ((filter == kCheckFilterRightsActive || filter == kCheckFilterAllActiveIp) &&
            !activeAndRights)
            continue;
        q.ip.push_back(k);
    }
    return q;
}

void AddBox(HWND group, const char* caption, DWORD style, DWORD exStyle, intptr_t id, int x, int y,
            int w, int h) {
    const ControlTemplate t{BUTTON_CLASS_NAME, style, x, y, w, h, id, caption, 0, exStyle};
    SendMessage(group, SCROLLWND_ADD_CONTROLS, 1, reinterpret_cast<LPARAM>(&t));
}

// Turns a null result into HWND_INVALID, so callers have one value to test for a missing group.
HWND Group(HWND parent, intptr_t base) {
    const HWND group = GetDlgItem(parent, base + kCheckGroupWindowId);
    return group && group != HWND_INVALID ? group : HWND_INVALID;
}

// The boxes are reached by asking the scroll window for the control, and a missing one comes back
// as HWND_INVALID. The loops over whole id ranges depend on this, as only qualifying channels have
// boxes.
HWND Box(HWND group, intptr_t id) {
    const HWND box = static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
    return box && box != HWND_INVALID ? box : HWND_INVALID;
}

// Returns -1 for a box that does not exist, otherwise the state the button reports.
int CheckOf(HWND group, intptr_t id) {
    const HWND box = Box(group, id);
    return box == HWND_INVALID ? -1 : static_cast<int>(SendMessage(box, BUTTON_GET_CHECK, 0, 0));
}

void SetCheck(HWND group, intptr_t id, int state) {
    const HWND box = Box(group, id);
    if (box != HWND_INVALID) SendMessage(box, BUTTON_SET_CHECK, state, 0);
}

// The id layout of one kind of box, relative to the group's base: the all-box, the first channel
// box, and how many consecutive ids the channel boxes may use. count is the id range, not the
// number of boxes present.
struct Kind {
    intptr_t all;
    intptr_t first;
    int count;
};

constexpr Kind kAnalog{kCheckGroupAllAnalogId, kCheckGroupFirstAnalogId, kCheckGroupMaxAnalog};
constexpr Kind kIp{kCheckGroupAllIpId, kCheckGroupFirstIpId, kCheckGroupMaxIp};

// Walks the full id range; SetCheck passes over ids without a box.
void SetKind(HWND group, intptr_t base, const Kind& kind, int state) {
    for (int i = 0; i < kind.count; ++i)
        SetCheck(group, base + kind.first + i, state);
}

// Notification code 0 (clicked) only; the control id, or -1.
intptr_t ClickedId(WPARAM wParam) {
    // Control ids are not negative here, so the handlers can reject other notifications by testing
    // for a negative id.
    return HIWORD(wParam) == BUTTON_NOTE_CLICKED ? static_cast<intptr_t>(LOWORD(wParam)) : -1;
}

// Checks each box of the kind from the set (bit offset + i) and the all-box
// when every box of the kind that exists was checked.
void SetKindFromSet(HWND group, const Kind& kind, const big_bit& set, uint32_t offset) {
    bool all = true;
    // Without this flag a kind that has no boxes would count as fully checked, because all starts
    // out true.
    bool any = false;
    for (int i = 0; i < kind.count; ++i) {
        const intptr_t id = kind.first + i;
        if (Box(group, id) == HWND_INVALID) continue;
        any = true;
        const bool on = big_bit_check(&set, offset + static_cast<uint32_t>(i)) != 0;
        SetCheck(group, id, on ? BUTTON_CHECKED : BUTTON_UNCHECKED);
        all = all && on;
    }
    SetCheck(group, kind.all, any && all ? BUTTON_CHECKED : BUTTON_UNCHECKED);
}

void EnableBox(HWND group, intptr_t id, bool enable) {
    const HWND box = Box(group, id);
    if (box != HWND_INVALID) EnableWindow(box, enable ? TRUE : FALSE);
}

// The channel number of box i of a kind.
int ChannelOf(const Kind& kind, int i) {
    // Numbers are 1-based, with IP channels following the analog ones: with 16 analog channels,
    // box 2 of the analog kind is channel 3 and box 2 of the IP kind is channel 19.
    return kind.all == kCheckGroupAllAnalogId ? i + 1 : AnalogChannels() + i + 1;
}

// A failed query gives the empty set, so the caller treats no channel as being under manual
// operation.
big_bit ManualChannels(int kind) {
    big_bit set;
    auto source = g_manual.channel_set ? g_manual.channel_set : sim_get_manual_channel_set;
    if (source(kind, &set) != 0) big_bit_zero(&set);
    return set;
}

bool RecordsManually(int kind, int channel) {
    uint8_t record[SIM_MANUAL_STATUS_SIZE] = {};
    auto source = g_manual.status ? g_manual.status : sim_get_manual_status;
    // A status that cannot be read counts as another kind of recording.
    return source(kind, channel, record) == 0 &&
           record[SIM_MANUAL_STATUS_TYPE_BYTE] == SIM_RECORD_TYPE_MANUAL;
}

// Gives the boxes of a kind that pass `eligible` their manual state (checked
// when the channel records manually, else the third state) where the channel
// is under manual operation, and disables the others. The all-box is disabled
// without an eligible box; otherwise enabled, and set when every eligible
// channel is under manual operation.
template <typename Eligible>
void SetKindFromStatus(HWND group, const Kind& kind, int manualKind, Eligible eligible) {
    // The set is fetched once for the whole kind, while the record type is queried per channel,
    // and only for channels found in this set.
    const big_bit manual = ManualChannels(manualKind);
    bool anyBox = false, everyInSet = true, anyManual = false;
    for (int i = 0; i < kind.count; ++i) {
        const intptr_t id = kind.first + i;
        if (Box(group, id) == HWND_INVALID) continue;
        if (!eligible(i)) {
            EnableBox(group, id, false);
            continue;
        }
        anyBox = true;
        EnableBox(group, id, true);
        const int channel = ChannelOf(kind, i);
        // The set is indexed by channel number less one. A channel outside it keeps the check
        // state its box already had; it is enabled but not unchecked.
        if (!big_bit_check(&manual, static_cast<uint32_t>(channel - 1))) {
            everyInSet = false;
            continue;
        }
        const bool recording = RecordsManually(manualKind, channel);
        anyManual = anyManual || recording;
        SetCheck(group, id, recording ? BUTTON_CHECKED : BUTTON_INDETERMINATE);
    }
    EnableBox(group, kind.all, anyBox);
    // When some eligible channel is not under manual operation, the all-box keeps its earlier
    // state. When all are, a single manually recording channel is enough to show it checked.
    if (anyBox && everyInSet)
        SetCheck(group, kind.all, anyManual ? BUTTON_CHECKED : BUTTON_INDETERMINATE);
}

// The group of the second base, or HWND_INVALID.
HWND SecondGroup(HWND parent) {
    return Group(parent, kCheckGroupSecondBase);
}

} // namespace

// The struct is copied, so the caller's need not outlive the call. Null restores the simulator's
// functions.
void set_manual_status_sources(const manual_status_sources* sources) {
    g_manual = sources ? *sources : manual_status_sources{};
}

extern "C" {

// Builds the group in three steps: choose the channels, measure the rows to settle height and
// scrolling, then create the window and its boxes. Returns the y coordinate just below the group,
// so a caller can place the next control there, or -1 when a layout record, the columns or the
// window is missing.
int create_channel_check_list(HWND parent, const char* section, const char* rect_key,
                              const char* all_analog_key, const char* all_ip_key,
                              const char* cell_key, DWORD style, DWORD ex_style, int right,
                              int columns, int filter, intptr_t base) {
    if (!section || !cell_key || columns <= 0) return -1;
    const ControlResource* cell = layout_record(section, cell_key);
    const ControlResource* rect = layout_record(section, rect_key);
    if (!cell || !rect) return -1;
    const int x0 = cell->x, y0 = cell->y, w = cell->w, h = cell->h;
    const int height = rect->h;
    // The key pointers act as flags here: a null all-box key leaves out every channel of that
    // kind, not just its all-box.
    const Qualifying q = QualifyingChannels(filter, right, all_analog_key, all_ip_key);
    // Rounds up to whole rows: 17 channels in 8 columns give (17 + 7) / 8 = 3.
    const int analogRows = (static_cast<int>(q.analog.size()) + columns - 1) / columns;
    const int ipRows = (static_cast<int>(q.ip.size()) + columns - 1) / columns;
    // The IP part begins 8 pixels below the last analog row. With y0 = 10, h = 20 and 3 analog
    // rows, y1 is 10 + 40 + 20 + 8 = 78, and the IP boxes start at 78 + 20 + 2 = 100.
    const int y1 = analogRows ? y0 + (analogRows - 1) * h + h + 8 : y0;
    // The IP boxes start a row below the all-IP box, which stands at y1.
    const int ipTop = ipRows && all_ip_key ? y1 + h + 2 : y1;
    // The group overflows when a row reaches the bottom of the rectangle.
    bool overflow = false;
    int lastY = -1;
    auto measure = [&](int rows, int top) {
        for (int r = 0; r < rows && !overflow; ++r) {
            lastY = top + r * h;
            // A height of 0 in the layout means no limit. With height 100 and h = 20, a row at 70
            // overflows, since 70 + 20 + 10 reaches 100, while one at 69 still fits.
            if (height != 0 && lastY + h + 10 >= height) overflow = true;
        }
    };
    measure(analogRows, y0);
    measure(ipRows, ipTop);
    // An overflowing group takes the layout's height and scrolls; otherwise it shrinks or grows to
    // its last row, but not below the minimum height.
    const int groupHeight =
        overflow ? height : std::max(lastY + h + kCheckGroupBottomSpace, kCheckGroupMinHeight);
    const HWND group = CreateWindowEx(
        SCROLLWND_CLASS_NAME, "", overflow ? kCheckGroupScrollStyle : kCheckGroupStyle, ex_style,
        base + kCheckGroupWindowId, rect->x, rect->y, rect->w, groupHeight, parent, 0);
    if (group == HWND_INVALID) return -1;
    SendMessage(group, SCROLLWND_SET_CONTAINER_PROC, 0,
                reinterpret_cast<LPARAM>(channel_list_container_proc));
    char caption[kChannelShortNameSize];
    int lastBoxY = -1;
    if (!q.analog.empty()) {
        const ControlResource* all = layout_record(section, all_analog_key);
        if (all)
            AddBox(group, all->caption, style | kCheckAllBoxStyle, ex_style,
                   base + kCheckGroupAllAnalogId, all->x, all->y, all->w, all->h);
        for (size_t k = 0; k < q.analog.size(); ++k) {
            // The position k sets the place in the grid, the channel index i the caption and id.
            // Indexes 0, 2 and 5 thus sit side by side as A1, A3 and A6, and later lookups by
            // channel still find them.
            const int i = q.analog[k];
            const int col = static_cast<int>(k) % columns, row = static_cast<int>(k) / columns;
            snprintf(caption, sizeof caption, "A%d", i + 1);
            lastBoxY = y0 + row * h;
            AddBox(group, caption, style, ex_style, base + kCheckGroupFirstAnalogId + i,
                   x0 + col * w, lastBoxY, w, h);
        }
    }
    if (!q.ip.empty()) {
        const ControlResource* all = layout_record(section, all_ip_key);
        if (all)
            AddBox(group, all->caption, style | kCheckAllBoxStyle, ex_style,
                   base + kCheckGroupAllIpId, all->x, y1, all->w, all->h);
        for (size_t m = 0; m < q.ip.size(); ++m) {
            // As for the analog boxes, m gives the place and k the identity. Captions count from
            // D1, independent of the number of analog channels.
            const int k = q.ip[m];
            const int col = static_cast<int>(m) % columns, row = static_cast<int>(m) / columns;
            snprintf(caption, sizeof caption, "D%d", k + 1);
            lastBoxY = ipTop + row * h;
            AddBox(group, caption, style, ex_style, base + kCheckGroupFirstIpId + k, x0 + col * w,
                   lastBoxY, w, h);
        }
    }
    // No channel qualified: the empty group is hidden and takes up no height in the returned
    // position. It still exists, so later lookups find a group without boxes.
    if (lastBoxY < 0) {
        ShowWindow(group, SW_HIDE);
        return rect->y;
    }
    // The content ends below the last box created, even when the window was cut to the layout's
    // height; the difference is what can be scrolled.
    SendMessage(group, SCROLLWND_SET_CONTENT_SIZE, rect->w, lastBoxY + h + kCheckGroupContentSpace);
    SendMessage(group, SCROLLWND_SET_CONTENT_POS, 0, 0);
    return rect->y + groupHeight;
}

// Adds nothing to the default handling; it is the procedure create_channel_check_list installs on
// the group.
LRESULT channel_list_container_proc(HWND container, int message, WPARAM wParam, LPARAM lParam) {
    return DefaultContainerProc(container, message, wParam, lParam);
}

// Sets both kinds, all-boxes included, to the same state, whichever boxes exist.
void set_all_channel_checks(HWND parent, int state, intptr_t base) {
    const HWND group = Group(parent, base);
    if (group == HWND_INVALID) return;
    for (const Kind& kind : {kAnalog, kIp}) {
        SetCheck(group, base + kind.all, state);
        SetKind(group, base, kind, state);
    }
}

void on_channel_all_check(HWND parent, WPARAM wParam, LPARAM, intptr_t base) {
    const HWND group = Group(parent, base);
    const intptr_t id = ClickedId(wParam);
    if (group == HWND_INVALID || id < 0) return;
    // The all-box's state is read back after the click and copied to each box of its kind. An id
    // that is not an all-box matches neither kind and changes nothing.
    for (const Kind& kind : {kAnalog, kIp})
        if (id == base + kind.all) SetKind(group, base, kind, CheckOf(group, id));
}

// Keeps the all-box from staying checked once one of its boxes is cleared. Checking a box does not
// set the all-box, even if it was the last one unchecked.
void on_channel_check(HWND parent, WPARAM wParam, LPARAM, intptr_t base) {
    const HWND group = Group(parent, base);
    const intptr_t id = ClickedId(wParam);
    if (group == HWND_INVALID || id < 0) return;
    for (const Kind& kind : {kAnalog, kIp}) {
        const intptr_t first = base + kind.first;
        if (id >= first && id < first + kind.count && CheckOf(group, id) == BUTTON_UNCHECKED)
            SetCheck(group, base + kind.all, BUTTON_UNCHECKED);
    }
}

HWND channel_check_box(HWND parent, int channel, intptr_t base) {
    const HWND group = Group(parent, base);
    const int analog = AnalogChannels();
    if (group == HWND_INVALID || channel <= 0) return HWND_INVALID;
    // Reverses ChannelOf: with 16 analog channels, channel 16 is the last analog box and channel
    // 18 is the IP box at index 1.
    const intptr_t id = channel <= analog ? kCheckGroupFirstAnalogId + channel - 1
                                          : kCheckGroupFirstIpId + channel - analog - 1;
    return Box(group, base + id);
}

void disable_channel_check(HWND parent, int channel, intptr_t base) {
    const HWND box = channel_check_box(parent, channel, base);
    if (box != HWND_INVALID) SendMessage(box, WMSG_ENABLE, 0, 0);
}

// Bits follow the channel number less one, the numbering set_channel_check_set reads. Only a
// checked box counts: the third state and a missing box both leave the bit clear. out is zeroed
// first, so without a group the result is the empty set.
big_bit* get_channel_check_set(HWND parent, intptr_t base, big_bit* out) {
    if (!out) return out;
    big_bit_zero(out);
    const HWND group = Group(parent, base);
    if (group == HWND_INVALID) return out;
    const uint32_t analog = static_cast<uint32_t>(AnalogChannels());
    for (int i = 0; i < kCheckGroupMaxAnalog; ++i)
        if (CheckOf(group, base + kCheckGroupFirstAnalogId + i) == BUTTON_CHECKED)
            big_bit_set(out, static_cast<uint32_t>(i));
    for (int k = 0; k < kCheckGroupMaxIp; ++k)
        if (CheckOf(group, base + kCheckGroupFirstIpId + k) == BUTTON_CHECKED)
            big_bit_set(out, analog + static_cast<uint32_t>(k));
    return out;
}

int set_channel_check_set(HWND parent, big_bit set) {
    const HWND group = Group(parent, 0);
    if (group == HWND_INVALID) return -1;
    SetKindFromSet(group, kAnalog, set, 0);
    // IP bits start after the actual number of analog channels, not after the largest number of
    // analog boxes.
    SetKindFromSet(group, kIp, set, static_cast<uint32_t>(AnalogChannels()));
    return 0;
}

// Changes only whether boxes are enabled, not their check state. An all-box is enabled when at
// least one existing box of its kind has a supported channel.
void enable_first16_channel_checks(HWND parent) {
    const HWND group = Group(parent, 0);
    if (group == HWND_INVALID) return;
    for (const Kind& kind : {kAnalog, kIp}) {
        bool any = false;
        for (int i = 0; i < kind.count; ++i) {
            const intptr_t id = kind.first + i;
            if (Box(group, id) == HWND_INVALID) continue;
            const bool on = is_channel_supported(ChannelOf(kind, i), kChannelKindNone) != 0;
            EnableBox(group, id, on);
            any = any || on;
        }
        EnableBox(group, kind.all, any);
    }
}

void set_channel_checks_from_status(HWND parent, int kind) {
    const HWND group = Group(parent, 0);
    if (group == HWND_INVALID) return;
    // Analog channels are all eligible; an IP channel must be both active and supported, otherwise
    // its box is disabled.
    SetKindFromStatus(group, kAnalog, kind, [](int) { return true; });
    const big_bit active = active_ip_channels();
    SetKindFromStatus(group, kIp, kind, [&](int k) {
        return big_bit_check(&active, static_cast<uint32_t>(k)) != 0 &&
               is_channel_supported(ChannelOf(kIp, k), kChannelKindNone) != 0;
    });
}

// The ids are looked up as passed, so they must already include the second base, unlike in
// move_channel_check_rows, which adds it itself.
void show_channel_check_range(HWND parent, intptr_t extra, intptr_t first, intptr_t last,
                              int show) {
    const HWND group = SecondGroup(parent);
    if (group == HWND_INVALID) return;
    const int command = show ? SW_SHOW : SW_HIDE;
    for (intptr_t id = first; id <= last; ++id) {
        const HWND box = Box(group, id);
        if (box != HWND_INVALID) ShowWindow(box, command);
    }
    const HWND box = Box(group, extra);
    // An empty range (first greater than last) hides the extra box whatever show says, as there
    // are no boxes for it to stand over.
    if (box != HWND_INVALID) ShowWindow(box, first > last ? SW_HIDE : command);
}

// Shifts the all-IP box and the IP boxes by offset pixels, leaving the analog rows where they are.
// The shift is relative to the current position: a second call with 40 moves them 40 further, and
// one with -40 undoes it.
void move_channel_check_rows(HWND parent, int offset) {
    const HWND group = SecondGroup(parent);
    if (group == HWND_INVALID) return;
    int bottom = -1;
    auto move = [&](intptr_t id) {
        const HWND box = Box(group, kCheckGroupSecondBase + id);
        RECT rc{};
        if (box == HWND_INVALID || !GetWindowRect(box, &rc)) return;
        MoveWindow(box, rc.left, rc.top + offset, rc.right - rc.left, rc.bottom - rc.top, TRUE);
        // Tracks the lowest edge after the move; it stays at -1 when no box was moved. With box
        // bottoms at 180 and 200 and an offset of -40, it ends at 160.
        bottom = std::max(bottom, static_cast<int>(rc.bottom) + offset);
    };
    move(kCheckGroupAllIpId);
    for (int k = 0; k < kCheckGroupMaxIp; ++k)
        move(kCheckGroupFirstIpId + k);
    // The content ends below the moved rows as it did when the group was
    // made, so the view neither scrolls into an empty area nor keeps the
    // moved rows above it.
    if (bottom < 0) return;
    // The size message sets width and height together, so the present width is read back to keep
    // it unchanged.
    const auto width = SendMessage(group, SCROLLWND_GET_CONTENT_WIDTH, 0, 0);
    SendMessage(group, SCROLLWND_SET_CONTENT_SIZE, static_cast<WPARAM>(width),
                bottom + kCheckGroupContentSpace);
}

// Works on the second group with the full id, base included. The all-box is not adjusted.
void uncheck_group_item(HWND parent, intptr_t id) {
    const HWND group = SecondGroup(parent);
    if (group != HWND_INVALID) SetCheck(group, id, BUTTON_UNCHECKED);
}

// Takes the full id as well; the box keeps its check state and is only disabled.
void disable_group_item(HWND parent, intptr_t id) {
    const HWND group = SecondGroup(parent);
    if (group != HWND_INVALID) EnableBox(group, id, false);
}

} // extern "C"
