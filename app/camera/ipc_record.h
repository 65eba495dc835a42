// One IP camera as the camera dialogs read and write it, the records that
// travel with it to and from the recorder, the protocol rules every dialog
// applies to it, and the small routines the camera pages share: the free IP
// channel, the protocol list and its name check, the combo-box fillers and
// the text of a set of IP channels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/common/option_tables.h"
#include "base/big_bit.h"
#include "ov/types.h"

// ---- The camera record. Bytes without a name are not the dialogs' own: they
// go back as they were read, or zero for a new camera.
constexpr int kIpcAddressSize = 64;
constexpr int kIpcUserNameSize = 32;
constexpr int kIpcPasswordSize = 16;

struct ipc_record {
    char address[kIpcAddressSize]; // 0: address or domain; protocol 37: "id(address)"
    uint16_t protocol;             // 64: an id of the protocol list
    uint8_t reserved66[2];
    int32_t manage_port;              // 68
    char user_name[kIpcUserNameSize]; // 72
    char password[kIpcPasswordSize];  // 104: never shown
    uint8_t after_password;           // 120: 0 on every save
    uint8_t channel_port;             // 121: the device's channel, 1-based
    uint8_t reserved122[6];
    uint8_t add_type; // 128: kAddTypeManual or kAddTypePlugAndPlay
    uint8_t reserved129[431];
    uint8_t transfer_mode; // 560: 0 automatic, 6 TCP, 5 UDP
    uint8_t reserved561[7];
};
static_assert(sizeof(ipc_record) == 568);
static_assert(offsetof(ipc_record, protocol) == 64);
static_assert(offsetof(ipc_record, manage_port) == 68);
static_assert(offsetof(ipc_record, user_name) == 72);
static_assert(offsetof(ipc_record, password) == 104);
static_assert(offsetof(ipc_record, after_password) == 120);
static_assert(offsetof(ipc_record, channel_port) == 121);
static_assert(offsetof(ipc_record, add_type) == 128);
static_assert(offsetof(ipc_record, transfer_mode) == 560);

// The block of the recorder's camera requests.
struct ipc_request_block {
    uint8_t reserved0[4];
    ipc_record record;
    int32_t status; // kIpcStatusLocked: the list may not open the camera's settings
    uint8_t reserved576[4];
};
static_assert(sizeof(ipc_request_block) == 580);
static_assert(offsetof(ipc_request_block, status) == 572);
constexpr int32_t kIpcStatusLocked = 20;

// One row of the transfer-protocol list; an empty name is a free row.
constexpr int kProtocolNameSize = 16;
struct transfer_protocol_entry {
    int32_t id;
    char name[kProtocolNameSize];
};
constexpr int kProtocolListRows = 48;
static_assert(sizeof(transfer_protocol_entry) == 20);
static_assert(sizeof(transfer_protocol_entry) * kProtocolListRows == 960);

// The recorder's answer naming the IP channels that hold a camera.
struct ip_channel_set_answer {
    uint8_t reserved0[8];
    big_bit channels; // 8: bit N - 1 for IP channel N
    int32_t count;    // 40
    uint8_t reserved44[4];
};
static_assert(sizeof(ip_channel_set_answer) == 48);
static_assert(offsetof(ip_channel_set_answer, count) == 40);

// What a protocol proposes for a new camera.
struct ipc_protocol_defaults {
    int32_t manage_port;
    char user_name[kIpcUserNameSize];
    uint8_t reserved36[28];
};
static_assert(sizeof(ipc_protocol_defaults) == 64);

// A camera's management-port record; the dialogs read its port mode.
struct ipc_manage_port_record {
    uint8_t reserved0[68];
    uint16_t port_mode; // 68: kPortModeHigh raises the least port to 2000
    uint8_t reserved70[2];
};
static_assert(sizeof(ipc_manage_port_record) == 72);
static_assert(offsetof(ipc_manage_port_record, port_mode) == 68);

// ---- Protocol rules.
// Named by a 20-character device id instead of an address; no user name or password.
constexpr int kProtocolDeviceId = 37;
// Its management port is the protocol's own.
constexpr int kProtocolFixedPort = 14;
// Custom stream protocols (128 + the custom index): port 0, channel port 1,
// automatic transfer, none of them editable.
constexpr int kProtocolCustomFirst = 128;
constexpr int kCustomProtocolIndexMax = 142;
constexpr int kDeviceIdLength = 20;
constexpr const char* kDefaultDeviceId = "34020000001320000001";
// A device id with a byte of 0x80 or more.
constexpr int32_t kDeviceIdNotAscii = 0x2001FF;

constexpr bool is_custom_protocol(int protocol) {
    return protocol >= kProtocolCustomFirst;
}
// Whether the management port may be typed for the protocol.
constexpr bool protocol_port_editable(int protocol) {
    return !is_custom_protocol(protocol) && protocol != kProtocolFixedPort;
}

// ---- Ports and add types.
constexpr int kPortMin = 1;
constexpr int kPortMax = 65535;
// The least port of a camera whose port mode (or a device whose type) is 1.
constexpr int kPortMinHigh = 2000;
constexpr int kPortModeHigh = 1;
constexpr int kChannelPortMax = 16;
constexpr int kAddTypeManual = 1;
constexpr int kAddTypePlugAndPlay = 2;
constexpr int kTransferAuto = 0;

// Rows of "typecfg": automatic, TCP, UDP.
constexpr int kTransferModeRows = 3;
extern const option_entry transfer_mode_options[kTransferModeRows];

// ---- Application-wide protocol list, as fill_protocol_combo last loaded it.
const transfer_protocol_entry* protocol_list();

// The port of text, or -1 when it is no number in [minimum, 65535].
int parse_port(const char* text, int minimum);

// Copies the text into a fixed field, cut and terminated; the rest zeroed.
void copy_field(char* field, size_t size, const char* text);

extern "C" {
// 1 when a row other than the custom protocol being edited (id 128 +
// custom_index) already has this name: only the first 16 characters are
// compared, but the whole length must match. 0 for a null name or an index
// above 142. The custom stream-protocol dialog, which keeps the index, asks
// it through the camera area's table (app/core/camera_hooks.h).
int is_protocol_name_used(const char* name, int length, int custom_index);
// The IP channel for a new camera: the first free one from start on, else the
// first free one; -1 when every IP channel holds a camera.
int cameraset_next_free_channel(int start);
// Empties the combo box and fills it from the recorder's protocol list
// (item value = protocol id).
void fill_protocol_combo(HWND dialog, intptr_t id);
// Channel ports 1 to 16.
void fill_channel_port_combo(HWND dialog, intptr_t id);
// The transfer modes that have a caption.
void fill_transfer_mode_combo(HWND dialog, intptr_t id);
// A set of IP channels as "D1-D3 D5 ", ending in "..." when the buffer is too
// short; an empty set or no buffer leaves the buffer as it was.
void format_ipc_channel_list(char* buffer, int size, const big_bit* set);
}
