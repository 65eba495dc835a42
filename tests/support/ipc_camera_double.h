// A recorder with IP cameras, for the tests of the camera dialogs: it keeps
// camera records per IP channel, answers a protocol list (37, 14 and a custom
// 130 among others), a device's channel count and added channels, the codes
// adds and writes answer and a password level, and records every request.
// Installed while it lives; one at a time.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/camera/ipc_device.h"

namespace ov_test {

class IpcCameraDouble {
  public:
    IpcCameraDouble();
    ~IpcCameraDouble();
    IpcCameraDouble(const IpcCameraDouble&) = delete;
    IpcCameraDouble& operator=(const IpcCameraDouble&) = delete;

    // Stored records by IP channel; an IP channel without one reads as zero
    // (and fails when listed in unreadable).
    std::map<int, ipc_record> records;
    std::set<int> unreadable;
    // The IP channels that hold a camera.
    std::set<int> used;
    // The protocol list: {1 "Private", 14 "RTSP", 37 "Platform", 130 "Custom 3"}.
    std::vector<transfer_protocol_entry> protocols;
    // Per protocol: its default port and user name (others: 0 and "").
    std::map<int, ipc_protocol_defaults> defaults;
    // The device's channels, the mask of those added and the query's answer.
    int channel_count = 1;
    uint64_t added_mask = 0;
    int channel_count_result = 0;
    // Answers of the writes, in order; once used up, write_result.
    std::vector<int> add_results;
    int add_result = 0;
    int write_result = 0;
    int network_result = 0;
    int password_result = 0;
    int discovered_result = 0;
    int password_level = 1;
    uint16_t port_mode = 0;
    // The camera list's requests: the cameras that can be upgraded, the
    // answers of delete, upgrade, import and export and of the analog
    // switch, the free bandwidth (Kbit/s), the cameras awaiting activation
    // and each camera's state (others 0).
    std::set<int> upgradable;
    int delete_result = 0;
    int upgrade_result = -1;
    int import_result = -1;
    int export_result = -1;
    std::vector<int> analog_results;
    int analog_result = 0;
    uint32_t free_kbps = 0;
    std::set<int> awaiting_activation;
    std::map<int, int32_t> states;

    // Every request: "read 3", "write 3", "add 2" (the channel port),
    // "defaults 37", "network 3 10.0.0.9:8000", "password 3", "discovered",
    // "delete 3", "upgradable 3", "upgrade D1 D3 <file>", "import <file>",
    // "export <path> <folder>", "analog 2 0".
    std::vector<std::string> calls;
    // The records added, in order, and the last request of each kind.
    std::vector<ipc_record> added;
    ipc_record last_written{};
    discovered_network_request last_discovered{};
    // How often the displays' login contexts had been set again when each
    // import and export request came (display_context_refreshes).
    std::vector<int> context_refreshes;
    // Whether a password reached the recorder (its text is not kept).
    std::vector<std::string> passwords_sent;

    // The calls that start with prefix.
    int Count(const std::string& prefix) const;

    friend struct IpcCameraCalls;
};

// A record as the dialogs store one.
ipc_record MakeIpcRecord(const char* address, int protocol, int port, const char* user,
                         int channel_port, int transfer);

} // namespace ov_test
