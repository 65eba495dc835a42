// Channel names (A1 / D1 and the long captions), the channel combo boxes of
// the pages, which settings kinds a channel supports, the Copy button of a
// channel page, and a channel set written as runs (A1~A3 D2) or name by name.
//
// Channels are numbered from 1: the analog channels 1..A first, then the IP
// channels A+1..A+I; IP channel k is channel A+k.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/big_bit.h"
#include "ov/types.h"

// A channel number is accepted up to the IP channel count plus this much:
// the recorder numbers its IP channels from kIpChannelOffset + 1 on too.
constexpr int kIpChannelOffset = 64;

// Settings kinds with their own channel rules (the camera-menu item index).
constexpr int kChannelKindManagement = 0;
constexpr int kChannelKindAllChannels = 11;
// Pages without a settings kind.
constexpr int kChannelKindNone = -1;
// Every other kind works on the channels up to this one only.
constexpr int kChannelKindLimit = 16;
// Channel numbers up to I + this are in range.
constexpr int kChannelRangeSlack = 64;
// The item texts of the channel combo boxes, in characters.
constexpr int kChannelItemTextMax = 127;
// The short-name buffer every caller provides, in bytes.
constexpr int kChannelShortNameSize = 16;
// Control ids the routines work on.
constexpr intptr_t kRecordChannelComboId = 18705;
constexpr intptr_t kCopyButtonId = 4100;
// The bytes one run of format_channel_ranges takes at most ("D256~D256 " and its end).
constexpr size_t kChannelRunTextSize = 12;

// Where the active IP channel set comes from: the middleware, or a test's own.
using ip_channel_set_source = int (*)(big_bit* out);
void set_ip_channel_set_source(ip_channel_set_source source);
// The channels on which the current display's user holds a right (the
// user-right bit, 0x1 local PTZ control); the application core gives the
// source at start-up (no channels until then).
using channel_rights_source = void (*)(int right, big_bit* out);
void set_channel_rights_source(channel_rights_source source);
void get_display_user_channel_rights(int right, big_bit* out);
// The active IP channels (bit k: IP channel k+1); empty when the source fails.
big_bit active_ip_channels();

extern "C" {
// The long name: ("rightmenu", "chan_analog") / ("rightmenu", "chan_ipc") and
// the analog or IP number, else "Camera %d" / "IPCamera %d"; cut to size.
// 0, or -1 for a null text, a size <= 0 or a channel < 1.
int format_channel_name(int channel, char* text, int size);
// "A%d" or "D%d" with the IP number into a buffer of kChannelShortNameSize
// bytes; 0, or -1 for a null text or a channel < 1.
int format_channel_short_name(int channel, char* text);

// Each empties the combo box, then adds "[A1] Camera 1" items whose values are
// the channel numbers; the answer is the channel to select first, or -1.
int fill_channel_combo(HWND parent, intptr_t id, int kind);
// Only channels on which the display's user may steer PTZ locally.
int fill_channel_combo_by_right(HWND parent, intptr_t id);
// The record page's combo box (kRecordChannelComboId): every channel up to 16.
int fill_record_channel_combo(HWND parent);

// 1 when the channel is in range and the kind may work on it, else 0.
int is_channel_supported(int channel, int kind);
// 1 when the page may switch from old_channel to new_channel; otherwise 0,
// after ("commons", "chan_not_sup") and reselecting the old channel when only
// the kind stood in the way.
int check_channel_supported(HWND parent, intptr_t id, int new_channel, int old_channel, int kind);
// Enables (with analog channels) or shows (without) the Copy button for the channels up to 16.
void update_copy_button(HWND parent, int channel);

// The set as runs, analog first: "A1~A3 D2 " (each run followed by a blank).
// 0; -1 for a null text or when the runs do not fit in size bytes (the text
// then holds the runs that fit). kChannelRunTextSize per run always fits.
int format_channel_ranges(char* text, size_t size, big_bit set);
// Every channel of set as "A1 A3 D2 " (analog, then IP numbered from 1),
// cut to size - 1 characters (inside a name too) and terminated; the text
// of ("logdetail", "none") (empty without it) when no channel is in the set.
// 0, or -1 for a null text or size 0.
int format_channel_set(char* text, size_t size, big_bit set);
// The same as a sentence names the channels: "A1 A3 D2", no blank after the
// last name. Results as format_channel_set's.
int format_channel_list(char* text, size_t size, big_bit set);
}
