// Channel check-box groups: an all-analog box, A1.. boxes, an all-IP box and
// D1.. boxes inside a scrolled window, kept consistent and read and written
// as channel sets. Ids are relative to the group's id base.
#pragma once

#include <cstdint>

#include "base/big_bit.h"
#include "ov/types.h"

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
constexpr DWORD kCheckGroupStyle = 0x48408000u;
constexpr DWORD kCheckGroupScrollStyle = 0x48488000u;
constexpr DWORD kCheckAllBoxStyle = 0x4000u;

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
// The checked channels as bits (analog i at i, IP k at A + k); out.
big_bit* get_channel_check_set(HWND parent, intptr_t base, big_bit* out);
// Checks the boxes of the group of base 0 from the set; 0, or -1 without the group.
int set_channel_check_set(HWND parent, big_bit set);
}
