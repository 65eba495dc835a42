// Channel check-box groups: all-box rules and channel sets.
#include "app/common/channel_checks.h"

#include <initializer_list>

#include "ov/ctrl/button.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/dev_ability.h"

namespace {

int AnalogChannels() {
    return g_dev_ability ? g_dev_ability->analog_channels : 0;
}

HWND Group(HWND parent, intptr_t base) {
    const HWND group = GetDlgItem(parent, base + kCheckGroupWindowId);
    return group && group != HWND_INVALID ? group : HWND_INVALID;
}

HWND Box(HWND group, intptr_t id) {
    const HWND box = static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
    return box && box != HWND_INVALID ? box : HWND_INVALID;
}

int CheckOf(HWND group, intptr_t id) {
    const HWND box = Box(group, id);
    return box == HWND_INVALID ? -1 : static_cast<int>(SendMessage(box, BUTTON_GET_CHECK, 0, 0));
}

void SetCheck(HWND group, intptr_t id, int state) {
    const HWND box = Box(group, id);
    if (box != HWND_INVALID) SendMessage(box, BUTTON_SET_CHECK, state, 0);
}

struct Kind {
    intptr_t all;
    intptr_t first;
    int count;
};

constexpr Kind kAnalog{kCheckGroupAllAnalogId, kCheckGroupFirstAnalogId, kCheckGroupMaxAnalog};
constexpr Kind kIp{kCheckGroupAllIpId, kCheckGroupFirstIpId, kCheckGroupMaxIp};

void SetKind(HWND group, intptr_t base, const Kind& kind, int state) {
    for (int i = 0; i < kind.count; ++i)
        SetCheck(group, base + kind.first + i, state);
}

// Notification code 0 (clicked) only; the control id, or -1.
intptr_t ClickedId(WPARAM wParam) {
    return ((wParam >> 16) & 0xFFFF) == BUTTON_NOTE_CLICKED ? static_cast<intptr_t>(wParam & 0xFFFF)
                                                            : -1;
}

// Checks each box of the kind from the set (bit offset + i) and the all-box
// when every box of the kind that exists was checked.
void SetKindFromSet(HWND group, const Kind& kind, const big_bit& set, uint32_t offset) {
    bool all = true;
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

} // namespace

extern "C" {

LRESULT channel_list_container_proc(HWND container, int message, WPARAM wParam, LPARAM lParam) {
    return DefaultContainerProc(container, message, wParam, lParam);
}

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
    for (const Kind& kind : {kAnalog, kIp})
        if (id == base + kind.all) SetKind(group, base, kind, CheckOf(group, id));
}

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
    SetKindFromSet(group, kIp, set, static_cast<uint32_t>(AnalogChannels()));
    return 0;
}

} // extern "C"
