// The recorder's IP-camera requests as the camera dialogs make them: the
// middleware's, or a test's double. Passwords pass through here only on their
// way to the recorder.
#pragma once

#include <cstdint>

#include "app/camera/ipc_record.h"
#include "sim/device.h"

// The request of the discovery dialog: fields of the discovered device's
// record copied unchanged, then the fields the user typed.
struct discovered_network_request {
    uint8_t device_fields[288];      // from the device's record; zero without one
    uint8_t address[4];              // 288
    uint8_t mask[4];                 // 292
    int32_t manage_port;             // 296
    char password[kIpcPasswordSize]; // 300
    uint8_t reserved316[4];
};
static_assert(sizeof(discovered_network_request) == SIM_DISCOVERED_NETWORK_SIZE);

struct ipc_device {
    // The camera of an IP channel (the record zeroed on failure); 0 or -1.
    int (*read_config)(int ip_channel, ipc_record* record, int32_t* status);
    int (*write_config)(int ip_channel, const ipc_record* record);
    int (*add)(const ipc_record* record);
    // kProtocolListRows rows.
    int (*protocol_list)(transfer_protocol_entry* list);
    int (*protocol_defaults)(int protocol, ipc_protocol_defaults* out);
    // The IP channels that hold a camera; the count of cameras.
    int (*channel_set)(ip_channel_set_answer* out);
    // A device's channel count and its channels already added (bit i for
    // channel i + 1); 0 or the recorder's code.
    int (*channel_count)(const char* address, int32_t* count, uint64_t* added);
    int (*manage_port)(int ip_channel, ipc_manage_port_record* out);
    // The strength of a new password: 0 too weak.
    int (*password_level)(const char* password, int32_t* level);
    int (*set_network)(int ip_channel, const char* address, int port);
    int (*set_password)(int ip_channel, const char* old_password, const char* new_password);
    int (*set_discovered_network)(const discovered_network_request* request);
    // The camera list's requests: 0 or the recorder's code. upgradable
    // answers 1 for a camera that can take a firmware file.
    int (*delete_camera)(int ip_channel);
    int (*upgradable)(int ip_channel);
    int (*upgrade)(const big_bit* ip_channels, const char* file);
    int (*import_list)(const char* file);
    int (*export_list)(const char* device_path, const char* folder);
    // The free receiving bandwidth in Kbit/s.
    int (*free_bandwidth)(uint32_t* kbps);
    // The cameras that still wait for their activation (bit N - 1 for IP
    // channel N).
    int (*activation_set)(big_bit* out);
    // A camera's connection state: 0 when its settings may be opened.
    int (*camera_state)(int ip_channel, int32_t* state);
    // An analog channel (1-based) switched on or off.
    int (*analog_enable)(int channel, int enabled);
};

// The table must outlive its use; null returns to the middleware.
void set_ipc_device(const ipc_device* device);
const ipc_device& ipc_requests();
