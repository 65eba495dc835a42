/*
 * Holds what the camera pages share around a camera record: the last loaded protocol list, port
 * and text-field helpers, combo-box fillers, the search for a free IP channel and the text of a
 * channel set. fill_protocol_combo is the one place that loads the protocol list; protocol_list
 * and is_protocol_name_used read that copy, so they see no names before the first fill. Channels
 * are numbered from 1 here but stored from bit 0.
 */
#include "app/camera/ipc_record.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/camera/ipc_device.h"
#include "ov/ctrl/combobox.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

const option_entry transfer_mode_options[kTransferModeRows] = {
    {"transfer_prot_auto", kTransferAuto},
    {"transfer_prot_tcp", 6},
    {"transfer_prot_udp", 5},
};

namespace {

transfer_protocol_entry g_protocols[kProtocolListRows]{};

// The channel list stops while no more than this many characters are free.
constexpr int kListReserve = 16;

// Capped at the bits a big_bit holds, so loops up to this count stay inside the set; 0 while the
// device abilities are not there.
int IpChannelCount() {
    if (!g_dev_ability) return 0;
    return g_dev_ability->ip_channels < BIG_BIT_BITS ? g_dev_ability->ip_channels : BIG_BIT_BITS;
}

bool InSet(const big_bit* set, int channel) {
    return big_bit_check(set, static_cast<uint32_t>(channel - 1)) != 0;
}

// Appends as much of "<before>D<channel><after>" (no channel when 0) as fits.
void Append(char* buffer, int size, const char* before, int channel, const char* after) {
    const size_t used = strlen(buffer);
    if (used + 1 >= static_cast<size_t>(size)) return;
    char* end = buffer + used;
    const size_t room = static_cast<size_t>(size) - used;
    if (channel > 0)
        snprintf(end, room, "%sD%d%s", before, channel, after);
    else
        snprintf(end, room, "%s%s", before, after);
}

void CloseRun(char* buffer, int size, int first, int last) {
    if (last > first)
        Append(buffer, size, "-", last, " ");
    else
        Append(buffer, size, "", 0, " ");
}

} // namespace

const transfer_protocol_entry* protocol_list() {
    return g_protocols;
}

int parse_port(const char* text, int minimum) {
    if (!text || *text == '\0') return -1;
    // Checked before strtol, which would also take leading blanks and a sign: " 80" and "+80" are
    // refused.
    for (const char* c = text; *c; ++c)
        if (*c < '0' || *c > '9') return -1;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good port.
    errno = 0;
    const long value = strtol(text, nullptr, 10);
    if (errno != 0 || value < minimum || value > kPortMax) return -1;
    return static_cast<int>(value);
}

void copy_field(char* field, size_t size, const char* text) {
    memset(field, 0, size);
    if (text) strncpy(field, text, size - 1);
}

extern "C" {

// Stored names have at most 16 characters, so a longer name never counts as used. With
// custom_index 2 the row of id 130 is skipped, which lets a protocol keep its own name.
int is_protocol_name_used(const char* name, int length, int custom_index) {
    if (!name || custom_index > kCustomProtocolIndexMax) return 0;
    for (const transfer_protocol_entry& e : g_protocols) {
        const size_t stored = strnlen(e.name, kProtocolNameSize);
        if (stored == 0 || static_cast<int>(stored) != length) continue;
        if (strncmp(e.name, name, kProtocolNameSize) != 0) continue;
        if (e.id == kProtocolCustomFirst + custom_index) continue;
        return 1;
    }
    return 0;
}

// With 8 channels and 1, 3, 5 and 8 taken, start 5 gives 6, while start 8 finds nothing from there
// on and falls back to 2.
int cameraset_next_free_channel(int start) {
    ip_channel_set_answer used{};
    ipc_requests().channel_set(&used);
    const int count = IpChannelCount();
    for (int n = 1; n <= count; ++n)
        if (!InSet(&used.channels, n) && n >= start) return n;
    for (int n = 1; n <= count; ++n)
        if (!InSet(&used.channels, n)) return n;
    return -1;
}

void fill_protocol_combo(HWND dialog, intptr_t id) {
    const HWND combo = GetDlgItem(dialog, id);
    if (!IsWindow(combo)) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    transfer_protocol_entry rows[kProtocolListRows]{};
    ipc_requests().protocol_list(rows);
    memcpy(g_protocols, rows, sizeof g_protocols);
    for (const transfer_protocol_entry& e : g_protocols) {
        // A name of 16 characters has no terminator in its row; the extra zero byte supplies it.
        char name[kProtocolNameSize + 1] = {};
        memcpy(name, e.name, kProtocolNameSize);
        if (name[0] == '\0') continue;
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(e.id),
                    reinterpret_cast<LPARAM>(name));
    }
}

void fill_channel_port_combo(HWND dialog, intptr_t id) {
    const HWND combo = GetDlgItem(dialog, id);
    if (!IsWindow(combo)) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    for (int port = 1; port <= kChannelPortMax; ++port) {
        char text[8];
        snprintf(text, sizeof text, "%d", port);
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(port),
                    reinterpret_cast<LPARAM>(text));
    }
}

void fill_transfer_mode_combo(HWND dialog, intptr_t id) {
    fill_offered_option_combo(dialog, id, "typecfg", transfer_mode_options, kTransferModeRows,
                              nullptr);
}

// A run is opened by its first channel and closed once a gap, the end or the stop is met. For
// channels 1, 2, 3 and 5, "D1" is written at 1, "-D3 " at 4, "D5" at 5 and the last blank after
// it.
void format_ipc_channel_list(char* buffer, int size, const big_bit* set) {
    if (!buffer || size < 1 || !set || big_bit_empty(set)) return;
    buffer[0] = '\0';
    const int count = IpChannelCount();
    int first = 0, last = 0, stoppedAt = 0;
    for (int n = 1; n <= count; ++n) {
        // With a size of 40 this stops once 24 characters are used, which keeps room to close the
        // open run and add the dots.
        if (size - static_cast<int>(strlen(buffer)) <= kListReserve) {
            stoppedAt = n;
            break;
        }
        if (InSet(set, n)) {
            if (first == 0) {
                Append(buffer, size, "", n, "");
                first = n;
            }
            last = n;
        } else if (first != 0) {
            CloseRun(buffer, size, first, last);
            first = 0;
        }
    }
    if (first != 0) CloseRun(buffer, size, first, last);
    if (stoppedAt == 0) return;
    // The dots appear only if a channel of the set was really left out, not merely because the
    // loop stopped early.
    for (int n = stoppedAt; n <= count; ++n)
        if (InSet(set, n)) {
            Append(buffer, size, "", 0, "...");
            return;
        }
}

} // extern "C"
