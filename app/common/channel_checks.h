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

extern "C" {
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
