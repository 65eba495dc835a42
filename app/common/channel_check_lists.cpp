// Check-list views read as port masks and channel sets: the alarm input and
// output lists (local ports, then each active IP camera's) and channel lists.
#include <cstring>

#include "app/common/channel_checks.h"
#include "app/common/channel_names.h"
#include "ov/ctrl/listview.h"
#include "ov/message.h"
#include "sim/device.h"

namespace {

alarm_port_count_source g_ports = sim_get_ipc_alarm_port_count;

// Reads the rows of a list in order; rows past the end count as clear.
class RowReader {
  public:
    explicit RowReader(HWND list)
        : list_(list),
          count_(list && list != HWND_INVALID
                     ? static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0))
                     : 0) {}
    bool NextChecked() {
        const int row = next_++;
        return row < count_ &&
               SendMessage(list_, LISTVIEW_GET_CHECK, static_cast<WPARAM>(row), 0) == 1;
    }

  private:
    HWND list_;
    int count_;
    int next_ = 0;
};

// The local rows set bits of local (two words); each active IP camera's rows
// set its bit in devices and its port's bit in masks[position] (ports past
// the mask's width only mark the camera).
template <typename Mask>
void ReadAlarmList(HWND list, int localCount, bool inputs, uint32_t* local, big_bit* devices,
                   Mask* masks) {
    if (!local || !devices || !masks) return;
    local[0] = local[1] = 0;
    big_bit_zero(devices);
    memset(masks, 0, sizeof(Mask) * kAlarmDeviceMax);
    RowReader rows(list);
    for (int r = 0; r < localCount; ++r)
        if (rows.NextChecked() && r < kAlarmLocalMax) local[r / 32] |= 1u << (r % 32);
    const big_bit active = active_ip_channels();
    const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
    constexpr int kMaskBits = static_cast<int>(sizeof(Mask) * 8);
    for (int b = 0; b < ip && b < kAlarmDeviceMax; ++b) {
        if (!big_bit_check(&active, static_cast<uint32_t>(b))) continue;
        uint8_t in = 0, out = 0;
        if (g_ports(b, &in, &out) != 0) continue;
        const int ports = inputs ? in : out;
        for (int j = 0; j < ports; ++j) {
            if (!rows.NextChecked()) continue;
            big_bit_set(devices, static_cast<uint32_t>(b));
            if (j < kMaskBits) masks[b] = static_cast<Mask>(masks[b] | (Mask{1} << j));
        }
    }
}

int LocalCount(bool inputs) {
    if (!g_dev_ability) return 0;
    return inputs ? g_dev_ability->alarm_inputs : g_dev_ability->alarm_outputs;
}

} // namespace

void set_alarm_port_count_source(alarm_port_count_source source) {
    g_ports = source ? source : sim_get_ipc_alarm_port_count;
}

extern "C" {

void sidebar_reset_device_list(HWND list) {
    if (!list || list == HWND_INVALID) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    SendMessage(list, LISTVIEW_TOGGLE_HEADER_CHECK, 0, 0);
}

void get_checked_alarm_inputs(HWND list, uint32_t* local, big_bit* devices, uint32_t* masks) {
    ReadAlarmList(list, LocalCount(true), true, local, devices, masks);
}

void get_checked_alarm_outputs(HWND list, uint32_t* local, big_bit* devices, uint8_t* masks) {
    ReadAlarmList(list, LocalCount(false), false, local, devices, masks);
}

big_bit* get_checked_channel_set(HWND list, big_bit* out) {
    if (!out) return out;
    big_bit_zero(out);
    if (!list || list == HWND_INVALID || !g_dev_ability) return out;
    const int rows = g_dev_ability->analog_channels + g_dev_ability->ip_channels;
    for (int r = 0; r < rows; ++r) {
        if (SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(r), 0) != 1) continue;
        const LRESULT value = SendMessage(list, LISTVIEW_GET_ITEM_VALUE, static_cast<WPARAM>(r), 0);
        if (value >= 0 && value < 256) big_bit_set(out, static_cast<uint32_t>(value));
    }
    return out;
}

} // extern "C"
