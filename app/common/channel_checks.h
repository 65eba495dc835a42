// Channel check-box groups: an all-analog box, A1.. boxes, an all-IP box and
// D1.. boxes inside a scrolled window, kept consistent and read and written
// as channel sets. Ids are relative to the group's id base.
#pragma once

#include <cstdint>

#include "base/big_bit.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/types.h"
#include "ov/window.h"

constexpr intptr_t kCheckGroupAllAnalogId = 4176;
constexpr intptr_t kCheckGroupAllIpId = 4177;
constexpr intptr_t kCheckGroupWindowId = 4178;
constexpr intptr_t kCheckGroupFirstAnalogId = 4192;
constexpr intptr_t kCheckGroupFirstIpId = 4224;
constexpr int kCheckGroupMaxAnalog = 32;
constexpr int kCheckGroupMaxIp = 64;
// The id base of the second group of the search page.
constexpr intptr_t kCheckGroupSecondBase = 4096;

// Filter kinds of create_channel_check_list: which channels get a box.
constexpr int kCheckFilterAll = 0;
constexpr int kCheckFilterRightsActive = 1;   // analog: rights; IP: active and rights
constexpr int kCheckFilterRightsAllIp = 2;    // analog: rights; IP: all
constexpr int kCheckFilterAllActiveIp = 3;    // analog: all; IP: active and rights
constexpr int kCheckFilterVideoDiagnosis = 4; // no channel of this model
constexpr int kCheckFilterAnalogRights = 5;   // analog: rights; IP: none
// The least height of a group, and the space below its last row.
constexpr int kCheckGroupMinHeight = 72;
constexpr int kCheckGroupBottomSpace = 22;
// The space below the last row inside the scrolled content.
constexpr int kCheckGroupContentSpace = 10;
constexpr DWORD kCheckGroupStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER | SCROLLWND_STYLE_FOCUS;
constexpr DWORD kCheckGroupScrollStyle = kCheckGroupStyle | WSTYLE_VSCROLL;
constexpr DWORD kCheckAllBoxStyle = 0x4000u;
// The manual kinds of set_channel_checks_from_status.
constexpr int kManualSnapshot = 0;
constexpr int kManualRecord = 1;
// The per-device mask arrays of the alarm check lists hold one entry per IP
// channel position a channel set can name.
constexpr int kAlarmDeviceMax = 256;
// The local alarm ports a two-word local mask can name.
constexpr int kAlarmLocalMax = 64;

// Where the manual-operation answers come from: the middleware, or a test's
// own. A null member (or a null table) leaves that answer to the middleware.
struct manual_status_sources {
    int (*channel_set)(int kind, big_bit* out);
    int (*status)(int kind, int channel, void* record); // SIM_MANUAL_STATUS_SIZE bytes
};
void set_manual_status_sources(const manual_status_sources* sources);
// Where an IP camera's alarm input and output counts come from; null: the middleware.
using alarm_port_count_source = int (*)(int position, uint8_t* inputs, uint8_t* outputs);
void set_alarm_port_count_source(alarm_port_count_source source);

extern "C" {
// Builds a group in parent from the section's layout: the scrolled window at
// the rectangle key, the all-boxes at theirs (a null key leaves that part
// out), the channel boxes in rows of columns cells from the channel-cell key.
// The y below the group; the rectangle's y when no box was made (the window
// is then hidden); -1 without section, cell key or columns.
int create_channel_check_list(HWND parent, const char* section, const char* rect_key,
                              const char* all_analog_key, const char* all_ip_key,
                              const char* cell_key, DWORD style, DWORD ex_style, int right,
                              int columns, int filter, intptr_t base);
// The container procedure of a group's scrolled window.
LRESULT channel_list_container_proc(HWND container, int message, WPARAM wParam, LPARAM lParam);
// Gives every box of the group, the all-boxes included, that check state.
void set_all_channel_checks(HWND parent, int state, intptr_t base);
// A click on an all-box: every box of its kind takes the all-box's state.
void on_channel_all_check(HWND parent, WPARAM wParam, LPARAM lParam, intptr_t base);
// A click on a channel box: clearing it clears the all-box of its kind.
void on_channel_check(HWND parent, WPARAM wParam, LPARAM lParam, intptr_t base);
// The box of channel (analog channels first, then IP channels) in the
// group; HWND_INVALID where it has none.
HWND channel_check_box(HWND parent, int channel, intptr_t base);
// Disables the box of channel in the group, where it has one.
void disable_channel_check(HWND parent, int channel, intptr_t base);
// The checked channels as bits (analog i at i, IP k at A + k); out.
big_bit* get_channel_check_set(HWND parent, intptr_t base, big_bit* out);
// Checks the boxes of the group of base 0 from the set; 0, or -1 without the group.
int set_channel_check_set(HWND parent, big_bit set);
// Group of base 0: only the boxes of channels up to 16 stay enabled; an
// all-box is enabled while a box of its kind is.
void enable_first16_channel_checks(HWND parent);
// Group of base 0: the boxes of the channels under manual record (kind 1) or
// snapshot (kind 0) checked where the channel records manually, else given
// the third state; IP boxes only for active channels up to 16.
void set_channel_checks_from_status(HWND parent, int kind);
// Group of the second base: shows (show non-zero) or hides the boxes first..last,
// then extra; extra is hidden when first is above last.
void show_channel_check_range(HWND parent, intptr_t extra, intptr_t first, intptr_t last, int show);
// Group of the second base: the all-IP box and the IP boxes move down by
// offset pixels (up when negative).
void move_channel_check_rows(HWND parent, int offset);
// Group of the second base: clears or disables one box.
void uncheck_group_item(HWND parent, intptr_t id);
void disable_group_item(HWND parent, intptr_t id);

// Check-list views of alarm ports: the local ports' rows (as many as the
// capability record has) followed by each active IP camera's. A checked local
// row r sets bit r of local (two words); a checked row of the camera at IP
// position b sets bit b of devices and its port's bit in masks[b], of
// kAlarmDeviceMax entries. Every output is cleared first; nothing is done
// when one is null.
// Empties an alarm-input list and toggles its header box: this recorder has
// no local alarm input and no IP camera whose inputs it would list.
void sidebar_reset_device_list(HWND list);
void get_checked_alarm_inputs(HWND list, uint32_t* local, big_bit* devices, uint32_t* masks);
void get_checked_alarm_outputs(HWND list, uint32_t* local, big_bit* devices, uint8_t* masks);
// The stored values (below 256) of the checked rows among the first A + I; out.
big_bit* get_checked_channel_set(HWND list, big_bit* out);
}
