/*
 * Stands in for the device behind the IP camera code, answering from the fields of an
 * IpcCameraDouble that the test sets. The constructor installs a table of plain functions, which
 * find the double through one global pointer, and the destructor takes it out again. Calls that
 * matter to a test are logged as short texts in calls, which Count searches by prefix. Successful
 * writes and deletions change the stored state, so later answers reflect them, while the result
 * fields let a test make a call fail.
 */
#include "support/ipc_camera_double.h"

#include <cstdio>
#include <cstring>

#include "app/core/display_state.h"

namespace ov_test {

namespace {

// The functions of the table take no context argument, so they reach the double through this
// pointer. Only one double can serve at a time: a second one takes over, and destroying either
// clears the pointer.
IpcCameraDouble* g_double = nullptr;

std::string Call(const char* what, int n) {
    char text[48];
    std::snprintf(text, sizeof text, "%s %d", what, n);
    return text;
}

transfer_protocol_entry Protocol(int id, const char* name) {
    transfer_protocol_entry e{};
    e.id = id;
    std::strncpy(e.name, name, sizeof e.name);
    return e;
}

// Hands out queued results in order, then the fixed one for good: a queue of 5, 0 with otherwise 7
// answers 5, 0, 7, 7.
int Next(std::vector<int>& queue, int otherwise) {
    if (queue.empty()) return otherwise;
    const int code = queue.front();
    queue.erase(queue.begin());
    return code;
}

} // namespace

struct IpcCameraCalls {
    static int Read(int channel, ipc_record* record, int32_t* status) {
        IpcCameraDouble& d = *g_double;
        d.calls.push_back(Call("read", channel));
        if (status) *status = 0;
        *record = ipc_record{};
        // An unreadable channel fails with the record and status already cleared. A channel that
        // merely has no record succeeds and reads as all zeros.
        if (d.unreadable.count(channel)) return -1;
        const auto it = d.records.find(channel);
        if (it != d.records.end()) *record = it->second;
        return 0;
    }
    static int Write(int channel, const ipc_record* record) {
        IpcCameraDouble& d = *g_double;
        d.calls.push_back(Call("write", channel));
        // Kept even when the write is set to fail, so a test can see what was sent; records
        // changes only on success, and a later read then returns the new record.
        d.last_written = *record;
        // Only the fact that a password was sent is noted, not its text.
        if (record->password[0]) d.passwords_sent.push_back("write");
        if (d.write_result == 0) d.records[channel] = *record;
        return d.write_result;
    }
    static int Add(const ipc_record* record) {
        IpcCameraDouble& d = *g_double;
        d.calls.push_back(Call("add", record->channel_port));
        // Added records are collected apart: neither records nor used changes, so a test that
        // expects the new channel to appear sets it itself.
        d.added.push_back(*record);
        return Next(d.add_results, d.add_result);
    }
    static int List(transfer_protocol_entry* list) {
        // The caller's table must have room for kProtocolListRows entries. Unused rows stay zero
        // and surplus protocols are dropped.
        std::memset(list, 0, sizeof(transfer_protocol_entry) * kProtocolListRows);
        int i = 0;
        for (const transfer_protocol_entry& e : g_double->protocols)
            if (i < kProtocolListRows) list[i++] = e;
        return 0;
    }
    static int Defaults(int protocol, ipc_protocol_defaults* out) {
        g_double->calls.push_back(Call("defaults", protocol));
        const auto it = g_double->defaults.find(protocol);
        *out = it == g_double->defaults.end() ? ipc_protocol_defaults{} : it->second;
        return 0;
    }
    static int ChannelSet(ip_channel_set_answer* out) {
        *out = ip_channel_set_answer{};
        for (int n : g_double->used)
            big_bit_set(&out->channels, static_cast<uint32_t>(n - 1));
        out->count = static_cast<int32_t>(g_double->used.size());
        // Returns the number of channels, where most of the other functions return 0 or a result
        // code.
        return out->count;
    }
    static int ChannelCount(const char* address, int32_t* count, uint64_t* added) {
        IpcCameraDouble& d = *g_double;
        d.calls.push_back(std::string("channels ") + address);
        *count = d.channel_count;
        *added = d.added_mask;
        return d.channel_count_result;
    }
    static int ManagePort(int, ipc_manage_port_record* out) {
        *out = ipc_manage_port_record{};
        out->port_mode = g_double->port_mode;
        return 0;
    }
    static int Level(const char*, int32_t* level) {
        *level = g_double->password_level;
        return 0;
    }
    static int Network(int channel, const char* address, int port) {
        char text[128];
        std::snprintf(text, sizeof text, "network %d %s:%d", channel, address, port);
        g_double->calls.push_back(text);
        return g_double->network_result;
    }
    static int Password(int channel, const char* old_password, const char* new_password) {
        g_double->calls.push_back(Call("password", channel));
        if (old_password[0] || new_password[0]) g_double->passwords_sent.push_back("password");
        return g_double->password_result;
    }
    static int Discovered(const discovered_network_request* request) {
        g_double->calls.push_back("discovered");
        g_double->last_discovered = *request;
        return g_double->discovered_result;
    }
    static int Delete(int channel) {
        g_double->calls.push_back(Call("delete", channel));
        // A channel leaves used only when the deletion succeeds; its entry in records stays.
        if (g_double->delete_result == 0) g_double->used.erase(channel);
        return g_double->delete_result;
    }
    static int Upgradable(int channel) {
        g_double->calls.push_back(Call("upgradable", channel));
        return g_double->upgradable.count(channel) ? 1 : 0;
    }
    static int Upgrade(const big_bit* channels, const char* file) {
        std::string call = "upgrade";
        // Names the chosen channels from 1 upwards, so bits 0 and 2 with file fw.bin log "upgrade
        // D1 D3 fw.bin".
        for (uint32_t i = 0; i < BIG_BIT_BITS; ++i)
            if (big_bit_check(channels, i)) call += " D" + std::to_string(i + 1);
        g_double->calls.push_back(call + " " + file);
        return g_double->upgrade_result;
    }
    static int Import(const char* file) {
        g_double->calls.push_back(std::string("import ") + file);
        // The refresh count is taken during the call, so a test can tell whether the display was
        // refreshed before the import or after it.
        g_double->context_refreshes.push_back(display_context_refreshes());
        return g_double->import_result;
    }
    static int Export(const char* path, const char* folder) {
        g_double->calls.push_back(std::string("export ") + path + " " + folder);
        g_double->context_refreshes.push_back(display_context_refreshes());
        return g_double->export_result;
    }
    static int Bandwidth(uint32_t* kbps) {
        *kbps = g_double->free_kbps;
        return 0;
    }
    static int Activation(big_bit* out) {
        *out = big_bit{};
        for (int n : g_double->awaiting_activation)
            big_bit_set(out, static_cast<uint32_t>(n - 1));
        return 0;
    }
    static int State(int channel, int32_t* state) {
        const auto it = g_double->states.find(channel);
        *state = it == g_double->states.end() ? 0 : it->second;
        return 0;
    }
    static int Analog(int channel, int enabled) {
        char text[48];
        std::snprintf(text, sizeof text, "analog %d %d", channel, enabled);
        g_double->calls.push_back(text);
        // Queued results let a test fail one switch in a series and let the others pass.
        return Next(g_double->analog_results, g_double->analog_result);
    }
};

namespace {

// The table is filled by position, so this order must follow the members of ipc_device; two
// functions of the same signature could change places without an error from the compiler.
const ipc_device kDevice{
    IpcCameraCalls::Read,         IpcCameraCalls::Write,      IpcCameraCalls::Add,
    IpcCameraCalls::List,         IpcCameraCalls::Defaults,   IpcCameraCalls::ChannelSet,
    IpcCameraCalls::ChannelCount, IpcCameraCalls::ManagePort, IpcCameraCalls::Level,
    IpcCameraCalls::Network,      IpcCameraCalls::Password,   IpcCameraCalls::Discovered,
    IpcCameraCalls::Delete,       IpcCameraCalls::Upgradable, IpcCameraCalls::Upgrade,
    IpcCameraCalls::Import,       IpcCameraCalls::Export,     IpcCameraCalls::Bandwidth,
    IpcCameraCalls::Activation,   IpcCameraCalls::State,      IpcCameraCalls::Analog,
};

} // namespace

IpcCameraDouble::IpcCameraDouble()
    : protocols{Protocol(1, "Private"), Protocol(14, "RTSP"), Protocol(37, "Platform"),
                Protocol(130, "Custom 3")} {
    // The pointer is set before the table is installed, and the destructor goes the other way
    // round, so an installed function does not meet a null pointer.
    g_double = this;
    set_ipc_device(&kDevice);
}

IpcCameraDouble::~IpcCameraDouble() {
    set_ipc_device(nullptr);
    g_double = nullptr;
}

// Matches by prefix: "read" counts the reads of all channels, but "read 1" also counts "read 12".
// An empty prefix counts the whole log.
int IpcCameraDouble::Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

ipc_record MakeIpcRecord(const char* address, int protocol, int port, const char* user,
                         int channel_port, int transfer) {
    // The record starts as zeros and the copies below stop one byte short of each field, so a text
    // that is too long is cut and still ends in a zero. The password stays empty.
    ipc_record r{};
    std::strncpy(r.address, address, sizeof r.address - 1);
    r.protocol = static_cast<uint16_t>(protocol);
    r.manage_port = port;
    std::strncpy(r.user_name, user, sizeof r.user_name - 1);
    r.channel_port = static_cast<uint8_t>(channel_port);
    r.transfer_mode = static_cast<uint8_t>(transfer);
    r.add_type = kAddTypeManual;
    return r;
}

} // namespace ov_test
